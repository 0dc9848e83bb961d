/*
 * Turns keys, mouse presses, timer ticks and focus changes into new texts for the line edit. The
 * value has no store of its own: Value reads it from the text each time, and SetValue writes it
 * back held to the range. Arrow keys and buttons both step through stepBy. A press on a button
 * begins a hold, kept in m_held, m_heldAt and m_repeat together with a mouse grab, and StopRepeat
 * ends all of it at once. Changes of the text run AnnounceValue, which reports to accessibility
 * only when the number differs.
 */
#include "platform/qt/spin_edit.h"

#include "platform/qt/conversions.h"
#include "platform/spin_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace platform {
namespace native {

SpinEditWidget::SpinEditWidget(QWidget* parent) : QAbstractSpinBox(parent) {
    // The focus comes by Tab or a click, never by the wheel: leaving a field
    // clamps its value, and a wheel turned over a neighbour must not do that.
    setFocusPolicy(Qt::StrongFocus);
    setKeyboardTracking(false);
    SetValue(0);
    // Taken before the signal is connected, so that the starting text is not announced and later
    // texts are compared with it.
    m_announcedValue = Value();
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEditWidget::AnnounceValue);
}

void SpinEditWidget::AnnounceValue() {
    const std::int32_t value = Value();
    // Different texts can read as the same number: in the range 0 to 100, emptying a field that
    // holds 0 still reads 0, and nothing is sent.
    if (value == m_announcedValue) {
        return;
    }
    m_announcedValue = value;
    QAccessibleValueChangeEvent change(this, value);
    QAccessible::updateAccessibility(&change);
}

std::int32_t SpinEditWidget::Value() const {
    return m_rules.Value(text().toStdU16String());
}

void SpinEditWidget::SetValue(std::int64_t value) {
    lineEdit()->setText(QString::fromStdU16String(m_rules.Clamped(value)));
}

void SpinEditWidget::stepBy(int steps) {
    // The sum is made in 64 bits, so a step up from 2147483647 cannot overflow before it is
    // clamped. The start is the unclamped value: with a maximum of 100, a typed 500 steps down to
    // 499 and is written as 100.
    SetValue(std::int64_t{Value()} + steps);
}

QValidator::State SpinEditWidget::validate(QString&, int&) const {
    return QValidator::Acceptable; // typing is filtered key by key; pasting takes any text
}

void SpinEditWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        return;
    case Qt::Key_Down:
        stepBy(-1);
        return;
    case Qt::Key_PageUp:
    // Swallowed, because the base class would step by ten.
    case Qt::Key_PageDown:
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Returning without ignore() leaves the key accepted, so it does not travel on to the
        // parent.
        QApplication::beep();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Shortcuts and keys without printable text, such as Backspace, skip the filter and go to the
    // base class.
    if (!shortcut && !typed.isEmpty() && typed.front().isPrint()) {
        const QString decimalPoint = QLocale().decimalPoint();
        const bool accepted =
            typed.size() == 1 && decimalPoint.size() == 1 &&
            SpinRules::AcceptsTyped(typed.front().unicode(), decimalPoint.front().unicode());
        if (!accepted) {
            QApplication::beep();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEditWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Comes before the test of the reason, so a hold ends even when only the window loses the
    // focus.
    StopRepeat();
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return; // the window lost the focus, not this control
    }
    // With the range 0 to 100, a text of 150 becomes 100, while a pasted text that is no number
    // gives nothing to write and stays.
    if (const auto brought = m_rules.Leaving(text().toStdU16String())) {
        lineEdit()->setText(QString::fromStdU16String(*brought));
    }
}

int SpinEditWidget::ButtonAt(const QPoint& pos) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The style is asked because it decides where the buttons lie; the text field and the frame
    // count as neither.
    switch (style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this)) {
    case QStyle::SC_SpinBoxUp:
        return 1;
    case QStyle::SC_SpinBoxDown:
        return -1;
    default:
        return 0;
    }
}

