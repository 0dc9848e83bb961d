/*
 * Draws a single-selection list of equal-height text rows and handles its keys, mouse and scroll
 * bar; the ListBox methods at the end convert text and edit the widget's line vector directly. The
 * scroll bar counts in rows, so its value is the top row, and painting, hit testing and scrolling
 * derive from it. Keys, clicks, drags and type-ahead end in SetCurrentRow, which repaints the old
 * and new rows and scrolls the new one into view. Added or inserted lines go through RowsChanged,
 * which posts one event to bring the bar up to date; ScrollTo does that sooner when it needs the
 * bar first.
 */
#include "platform/qt/list_box.h"

#include "platform/list_box.h"
#include "platform/qt/conversions.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextOption>
#include <QTimerEvent>
#include <algorithm>
#include <cstdlib>

namespace platform {
namespace native {
namespace {

constexpr int kTextIndent = 2; // pixels between a row's left edge and its text

// Posted once per batch of added lines; handled when events are next handled.
QEvent::Type ScrollBarSyncEvent() {
    // Static, because each registration hands out a new number, and the poster and the handler
    // must compare the same one.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

int AutoScrollRows(int pixelsOutside, int rowHeight, int rowsInView) {
    const int pixels = std::abs(pixelsOutside);
    if (pixels == 0) {
        return 0;
    }
    // The step comes one pixel after a full row: with rows of 14, 14 pixels give 1 + 13 / 14 = 1
    // row and 15 give 1 + 14 / 14 = 2. With 7 rows in view, 200 pixels give 15, cut to 7.
    const int rows = 1 + (pixels - 1) / std::max(1, rowHeight);
    return std::min(rows, std::max(1, rowsInView));
}

int TypeAheadRow(const std::vector<QString>& lines, int current, const QString& prefix) {
    const int count = static_cast<int>(lines.size());
    if (prefix.isEmpty() || count == 0) {
        return -1;
    }
    // A new prefix, or one key typed again and again, moves on from the
    // current line; a longer prefix may stay on it.
    const bool oneKey = prefix.count(prefix.front()) == prefix.size();
    // Typing "aa" looks for "a" again, so each press steps to the next such line.
    const QString sought = oneKey ? prefix.left(1) : prefix;
    const int from = current < 0 ? 0 : oneKey ? current + 1 : current;
    for (int i = 0; i < count; ++i) {
        // Wraps past the end. For a repeated key the current line is tried last, so a sole match
        // returns itself rather than -1.
        const int row = (from + i) % count;
        if (lines[static_cast<std::size_t>(row)].startsWith(sought, Qt::CaseInsensitive)) {
            return row;
        }
    }
    return -1;
}

ListBoxWidget::ListBoxWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus); // not the wheel: it scrolls, it does not take the focus
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false); // paintEvent fills what it paints
    verticalScrollBar()->setSingleStep(1);
    SyncScrollBar();
}

qreal ListBoxWidget::TabStopDistance() const {
    // A quarter of the average character width is one horizontal dialog unit: a tab width of 50 at
    // 6 pixels a character gives 75 pixels.
    return m_tabWidth * QFontMetricsF(font()).averageCharWidth() / 4.0;
}

void ListBoxWidget::SetCurrentRow(int row) {
    // A row past the end means the last one; a negative row, or any row in an empty list, means no
    // selection.
    row = row < 0 || count() == 0 ? -1 : std::min(row, count() - 1);
    if (row != m_current) {
        const int old = m_current;
        m_current = row;
        UpdateRows(old, old);
        UpdateRows(row, row);
        TellScreenReader(row, QAccessible::Selection);
    }
    // Done even when the row did not change, so that selecting the current row again brings it
    // back after the view was scrolled away.
    if (row >= 0) {
        ScrollTo(row);
        if (hasFocus()) {
            TellScreenReader(row, QAccessible::Focus);
        }
    }
}

int ListBoxWidget::TopRow() const {
    return verticalScrollBar()->value();
}

QRect ListBoxWidget::RowRect(int row) const {
    // With row 3 on top and rows of 14, row 5 starts at y 28 and row 1 at y -28.
    return {0, (row - TopRow()) * m_itemHeight, viewport()->width(), m_itemHeight};
}

int ListBoxWidget::RowAt(QPoint point) const {
    if (point.y() < 0 || !viewport()->rect().contains(point)) {
        return -1;
    }
    const int row = TopRow() + point.y() / m_itemHeight;
    return row < count() ? row : -1;
}

int ListBoxWidget::RowsInView() const {
    // Rounded down: 100 pixels at 14 a row count as 7, and the 2 pixels left show part of an
    // eighth. The minimum of 1 keeps paging and scrolling moving in a very low viewport.
    return std::max(1, viewport()->height() / m_itemHeight);
}

bool ListBoxWidget::event(QEvent* event) {
    if (event->type() == ScrollBarSyncEvent()) {
        SyncScrollBar();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void ListBoxWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const QPalette& colours = palette();
    painter.fillRect(area, colours.color(QPalette::Base));
    const int top = TopRow();
    // The exposed pixels, counted from the viewport's top, become row numbers, so the cost depends
    // on the area to paint and not on the length of the list.
    const int first = top + std::max(0, area.top()) / m_itemHeight;
    const int last = std::min(count() - 1, top + area.bottom() / m_itemHeight);
    // Also the way out for an empty list, where last is -1; no focus frame is drawn then.
    if (first > last) {
        return;
    }
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(TabStopDistance());
    painter.setFont(font());
    for (int row = first; row <= last; ++row) {
        const QRect rect = RowRect(row);
        const bool selected = row == m_current;
        if (selected) {
            painter.fillRect(rect, colours.color(QPalette::Highlight));
        }
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QRectF(rect).adjusted(kTextIndent, 0, 0, 0),
                         m_lines[static_cast<std::size_t>(row)], layout);
    }
    // The focus frame sits on the selected row, or on the first before any is selected.
    const int focusRow = m_current >= 0 ? m_current : 0;
    if (hasFocus() && focusRow >= first && focusRow <= last) {
        QPen dotted(
            colours.color(focusRow == m_current ? QPalette::HighlightedText : QPalette::Text));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // An outline drawn with a thin pen reaches one pixel past the rectangle's width and
        // height; without the cut its right and bottom lines would fall outside the row.
        painter.drawRect(RowRect(focusRow).adjusted(0, 0, -1, -1));
    }
}

void ListBoxWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many rows fit, and with that the bar's page step and maximum.
    SyncScrollBar();
}

