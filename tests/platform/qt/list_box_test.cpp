#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/qt/conversions.h"
#include "platform/qt/list_box.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

// The stop of 50 dialog units is 12.5 of Qt's average character widths of
// the list's font, and rows are as high as asked; the lines' columns on
// screen are in the contract (tests/platform/contract/).
TEST(ListBox, tabStopsAre50DialogUnitsOfItsFont) {
    platform::Form form(u"", {400, 200});
    auto* box = form.Create<platform::ListBox>(form);
    auto& list = *platform::native::WidgetOf<platform::native::ListBoxWidget>(*box);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    list.setFont(font);
    list.resize(336, 100);
    box->SetItemHeight(14);
    box->SetTabWidth(50);
    box->Add(u"2.Aus\tNummer 6");
    box->Add(u"100.Aus\tNummer 91");
    const double stop = 12.5 * QFontMetricsF(font).averageCharWidth();
    EXPECT_DOUBLE_EQ(list.TabStopDistance(), stop);
    EXPECT_EQ(list.RowRect(1), QRect(0, 14, list.viewport()->width(), 14));
}

// A drag held outside scrolls one row a tick close to the edge, one more for
// each further row's height, above as below, and never more than a page.
TEST(ListBox, autoScrollGrowsWithTheDistanceAlikeAboveAndBelow) {
    using platform::native::AutoScrollRows;
    const struct {
        int pixels, rowHeight, rowsInView, rows;
    } cases[] = {
        {0, 14, 45, 0},  {1, 14, 45, 1},     {14, 14, 45, 1},   {15, 14, 45, 2},  {28, 14, 45, 2},
        {29, 14, 45, 3}, {140, 14, 45, 10},  {141, 14, 45, 11}, {1, 20, 5, 1},    {100, 20, 5, 5},
        {101, 20, 5, 5}, {5000, 14, 45, 45}, {3, 14, 0, 1},     {30, 1, 100, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px, rows of " << c.rowHeight);
        EXPECT_EQ(AutoScrollRows(c.pixels, c.rowHeight, c.rowsInView), c.rows);
        EXPECT_EQ(AutoScrollRows(-c.pixels, c.rowHeight, c.rowsInView), c.rows);
    }
    // Farther is never slower.
    for (int pixels = 1; pixels < 1000; ++pixels) {
        ASSERT_GE(AutoScrollRows(pixels, 14, 45), AutoScrollRows(pixels - 1, 14, 45)) << pixels;
    }
}

TEST(ListBox, typingFindsTheNextLineStartingWithThePrefix) {
    using platform::native::TypeAheadRow;
    const std::vector<QString> lines = {"Optimale Weite 4", "1.Aus\tNummer 3",  "2.Aus\tNummer 6",
                                        "10.Aus\tNummer 9", "12.Aus\tNummer 2", "100.Aus",
                                        "optimal"};
    const struct {
        int current;
        const char* prefix;
        int row;
    } cases[] = {
        {-1, "1", 1},  // from nothing selected: the first match
        {1, "1", 3},   // a new prefix moves on from the current line
        {6, "1", 1},   // past the end it starts again at the top
        {3, "11", 4},  // one key typed again goes on to the next line with it
        {5, "111", 1}, // and round again
        {1, "10", 3},  // a longer prefix
        {3, "10", 3},  // may stay on the current line
        {3, "100", 5},        {2, "12", 4}, {0, "o", 6}, // case does not matter
        {6, "OPT", 6},                                   // stays
        {4, "Optimale W", 0},                            // blanks are typed too
        {4, "2.aus\tn", 2},                              // and tabs
        {2, "3", -1},                                    // nothing starts with it
        {2, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.current << " typed " << c.prefix);
        EXPECT_EQ(TypeAheadRow(lines, c.current, QString::fromUtf8(c.prefix)), c.row);
    }
    EXPECT_EQ(TypeAheadRow({}, -1, QStringLiteral("1")), -1);
}

} // namespace
