#pragma once
// A list of text lines that expands tab characters to stops every 50 dialog
// units (a dialog unit being a quarter of the font's average character
// width), one line per fixed-height row. Lines show as soon as the list is
// painted, also while they are still being added.

#include <QListWidget>

namespace platform::native {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);

    void SetItemHeight(int pixels);
    int ItemHeight() const { return m_itemHeight; }
    void SetTabWidth(int dialogUnits) { m_tabWidth = dialogUnits; }
    // Distance between tab stops in pixels for the current font.
    qreal TabStopDistance() const;

    QString Line(int index) const;
    QStringList Lines() const;

    void reset() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_itemHeight = 14;
    bool m_layoutStale = false; // rows changed since the last layout
    int m_tabWidth = 50;
};

} // namespace platform::native