void ListBoxWidget::scrollContentsBy(int, int dy) {
    // The bar moves in rows, so dy is a number of rows: going from value 3 to 5 gives -2 and
    // shifts the picture up by 28 pixels at 14 a row. Qt then asks for painting of the strip laid
    // bare.
    viewport()->scroll(0, dy * m_itemHeight);
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
    const int last = count() - 1;
    // One row less than fits, so that a row of the old page stays in view.
    const int page = std::max(1, RowsInView() - 1);
    const int from = m_current;
    int to = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        to = from < 0 ? 0 : from - 1;
        break;
    case Qt::Key_Down:
        to = from < 0 ? 0 : from + 1;
        break;
    case Qt::Key_PageUp:
        to = from < 0 ? 0 : from - page;
        break;
    case Qt::Key_PageDown:
        to = from < 0 ? 0 : from + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = last;
        break;
    default:
        // Keys held with Ctrl, Alt or Meta are left to the base class as possible shortcuts and
        // never extend the typed prefix.
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            TypeAhead(event->text())) {
            event->accept();
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The steps above may run past either end; clamping holds them at the first or last row. In an
    // empty list the key is accepted but selects nothing.
    if (last >= 0) {
        SetCurrentRow(std::clamp(to, 0, last));
    }
    event->accept();
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int row = RowAt(event->position().toPoint());
        // A press below the last line neither changes the selection nor starts a drag.
        if (row >= 0) {
            SetCurrentRow(row);
            m_dragging = true;
            m_dragY = event->position().toPoint().y();
        }
    }
    event->accept();
}

// Dragging with the button held moves the selection; held beyond an edge,
// the list scrolls on a timer, the faster the farther the pointer is, as
// standard lists do, whether the pointer moves or not.
void ListBoxWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging || !(event->buttons() & Qt::LeftButton) || count() == 0) {
        return;
    }
    m_dragY = event->position().toPoint().y();
    if (PixelsOutside() == 0) {
        m_autoScroll.stop();
        // RowAt is not used here: it gives -1 below the last line or beside the list, where a drag
        // should still hold the nearest row.
        SetCurrentRow(std::clamp(TopRow() + m_dragY / m_itemHeight, 0, count() - 1));
    } else if (!m_autoScroll.isActive()) {
        AutoScrollStep(); // at once as the pointer leaves, then on each tick
        m_autoScroll.start(kAutoScrollMs, this);
    }
}

void ListBoxWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        EndDrag();
    }
    event->accept();
}

void ListBoxWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_autoScroll.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    AutoScrollStep();
}

