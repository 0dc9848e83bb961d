/*
 * Renders three tabbed rows into an image and scans each row's pixels for where its second column
 * begins, so the tab stops are checked as painted as well as by the distance the list reports.
 */
#include "platform/qt/list_box.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Leftmost dark pixel of a row band at or right of x.
int FirstInkFrom(const QImage& image, int top, int height, int x) {
    // Columns outside, rows inside: the first hit is the leftmost of the whole band.
    for (; x < image.width(); ++x) {
        for (int y = top; y < top + height; ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                return x;
            }
        }
    }
    return -1;
}

TEST(ListBox, expandsTabsToStopsOf50DialogUnits) {
    platform::native::ListBox list;
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    list.setFont(font);
    // Without a frame, row n starts at pixel n * 14 of the grabbed image.
    list.setFrameShape(QFrame::NoFrame);
    list.resize(336, 100);
    list.SetItemHeight(14);
    list.SetTabWidth(50);
    list.addItem(QStringLiteral("2.Aus\tNummer 6"));
    list.addItem(QStringLiteral("100.Aus\tNummer 91"));
    list.addItem(QStringLiteral("20000.Aus\tNummer 19037"));
    // A horizontal dialog unit is a quarter of the average character width: 50 / 4 = 12.5.
    const double stop = 12.5 * QFontMetricsF(font).averageCharWidth();
    EXPECT_DOUBLE_EQ(list.TabStopDistance(), stop);
    EXPECT_EQ(list.RowRect(1), QRect(0, 14, list.viewport()->width(), 14));

    const QImage shot = list.grab().toImage();
    const int afterLongestFirstColumn =
        static_cast<int>(QFontMetricsF(font).horizontalAdvance(QStringLiteral("20000.Aus"))) + 4;
    std::vector<int> columns;
    for (int row = 0; row < 3; ++row) {
        columns.push_back(FirstInkFrom(shot, row * 14, 14, afterLongestFirstColumn));
    }
    EXPECT_EQ(columns[0], columns[1]);
    EXPECT_EQ(columns[1], columns[2]);
    // Also catches rows without ink, whose equal -1 results would pass the comparisons above.
    EXPECT_NEAR(columns[0], stop, 4.0); // the second column starts at the first stop
}

} // namespace
