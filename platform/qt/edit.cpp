#include "platform/qt/edit.h"

#include "platform/controls.h"
#include "platform/qt/conversions.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimerEvent>
#include <algorithm>
#include <limits>

namespace platform {
namespace native {

namespace {

// Qt's line edit keeps its text this far from the contents' left and right,
// and this far from their top and bottom.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The characters as Qt's field shows them: control characters and line
// breaks as blanks.
QString AsShown(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c.unicode() != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return shown;
}

} // namespace

EditWidget::EditWidget(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // Any text, a long paste included; it is checked only when it is read.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { RestartBlink(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_directionKnown = false;
        RestartBlink();
    });
}

QRect EditWidget::LineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    // As tall as the shown characters reach, as in Qt's field.
    const QFontMetrics metrics = fontMetrics();
    const int height = std::max(metrics.height(), metrics.boundingRect(m_shown.text()).height());
    return QRect(contents.x() + kHorizontalMargin,
                 contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * kHorizontalMargin, height);
}

// The field keeps the part it lays out while the caret stays well inside it,
// and scrolls it by the rules of Qt's field: the caret is kept in view, a
// text that fits is aligned to its writing direction's side, and no empty
// room shows past either end of the text.
void EditWidget::LayOutShownPart() {
    const QString all = text();
    const qsizetype size = all.size();
    const qsizetype cursor = cursorPosition();
    if (!m_directionKnown) {
        // Qt's field runs its line the way its first letter does; finding
        // that may take the whole text (digits have no direction of their own).
        m_rightToLeft = all.isRightToLeft();
        m_directionKnown = true;
    }
    const bool rightToLeft = m_rightToLeft;

    const qsizetype margin = kShownCharacters / 4;
    const qsizetype oldFirst = m_first;
    const qsizetype oldEnd = std::min(size, oldFirst + kShownCharacters);
    const bool inside = m_laidOut && oldFirst <= cursor && cursor <= oldEnd;
    const bool keep = inside && (oldFirst == 0 || cursor - oldFirst >= margin) &&
                      (oldEnd == size || oldEnd - cursor >= margin);
    qsizetype first = keep ? oldFirst
                           : std::clamp<qsizetype>(cursor - kShownCharacters / 2, 0,
                                                   std::max<qsizetype>(0, size - kShownCharacters));
    qsizetype end = std::min(size, first + kShownCharacters);
    if (first > 0 && all[first].isLowSurrogate()) {
        --first; // never half a character at either end
    }
    if (end < size && all[end].isLowSurrogate()) {
        --end;
    }
    m_first = first;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_shown.setTextOption(option);
    m_shown.setFont(font());
    m_shown.setText(AsShown(QStringView(all).mid(first, end - first)));
    m_shown.beginLayout();
    m_shown.createLine();
    m_shown.endLayout();

    const QTextLine line = m_shown.lineAt(0);
    const int width = LineRect().width();
    const int caretX = qRound(line.cursorToX(int(cursor - first)));
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    if (!m_laidOut) {
        m_scroll = 0;
    } else if (first != oldFirst) {
        if (inside) {
            // Laid out afresh around a caret near the edge: it stays where it stood.
            m_scroll = caretX - m_caretX;
        } else {
            // A jump: the caret shows at the edge it moved towards, as Qt's
            // field shows it after a jump over its whole line.
            const bool towardsRight = (cursor > m_caret) != rightToLeft;
            m_scroll = towardsRight ? caretX - width + 1 : caretX;
        }
    }
    const bool startShown = first == 0;
    const bool endShown = end == size;
    const bool rightEndShown = rightToLeft ? startShown : endShown;
    const bool leftEndShown = rightToLeft ? endShown : startShown;
    if (startShown && endShown && widthUsed <= width) {
        m_scroll = rightToLeft ? widthUsed - width + 1 : 0;
    } else if (caretX - m_scroll >= width) {
        m_scroll = caretX - width + 1;
    } else if (caretX - m_scroll < 0 && m_scroll < widthUsed) {
        m_scroll = caretX;
    } else if (rightEndShown && widthUsed - m_scroll < width) {
        m_scroll = widthUsed - width + 1;
    } else if (leftEndShown) {
        m_scroll = std::max(0, m_scroll);
    }
    m_caretX = caretX - m_scroll;
    m_caret = cursor;
    m_laidOut = true;
}

