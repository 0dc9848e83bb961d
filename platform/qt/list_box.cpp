#include "platform/qt/list_box.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace platform::native {
namespace {

// Draws each line as plain text with the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(ListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        // Background, selection and focus frame as the style draws them.
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(m_list->TabStopDistance());
        const bool selected = item.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(item.rect).adjusted(2, 0, 0, 0), text, textOption);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_list->ItemHeight()};
    }

private:
    ListBox* m_list;
};

} // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TabStopDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideNone);
}

void ListBox::SetItemHeight(int pixels) {
    m_itemHeight = pixels;
    doItemsLayout();
}

// Qt drops the item layout on every change and lays out again from a timer;
// a paint before that timer (a pause between added lines) would show an empty
// list, so a paint lays out what changed first.
void ListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    QListWidget::rowsInserted(parent, start, end);
    m_layoutStale = true;
}

void ListBox::reset() {
    QListWidget::reset();
    m_layoutStale = true;
}

void ListBox::paintEvent(QPaintEvent* event) {
    if (m_layoutStale) {
        m_layoutStale = false;
        doItemsLayout();
    }
    QListWidget::paintEvent(event);
}

qreal ListBox::TabStopDistance() const {
    return m_tabWidth * QFontMetricsF(font()).averageCharWidth() / 4.0;
}

QString ListBox::Line(int index) const {
    return item(index)->text();
}

QStringList ListBox::Lines() const {
    QStringList lines;
    lines.reserve(count());
    for (int i = 0; i < count(); ++i) {
        lines.append(item(i)->text());
    }
    return lines;
}

} // namespace platform::native