int ListBoxWidget::PixelsOutside() const {
    const int height = viewport()->height();
    // The first pixel outside counts as 1 on either side: in a viewport 100 high, y 100 gives 1
    // and y -1 gives -1. Zero therefore means inside.
    return m_dragY < 0 ? m_dragY : m_dragY >= height ? m_dragY - height + 1 : 0;
}

// The selection goes the rows of a tick past the row at the edge the
// pointer is beyond, and the view follows it.
void ListBoxWidget::AutoScrollStep() {
    const int outside = PixelsOutside();
    // The list may have been emptied or the pointer may have come back since the last tick.
    if (!m_dragging || outside == 0 || count() == 0) {
        m_autoScroll.stop();
        return;
    }
    const int rows = AutoScrollRows(outside, m_itemHeight, RowsInView());
    const int top = TopRow();
    // With row 10 on top, 7 rows in view and the pointer 20 pixels below at 14 a row, the edge is
    // row 16 and the step 2. Row 18 is selected and ScrollTo makes row 12 the top.
    const int edge = outside < 0 ? top : std::min(count() - 1, top + RowsInView() - 1);
    SetCurrentRow(std::clamp(edge + (outside < 0 ? -rows : rows), 0, count() - 1));
}

void ListBoxWidget::EndDrag() {
    m_dragging = false;
    m_autoScroll.stop();
}

// Typing moves the selection to the next line that starts with what was
// typed; a pause as long as the desktop's keyboard interval starts afresh.
bool ListBoxWidget::TypeAhead(const QString& typed) {
    if (typed.isEmpty() || !typed.front().isPrint()) {
        return false;
    }
    // The timer is invalid until the first key is typed.
    if (!m_sinceTyped.isValid() ||
        m_sinceTyped.elapsed() >= QApplication::keyboardInputInterval()) {
        m_typed.clear();
    }
    m_sinceTyped.start();
    m_typed += typed;
    // The prefix is kept when nothing matches, so further keys extend it until a pause clears it.
    // The key counts as handled either way.
    const int row = TypeAheadRow(m_lines, m_current, m_typed);
    if (row >= 0) {
        SetCurrentRow(row);
    }
    return true;
}

void ListBoxWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    if (m_current >= 0) {
        TellScreenReader(m_current, QAccessible::Focus);
    }
}

void ListBoxWidget::focusOutEvent(QFocusEvent* event) {
    // The button's release may go elsewhere once the focus is lost, and the timer must not go on
    // moving the selection.
    EndDrag();
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ListBoxWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        viewport()->update();
        break;
    default:
        break;
    }
    QAbstractScrollArea::changeEvent(event);
}

// Only a row in view is painted again; the scroll bar follows once the
// caller lets events be handled.
void ListBoxWidget::RowsChanged(int firstRow, bool rowsBelowMoved) {
    const int top = TopRow();
    const int bottom = top + RowsInView(); // the row that may show in part
    // A change below the view needs no painting. A row inserted above it shifts what is shown, so
    // painting starts at the top row; a single changed row above gives an empty range, which
    // UpdateRows drops.
    if (firstRow <= bottom) {
        UpdateRows(std::max(firstRow, top), rowsBelowMoved ? bottom : firstRow);
    }
    // The flag stays set until SyncScrollBar runs, so a thousand lines added in one go post a
    // single event.
    if (!m_scrollBarStale) {
        m_scrollBarStale = true;
        QCoreApplication::postEvent(this, new QEvent(ScrollBarSyncEvent()));
    }
}

void ListBoxWidget::UpdateRows(int first, int last) {
    if (first < 0 || last < first) {
        return;
    }
    // Rows outside the viewport are cut off here, so callers may pass any row numbers, including
    // -1 for no selection, which returns above.
    const QRect rows = RowRect(first).united(RowRect(last)) & viewport()->rect();
    if (!rows.isEmpty()) {
        viewport()->update(rows);
    }
}

