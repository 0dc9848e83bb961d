#include "platform/qt/spin_edit.h"

#include "platform/integer_text.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <algorithm>

namespace platform::native {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // The focus comes by Tab or a click, never by the wheel: leaving a field
    // clamps its value, and a wheel turned over a neighbour must not do that.
    setFocusPolicy(Qt::StrongFocus);
    setKeyboardTracking(false);
    SetValue(0);
    m_announcedValue = Value();
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::AnnounceValue);
}

void SpinEdit::SetRange(std::int32_t minValue, std::int32_t maxValue) {
    m_min = minValue;
    m_max = maxValue;
    AnnounceValue(); // a text that is no number reads as the new minimum
}

void SpinEdit::AnnounceValue() {
    const std::int32_t value = Value();
    if (value == m_announcedValue) {
        return;
    }
    m_announcedValue = value;
    QAccessibleValueChangeEvent change(this, value);
    QAccessible::updateAccessibility(&change);
}

std::int32_t SpinEdit::Value() const {
    return ParseIntegerText(text().toStdString()).value_or(m_min);
}

void SpinEdit::SetText(const QString& text) {
    lineEdit()->setText(text);
}

void SpinEdit::SetValue(std::int64_t value) {
    const std::int64_t clamped = std::clamp<std::int64_t>(value, m_min, m_max);
    lineEdit()->setText(QString::number(clamped));
}

void SpinEdit::stepBy(int steps) {
    SetValue(std::int64_t{Value()} + steps);
}

QValidator::State SpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable; // typing is filtered key by key; pasting takes any text
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        return;
    case Qt::Key_Down:
        stepBy(-1);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        QApplication::beep();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && !typed.isEmpty() && typed.front().isPrint()) {
        const QString decimalPoint = QLocale().decimalPoint();
        const QChar c = typed.front();
        const bool accepted = typed.size() == 1 && ((c >= u'0' && c <= u'9') || c == u'+' ||
                                                    c == u'-' || typed == decimalPoint);
        if (!accepted) {
            QApplication::beep();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    StopRepeat();
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return; // the window lost the focus, not this control
    }
    const auto typed = ParseIntegerText(text().toStdString());
    if (typed && (*typed < m_min || *typed > m_max)) {
        SetValue(*typed);
    }
}

int SpinEdit::ButtonAt(const QPoint& pos) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    switch (style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this)) {
    case QStyle::SC_SpinBoxUp:
        return 1;
    case QStyle::SC_SpinBoxDown:
        return -1;
    default:
        return 0;
    }
}

void SpinEdit::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonAt(event->position().toPoint());
    if (button == 0) {
        QAbstractSpinBox::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_heldButton = button;
    m_heldAt = event->position().toPoint();
    grabMouse();
    m_repeat.start(kInitialRepeatMs, Qt::PreciseTimer, this);
}

void SpinEdit::mouseMoveEvent(QMouseEvent* event) {
    if (m_heldButton == 0) {
        QAbstractSpinBox::mouseMoveEvent(event);
    } else {
        m_heldAt = event->position().toPoint();
    }
}

void SpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (m_heldButton == 0 || event->button() != Qt::LeftButton) {
        QAbstractSpinBox::mouseReleaseEvent(event);
        return;
    }
    const int held = m_heldButton;
    StopRepeat();
    if (ButtonAt(event->position().toPoint()) == held) {
        stepBy(held);
    }
}

void SpinEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_repeat.timerId()) {
        QAbstractSpinBox::timerEvent(event);
        return;
    }
    m_repeat.start(kRepeatMs, Qt::PreciseTimer, this);
    if (ButtonAt(m_heldAt) == m_heldButton) {
        stepBy(m_heldButton);
    }
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void SpinEdit::hideEvent(QHideEvent* event) {
    StopRepeat();
    QAbstractSpinBox::hideEvent(event);
}

bool SpinEdit::event(QEvent* event) {
    if (event->type() == QEvent::UngrabMouse) {
        StopRepeat();
        return true;
    }
    return QAbstractSpinBox::event(event);
}

void SpinEdit::StopRepeat() {
    m_repeat.stop();
    if (m_heldButton != 0) {
        m_heldButton = 0;
        if (mouseGrabber() == this) {
            releaseMouse();
        }
    }
}

} // namespace platform::native
