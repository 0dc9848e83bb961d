#pragma once
// The list box on Qt: a scroll area of its own, one line per fixed-height
// row, with a single selection.
//
// The lines are kept in a plain vector and row i stands at i times the row
// height, so adding a line costs the same at 20 lines as at 20000: nothing is
// laid out, a line is painted only when its row is in view, and the scroll
// bar learns the new count once, when events are next handled. Lines show as
// soon as the list is painted, also while they are still being added.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {
class ListBox;
}

namespace platform::native {

// Rows a selection drag held outside the list scrolls per tick of its timer,
// for the pointer this many pixels beyond the list's edge (above or below
// alike): one row close to it, one more for each further row's height, up to
// the rows in view.
int AutoScrollRows(int pixelsOutside, int rowHeight, int rowsInView);
// The tick of that timer.
constexpr int kAutoScrollMs = 50;

// Where typing moves the selection in a list: the next line, after the
// current one, that starts with the typed prefix (a prefix of one repeated
// character goes on to the next line starting with it); -1 for none.
int TypeAheadRow(const std::vector<QString>& lines, int current, const QString& prefix);

class ListBoxWidget : public QAbstractScrollArea {
public:
    explicit ListBoxWidget(QWidget* parent);

    int count() const { return static_cast<int>(m_lines.size()); }
    const QString& Line(int row) const { return m_lines.at(static_cast<std::size_t>(row)); }

    int ItemHeight() const { return m_itemHeight; }
    // Distance between tab stops in pixels for the current font.
    qreal TabStopDistance() const;

    // The selected row, which is also the row with the focus frame; -1 for none.
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row);
    // The first row in view.
    int TopRow() const;
    // Where a row stands in the viewport, whether in view or not.
    QRect RowRect(int row) const;
    // The row under a viewport point, or -1.
    int RowAt(QPoint point) const;
    // Rows that fit into the viewport entirely (at least 1).
    int RowsInView() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class platform::ListBox;

    // Rows from firstRow on changed: only that one, or all below it as well.
    void RowsChanged(int firstRow, bool rowsBelowMoved);
    void UpdateRows(int first, int last);
    void SyncScrollBar();
    QRect ThumbRect() const;
    void ScrollTo(int row);
    void TellScreenReader(int row, QAccessible::Event what);
    // While a drag is held outside the list: pixels beyond its edge, negative above.
    int PixelsOutside() const;
    void AutoScrollStep();
    void EndDrag();
    bool TypeAhead(const QString& typed);

    std::vector<QString> m_lines;
    int m_itemHeight = 14;
    int m_tabWidth = 50;
    int m_current = -1;
    bool m_scrollBarStale = false;
    bool m_dragging = false;    // the left button went down on a row and is held
    int m_dragY = 0;            // where the pointer last was in the viewport
    QBasicTimer m_autoScroll;   // ticks while a drag is held outside
    QString m_typed;            // the prefix typed so far
    QElapsedTimer m_sinceTyped; // a pause starts a new prefix
};

} // namespace platform::native