// Once its thumb is as short as the style allows, a longer list looks the
// same: the bar is painted again only when its thumb moved or changed length.
void ListBoxWidget::SyncScrollBar() {
    // Cleared before the early return, or later changes would post no event and the bar would stay
    // behind.
    m_scrollBarStale = false;
    QScrollBar* bar = verticalScrollBar();
    const int rows = RowsInView();
    const int maximum = std::max(0, count() - rows);
    if (bar->pageStep() == rows && bar->maximum() == maximum) {
        return;
    }
    // Painting is held back only when the bar is shown before and after and stands at the top,
    // where a new range cannot change its value. In other cases Qt repaints it as usual.
    const bool shown = bar->isVisible() && bar->updatesEnabled() && bar->maximum() > 0 &&
                       maximum > 0 && bar->value() == 0;
    const QRect thumb = ThumbRect();
    if (shown) {
        // The attribute is set directly because setUpdatesEnabled(true) would itself schedule a
        // repaint, the very one to be avoided.
        bar->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    bar->setPageStep(rows);
    bar->setRange(0, maximum);
    if (shown) {
        bar->setAttribute(Qt::WA_UpdatesDisabled, false);
        if (ThumbRect() != thumb) {
            bar->update();
        }
    }
}

QRect ListBoxWidget::ThumbRect() const {
    QStyleOptionSlider option;
    // QScrollBar's own initStyleOption is protected, so the option is filled here from the bar's
    // public state. The style's answer depends on the range and page step, hence the calls before
    // and after they change.
    option.initFrom(verticalScrollBar());
    const QScrollBar* bar = verticalScrollBar();
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

void ListBoxWidget::ScrollTo(int row) {
    // setValue is limited to the bar's maximum: right after adding lines, the old maximum would
    // stop the view short of a new row.
    if (m_scrollBarStale) {
        SyncScrollBar();
    }
    const int top = TopRow();
    const int rows = RowsInView();
    if (row < top) {
        verticalScrollBar()->setValue(row);
    } else if (row >= top + rows) {
        // Scrolls only as far as needed: with 7 rows in view from row 0, row 9 becomes the bottom
        // row and row 3 the top.
        verticalScrollBar()->setValue(row - rows + 1);
    }
}

void ListBoxWidget::TellScreenReader(int row, QAccessible::Event what) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent event(this, what);
    // The child index is the row; with -1 the event concerns the list itself.
    if (row >= 0) {
        event.setChild(row);
    }
    QAccessible::updateAccessibility(&event);
}

} // namespace native

using native::FromQString;
using native::ListBoxWidget;
using native::ToQString;
using native::WidgetOf;

ListBox::ListBox(Control& parent)
    : Control(static_cast<QWidget*>(new ListBoxWidget(WidgetOf(parent)))) {
    WidgetOf<ListBoxWidget>(*this)->setFrameShape(QFrame::NoFrame);
}

void ListBox::SetItemHeight(int pixels) {
    auto* list = WidgetOf<ListBoxWidget>(*this);
    // At least 1, since hit testing, painting and RowsInView divide by it.
    list->m_itemHeight = std::max(1, pixels);
    list->SyncScrollBar();
    list->viewport()->update();
}

void ListBox::SetTabWidth(int dialogUnits) {
    auto* list = WidgetOf<ListBoxWidget>(*this);
    list->m_tabWidth = dialogUnits;
    // Painting works out the tab stops afresh each time, so a repaint is enough.
    list->viewport()->update();
}

// Empties the list and brings its view back to the top.
void ListBox::Clear() {
    auto* list = WidgetOf<ListBoxWidget>(*this);
    list->m_lines.clear();
    // Reset together with the lines, before anything can paint or scroll with a row that no longer
    // exists.
    list->m_current = -1;
    list->SyncScrollBar();
    list->verticalScrollBar()->setValue(0);
    list->viewport()->update();
    list->TellScreenReader(-1, QAccessible::ObjectReorder);
}

void ListBox::Add(std::u16string_view line) {
    auto* list = WidgetOf<ListBoxWidget>(*this);
    list->m_lines.push_back(ToQString(line));
    // Only the new last row is repainted, and only if it is in view; the view does not follow it.
    list->RowsChanged(list->count() - 1, false);
}

// Row 0 is the top; a row at or past the end appends.
void ListBox::Insert(int index, std::u16string_view line) {
    auto* list = WidgetOf<ListBoxWidget>(*this);
    const int row = std::clamp(index, 0, list->count());
    list->m_lines.insert(list->m_lines.begin() + row, ToQString(line));
    // With row 3 selected, inserting at 3 makes it 4 and inserting at 4 leaves it. No selection,
    // -1, is below any row and stays.
    if (list->m_current >= row) {
        ++list->m_current; // the selection stays on its line
    }
    list->RowsChanged(row, true);
    list->TellScreenReader(-1, QAccessible::ObjectReorder);
}

int ListBox::Count() const {
    return WidgetOf<ListBoxWidget>(*this)->count();
}

Text ListBox::Line(int index) const {
    // The index must be within the list: the vector's at() throws std::out_of_range otherwise,
    // also for a negative one.
    return FromQString(WidgetOf<ListBoxWidget>(*this)->Line(index));
}

std::vector<Text> ListBox::Lines() const {
    std::vector<Text> lines;
    for (const QString& line : WidgetOf<ListBoxWidget>(*this)->m_lines) {
        lines.push_back(FromQString(line));
    }
    return lines;
}

} // namespace platform