void SpinEditWidget::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonAt(event->position().toPoint());
    if (button == 0) {
        QAbstractSpinBox::mousePressEvent(event);
        return;
    }
    // Presses on the arrows stop here whatever the mouse button, but only the left one begins a
    // hold.
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_heldAt = event->position().toPoint();
    grabMouse();
    // Nothing steps yet: Press gives the delay until the first tick, and the step comes from a
    // tick or the release.
    m_repeat.start(m_held.Press(button), Qt::PreciseTimer, this);
}

void SpinEditWidget::mouseMoveEvent(QMouseEvent* event) {
    if (m_held.Held() == 0) {
        QAbstractSpinBox::mouseMoveEvent(event);
    } else {
        // Only noted here; the next tick checks whether this place is still over the held arrow.
        m_heldAt = event->position().toPoint();
    }
}

void SpinEditWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (m_held.Held() == 0 || event->button() != Qt::LeftButton) {
        QAbstractSpinBox::mouseReleaseEvent(event);
        return;
    }
    // Release must come before StopRepeat, which cancels the hold and with it the arrow to step
    // by. The step itself waits until the timer and the grab are gone.
    const int step = m_held.Release(ButtonAt(event->position().toPoint()));
    StopRepeat();
    if (step != 0) {
        stepBy(step);
    }
}

void SpinEditWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_repeat.timerId()) {
        QAbstractSpinBox::timerEvent(event);
        return;
    }
    const HeldArrow::Repeat repeat = m_held.Fire(ButtonAt(m_heldAt));
    // Started anew at each tick, since the first delay is 400 ms and the later ones 100: ticks
    // fall at about 400, 500 and 600 ms. Doing it before the step means that a hold ended by the
    // text change is not revived here.
    m_repeat.start(repeat.nextDelayMs, Qt::PreciseTimer, this);
    if (repeat.step != 0) {
        stepBy(repeat.step);
    }
}

void SpinEditWidget::wheelEvent(QWheelEvent* event) {
    // Left unaccepted, so that the wheel can scroll a parent instead of changing the value.
    event->ignore();
}

void SpinEditWidget::hideEvent(QHideEvent* event) {
    StopRepeat();
    QAbstractSpinBox::hideEvent(event);
}

bool SpinEditWidget::event(QEvent* event) {
    if (event->type() == QEvent::UngrabMouse) {
        // With the grab gone, the release that would end the hold may never arrive.
        StopRepeat();
        return true;
    }
    return QAbstractSpinBox::event(event);
}

// Ends a hold, and the grab the press took, however the hold ends.
void SpinEditWidget::StopRepeat() {
    m_repeat.stop();
    m_held.Cancel();
    // Also called when nothing is held, so a grab that belongs to another widget must be left
    // alone.
    if (mouseGrabber() == this) {
        releaseMouse();
    }
}

} // namespace native

using native::FromQString;
using native::SpinEditWidget;
using native::ToQString;
using native::WidgetOf;

SpinEdit::SpinEdit(Control& parent)
    : Control(static_cast<QWidget*>(new SpinEditWidget(WidgetOf(parent)))) {}

std::int32_t SpinEdit::MinValue() const {
    return WidgetOf<SpinEditWidget>(*this)->MinValue();
}

std::int32_t SpinEdit::MaxValue() const {
    return WidgetOf<SpinEditWidget>(*this)->MaxValue();
}

void SpinEdit::SetRange(std::int32_t minValue, std::int32_t maxValue) {
    auto* spin = WidgetOf<SpinEditWidget>(*this);
    // The text is not rewritten: after a change to the range 0 to 50, a text of 80 still reads 80
    // until a step, a write or leaving the field.
    spin->m_rules.SetRange(minValue, maxValue);
    spin->AnnounceValue(); // a text that is no number reads as the new minimum
}

Text SpinEdit::GetText() const {
    return FromQString(WidgetOf<SpinEditWidget>(*this)->text());
}

void SpinEdit::SetText(const Text& text) {
    // Written as given, without clamping; textChanged then announces the value if it differs.
    WidgetOf<SpinEditWidget>(*this)->lineEdit()->setText(ToQString(text));
}

std::int32_t SpinEdit::Value() const {
    return WidgetOf<SpinEditWidget>(*this)->Value();
}

void SpinEdit::SetValue(std::int64_t value) {
    WidgetOf<SpinEditWidget>(*this)->SetValue(value);
}

} // namespace platform
