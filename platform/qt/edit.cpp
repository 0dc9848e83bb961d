#include "platform/qt/edit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

namespace platform::native {

namespace {

// More characters than the field can show at once, whatever the font.
constexpr qsizetype kShownCharacters = 512;
// Qt's line edit keeps its text this far from the contents' left and right.
constexpr int kHorizontalMargin = 2;

} // namespace

Edit::Edit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    // Any text, a long paste included; it is checked only when it is read.
    setMaxLength(std::numeric_limits<int>::max());
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    m_shown.setTextOption(oneLine);
}

QRect Edit::LineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    return QRect(contents.x() + kHorizontalMargin,
                 contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * kHorizontalMargin, height);
}

void Edit::LayOutShownPart() {
    const QString all = text();
    const qsizetype cursor = cursorPosition();
    const int width = LineRect().width();
    const auto layOut = [&](qsizetype first) {
        m_first = first;
        m_shown.setFont(font());
        m_shown.setText(all.mid(first, kShownCharacters));
        m_shown.beginLayout();
        m_shown.createLine();
        m_shown.endLayout();
    };
    // Like Qt's field: the shown part moves only as far as the caret needs.
    layOut(std::clamp<qsizetype>(m_first, 0, cursor));
    if (cursor - m_first < kShownCharacters &&
        m_shown.lineAt(0).cursorToX(int(cursor - m_first)) < width) {
        return;
    }
    // The caret past the right edge: show it there.
    layOut(std::max<qsizetype>(0, cursor - kShownCharacters / 2));
    const QTextLine line = m_shown.lineAt(0);
    const qreal leftEdge = line.cursorToX(int(cursor - m_first)) - (width - 1);
    int start = line.xToCursor(leftEdge, QTextLine::CursorBetweenCharacters);
    if (line.cursorToX(start) < leftEdge) {
        ++start;
    }
    layOut(m_first + start);
}

void Edit::paintEvent(QPaintEvent* event) {
    if (!IsLong()) {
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
    const QPointF topLeft = LineRect().topLeft();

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
    m_shown.draw(&painter, topLeft, selections);
    // A steady caret: its blink repaints only this part, at no cost.
    if (hasFocus() && !isReadOnly()) {
        m_shown.drawCursor(&painter, topLeft, int(cursorPosition() - m_first),
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

int Edit::PositionAt(int x) {
    LayOutShownPart();
    const int inShown = m_shown.lineAt(0).xToCursor(x - LineRect().x());
    return int(m_first + inShown);
}

// Past kLongText characters Qt would map the mouse to a part of the text
// that the field does not show: the field maps it itself. (Qt's release then
// copies a selection to the X selection, or pastes that at the caret for the
// middle button, which the press has put where it was.)
void Edit::mousePressEvent(QMouseEvent* event) {
    if (!IsLong() || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    const int position = PositionAt(event->position().toPoint().x());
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

void Edit::mouseMoveEvent(QMouseEvent* event) {
    if (!IsLong() || !(event->buttons() & Qt::LeftButton)) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const int position = PositionAt(event->position().toPoint().x());
    setSelection(int(m_anchor), int(position - m_anchor));
}

void Edit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!IsLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    setCursorPosition(PositionAt(event->position().toPoint().x()));
    cursorWordBackward(false);
    cursorWordForward(true);
}

} // namespace platform::native