void EditWidget::paintEvent(QPaintEvent* event) {
    if (!IsLong()) {
        m_laidOut = false;
        QLineEdit::paintEvent(event);
        return;
    }
    LayOutShownPart();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    painter.setClipRect(contents);
    // The baseline stays put whatever the script's ascent, as in Qt's field.
    const QTextLine line = m_shown.lineAt(0);
    const QPoint topLeft =
        LineRect().topLeft() - QPoint(m_scroll, qRound(line.ascent()) - fontMetrics().ascent());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype shown = m_shown.text().size();
        const qsizetype from = std::clamp<qsizetype>(selectionStart() - m_first, 0, shown);
        const qsizetype to = std::clamp<qsizetype>(selectionEnd() - m_first, 0, shown);
        if (from < to) {
            QTextLayout::FormatRange selected;
            selected.start = int(from);
            selected.length = int(to - from);
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(selected);
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    m_shown.draw(&painter, topLeft, selections, contents);
    // Qt's blink repaints where its whole line would put the caret: the field
    // blinks its own.
    if (!hasFocus()) {
        m_blink.stop();
    } else if (!m_blink.isActive()) {
        RestartBlink();
    }
    if (hasFocus() && !isReadOnly() && m_caretOn) {
        m_shown.drawCursor(&painter, topLeft, int(cursorPosition() - m_first),
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

void EditWidget::RestartBlink() {
    m_caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (IsLong() && hasFocus() && flash > 0) {
        m_blink.start(flash / 2, this);
    } else {
        m_blink.stop();
    }
}

void EditWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_blink.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    if (!IsLong() || !hasFocus()) {
        m_blink.stop();
        m_caretOn = true;
        return;
    }
    m_caretOn = !m_caretOn;
    const int caret = LineRect().x() + m_caretX;
    update(QRect(caret - 5, 0, 10 + style()->pixelMetric(QStyle::PM_TextCursorWidth), height()));
}

// An input method puts its window by the caret: where this field draws it,
// not where Qt's whole line would put it.
QVariant EditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (IsLong() && m_laidOut &&
        (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
        const QRect line = LineRect();
        return QRect(line.x() + m_caretX - 5, line.y(), 10, line.height());
    }
    return QLineEdit::inputMethodQuery(query);
}

int EditWidget::PositionAt(int x) {
    LayOutShownPart();
    const int inShown = m_shown.lineAt(0).xToCursor(x - LineRect().x() + m_scroll);
    return int(m_first + inShown);
}

// As Qt's field: the word around the position, as the keys that jump over
// words see it, without the blanks after it.
void EditWidget::SelectWordAt(int position) {
    const QString all = text();
    setCursorPosition(std::min<int>(position + 1, int(all.size())));
    cursorWordBackward(false);
    const int start = cursorPosition();
    cursorWordForward(false);
    int end = cursorPosition();
    while (end > position && all[end - 1].isSpace()) {
        --end;
    }
    m_anchor = start;
    setSelection(start, end - start);
}

// Past kLongText characters Qt would map the mouse to a part of the text
// that the field does not show: the field maps it itself. (Qt's release then
// copies a selection to the X selection, or pastes that at the caret for the
// middle button, which the press has put where it was.)
void EditWidget::mousePressEvent(QMouseEvent* event) {
    if (!IsLong() || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    if (m_wordAt.isValid() && m_wordAt.elapsed() < QApplication::doubleClickInterval() &&
        (at - m_wordClick).manhattanLength() < QApplication::startDragDistance()) {
        m_wordAt.invalidate();
        m_anchor = 0;
        setSelection(0, int(text().size())); // the triple-click: the whole line
        return;
    }
    const int position = PositionAt(at.x());
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        const int cursor = cursorPosition();
        m_anchor = !hasSelectedText()           ? cursor
                   : cursor == selectionStart() ? selectionEnd()
                                                : selectionStart();
    } else {
        m_anchor = position;
    }
    setSelection(int(m_anchor), int(position - m_anchor));
}

void EditWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!IsLong() || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const int position = PositionAt(event->position().toPoint().x());
    setSelection(int(m_anchor), int(position - m_anchor));
}

void EditWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!IsLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    SelectWordAt(PositionAt(event->position().toPoint().x()));
    m_wordAt.start();
    m_wordClick = event->position().toPoint();
}

} // namespace native

Edit::Edit(Control& parent, const Text& text)
    : Control(static_cast<QWidget*>(
          new native::EditWidget(native::ToQString(text), native::WidgetOf(parent)))) {}

Text Edit::GetText() const {
    return native::FromQString(native::WidgetOf<QLineEdit>(*this)->text());
}

void Edit::SetText(const Text& text) {
    native::WidgetOf<QLineEdit>(*this)->setText(native::ToQString(text));
}

} // namespace platform
