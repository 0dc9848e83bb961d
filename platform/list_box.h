#pragma once
// A list of text lines that expands tab characters to stops every 50 dialog
// units (a dialog unit being a quarter of the font's average character
// width), one line per fixed-height row.

#include <QListWidget>

namespace platform {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);

    void SetItemHeight(int pixels);
    int ItemHeight() const { return m_itemHeight; }
    void SetTabWidth(int dialogUnits) { m_tabWidth = dialogUnits; }
    // Distance between tab stops in pixels for the current font.
    qreal TabStopDistance() const;

    void Clear() { clear(); }
    void Add(const QString& line) { addItem(line); }
    void Insert(int index, const QString& line) { insertItem(index, line); }
    int Count() const { return count(); }
    QString Line(int index) const;
    QStringList Lines() const;

private:
    int m_itemHeight = 14;
    int m_tabWidth = 50;
};

} // namespace platform
