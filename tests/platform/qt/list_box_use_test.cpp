// The list as a user and a screen reader meet it: lines in the order they
// came, one selection moved by mouse and keys, the view that follows it, the
// wheel, the focus frame, the scheme's colours, a child per row.

#include "gui_support.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/qt/conversions.h"
#include "platform/qt/list_box.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::native::ListBoxWidget;

constexpr int kRowHeight = 14;
constexpr int kRowsInView = 7;

// A window with the list (7 whole rows and part of an 8th in view) and a
// field that can hold the focus instead.
class ListBoxUse : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<platform::Form>(u"", platform::Size{240, 160});
        window = platform::native::WidgetOf(*form);
        auto* layout = new QVBoxLayout(window);
        box = form->Create<platform::ListBox>(*form);
        list = platform::native::WidgetOf<ListBoxWidget>(*box);
        list->setFixedSize(200, kRowsInView * kRowHeight + 5);
        box->SetItemHeight(kRowHeight);
        field = new QLineEdit(window);
        layout->addWidget(list);
        layout->addWidget(field);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void Add(const QString& line) { box->Add(line.toStdU16String()); }
    void Insert(int row, const QString& line) { box->Insert(row, line.toStdU16String()); }
    void Fill(int lines) {
        for (int i = 0; i < lines; ++i) {
            Add(QStringLiteral("%1.Aus\tNummer %2").arg(i + 1).arg(lines - i));
        }
    }
    // The selected row is in view.
    void ExpectInView(int row) const {
        EXPECT_LE(list->TopRow(), row);
        EXPECT_LT(row, list->TopRow() + kRowsInView);
    }
    // Notches one after the other, as a wheel turns; negative ones scroll up.
    void Wheel(int notches) {
        const QPoint at(50, 20);
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(),
                              QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(list->viewport(), &wheel);
        }
    }
    QImage Shot() const {
        return list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<platform::Form> form;
    QWidget* window = nullptr;
    platform::ListBox* box = nullptr;
    ListBoxWidget* list = nullptr;
    QLineEdit* field = nullptr;
};

TEST_F(ListBoxUse, keepsLinesInTheOrderTheyCame) {
    Add(QStringLiteral("b"));
    Add(QStringLiteral("a"));
    Insert(0, QStringLiteral("top"));
    Insert(1, QStringLiteral(" "));
    Insert(99, QStringLiteral("end"));
    EXPECT_EQ(LinesOf(*box), QStringList({"top", " ", "b", "a", "end"}));
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(list->Line(3), "a");
    box->Clear();
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(LinesOf(*box).isEmpty());
}

TEST_F(ListBoxUse, keysMoveTheOneSelectionAndTheViewFollows) {
    Fill(200);
    list->setFocus();
    const struct {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {-1, Qt::Key_Down, {}, 0},
        {0, Qt::Key_Down, {}, 1},
        {0, Qt::Key_Up, {}, 0},
        {50, Qt::Key_Up, {}, 49},
        {-1, Qt::Key_End, {}, 199},
        {30, Qt::Key_End, Qt::ControlModifier, 199},
        {199, Qt::Key_Down, {}, 199},
        {150, Qt::Key_Home, {}, 0},
        {0, Qt::Key_PageDown, {}, kRowsInView - 1},
        {20, Qt::Key_PageUp, {}, 20 - (kRowsInView - 1)},
        {197, Qt::Key_PageDown, {}, 199},
        {2, Qt::Key_PageUp, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        list->SetCurrentRow(c.from);
        EXPECT_EQ(list->CurrentRow(), c.from);
        QTest::keyClick(list, c.key, c.modifiers);
        EXPECT_EQ(list->CurrentRow(), c.to);
        ExpectInView(c.to);
    }
}

// The scroll bar learns of added lines only when events are handled; a key
// right after the adding still reaches the last line.
TEST_F(ListBoxUse, theEndKeyReachesLinesJustAdded) {
    Fill(10);
    QApplication::processEvents();
    Fill(500);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->CurrentRow(), 509);
    ExpectInView(509);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 510 - kRowsInView);
}

TEST_F(ListBoxUse, aClickSelectsTheRowUnderThePointerOnly) {
    Fill(20);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(150, 3 * kRowHeight + 5));
    EXPECT_EQ(list->CurrentRow(), 3);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(150, 5 * kRowHeight + 5));
    EXPECT_EQ(list->CurrentRow(), 5);
    const QImage shot = Shot();
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const QColor base = list->palette().color(QPalette::Base);
    EXPECT_EQ(shot.pixelColor(150, 3 * kRowHeight + 7), base);
    EXPECT_EQ(shot.pixelColor(150, 5 * kRowHeight + 7), highlight);
    // Below the last line there is nothing to select.
    box->Clear();
    Fill(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(150, 4 * kRowHeight + 5));
    EXPECT_EQ(list->CurrentRow(), -1);
}

TEST_F(ListBoxUse, dragMovesTheSelectionAndScrollsPastTheEdge) {
    Fill(50);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 2 * kRowHeight + 5),
                     list->viewport()->mapToGlobal(QPointF(100, 2 * kRowHeight + 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->CurrentRow(), 2);
    const QPointF below(100, list->viewport()->height() + 30);
    QMouseEvent beyond(QEvent::MouseMove, below, list->viewport()->mapToGlobal(below), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &beyond);
    EXPECT_GT(list->CurrentRow(), kRowsInView - 1);
    ExpectInView(list->CurrentRow());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
}

// Pressed on a row and held still beyond the list's edge, the drag scrolls
// on a timer, a tick at a time by the rows the distance asks for, above as
// below; a release stops it.
TEST_F(ListBoxUse, aDragHeldOutsideScrollsOnATimerFasterTheFartherItIs) {
    Fill(400);
    QApplication::processEvents();
    const auto moveTo = [&](int y) {
        const QPointF at(100, y);
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    };
    const int height = list->viewport()->height();
    for (const bool below : {true, false}) {
        for (const int distance : {3, 20, 45, 200}) {
            SCOPED_TRACE(testing::Message() << distance << " px " << (below ? "below" : "above"));
            list->SetCurrentRow(200);
            const int start = list->TopRow();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {},
                              QPoint(100, 2 * kRowHeight + 5));
            moveTo(3 * kRowHeight + 5);
            ASSERT_EQ(list->TopRow(), start);
            const int rows = platform::native::AutoScrollRows(distance, kRowHeight, kRowsInView);
            const int step = below ? rows : -rows;
            // Leaving the list scrolls once at once ...
            moveTo(below ? height - 1 + distance : -distance);
            EXPECT_EQ(list->TopRow(), start + step);
            // ... and then once a tick, the pointer held still.
            for (int tick = 2; tick <= 3; ++tick) {
                const int before = list->TopRow();
                ASSERT_TRUE(QTest::qWaitFor([&] { return list->TopRow() != before; }));
                EXPECT_EQ(list->TopRow(), before + step);
            }
            ExpectInView(list->CurrentRow());
            EXPECT_EQ(list->CurrentRow(),
                      below ? list->TopRow() + kRowsInView - 1 : list->TopRow());
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
            const int released = list->TopRow();
            EXPECT_FALSE(QTest::qWaitFor([&] { return list->TopRow() != released; },
                                         4 * platform::native::kAutoScrollMs));
        }
    }
    // Held long enough, it reaches the last line and stays there.
    list->SetCurrentRow(0);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
    moveTo(height + 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->CurrentRow() == 399; }, 20000));
    EXPECT_EQ(list->TopRow(), 400 - kRowsInView);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
}

// Typing moves the one selection to the next line starting with what was
// typed; after a pause as long as the keyboard interval a prefix starts anew.
TEST_F(ListBoxUse, typingMovesTheSelectionToTheNextLineStartingWithIt) {
    const int interval = QApplication::keyboardInputInterval();
    Add(QStringLiteral("Optimale Weite 4"));
    Fill(60); // row i holds "i.Aus\tNummer ..."
    list->setFocus();
    const struct {
        int pauseMs; // the keyboard interval: 0 makes every key start afresh
        const char* keys;
        int row;
    } steps[] = {
        {60000, "5", 5},  {60000, "5", 50}, {60000, "5", 51}, // one key again and again
        {0, "o", 0},      {0, "1", 1},      {0, "1", 10},
        {0, "2", 20},     {60000, "3", 23}, // "23"
        {60000, "x", 23},                   // "23x": no line, the selection stays
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "typed " << step.keys);
        QApplication::setKeyboardInputInterval(step.pauseMs);
        QTest::keyClicks(list, QString::fromUtf8(step.keys));
        EXPECT_EQ(list->CurrentRow(), step.row);
        ExpectInView(step.row);
    }
    // Keys with Ctrl are not typing.
    QApplication::setKeyboardInputInterval(0);
    QTest::keyClick(list, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(list->CurrentRow(), 23);
    QApplication::setKeyboardInputInterval(interval);
}

// A notch scrolls three lines and leaves the keyboard focus where it was.
TEST_F(ListBoxUse, theWheelScrollsWithoutTakingTheFocus) {
    Fill(100);
    QApplication::processEvents();
    field->setFocus();
    Wheel(2);
    EXPECT_EQ(list->TopRow(), 2 * QApplication::wheelScrollLines());
    EXPECT_EQ(QApplication::focusWidget(), field);
    Wheel(-1);
    EXPECT_EQ(list->TopRow(), QApplication::wheelScrollLines());
}

// A cleared list shows its first line on top, however far down it was.
TEST_F(ListBoxUse, clearingBringsTheViewBackToTheTop) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+End" : "wheel");
        Fill(300);
        QApplication::processEvents();
        if (byKey) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        } else {
            Wheel(10);
        }
        ASSERT_GT(list->TopRow(), 20);
        box->Clear();
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(list->CurrentRow(), -1);
        Fill(300);
        QApplication::processEvents();
        EXPECT_EQ(list->TopRow(), 0);
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(list->RowAt(QPoint(5, 5)), 0);
        box->Clear();
    }
}

// Lines added below the view cost no painting of the rows; lines added in
// view are painted.
TEST_F(ListBoxUse, onlyLinesInViewArePainted) {
    int paints = 0;
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(&paints);
    list->viewport()->installEventFilter(&counter);
    Fill(3);
    QApplication::processEvents();
    EXPECT_GE(paints, 1);
    Fill(kRowsInView);
    // The scroll bar appears, and the narrower rows are painted once more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->viewport()->width() < list->width(); }));
    QApplication::processEvents();
    paints = 0;
    for (int pause = 0; pause < 10; ++pause) {
        Fill(100);
        QApplication::processEvents();
    }
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_EQ(list->verticalScrollBar()->maximum(), list->count() - kRowsInView);
    Insert(0, QStringLiteral("Optimale Weite 4"));
    QApplication::processEvents();
    EXPECT_GE(paints, 1);
    list->viewport()->removeEventFilter(&counter);
}

// The focus frame is drawn around the selected row, or the first one, while
// the list has the focus.
TEST_F(ListBoxUse, theFocusFrameShowsWhereTheKeysAct) {
    Fill(20);
    // Pixels on a row's top edge, right of any text, that are not its background.
    const auto frameOn = [&](const QImage& shot, int row) {
        const QColor background =
            list->palette().color(row == list->CurrentRow() ? QPalette::Highlight : QPalette::Base);
        int dots = 0;
        for (int x = 120; x < shot.width() - 2; ++x) {
            dots += shot.pixelColor(x, row * kRowHeight) != background;
        }
        return dots;
    };
    field->setFocus();
    EXPECT_EQ(frameOn(Shot(), 0), 0);
    list->setFocus();
    EXPECT_GT(frameOn(Shot(), 0), 10);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    const QImage shot = Shot();
    EXPECT_EQ(frameOn(shot, 0), 0);
    EXPECT_GT(frameOn(shot, 1), 10);
    field->setFocus();
    EXPECT_EQ(frameOn(Shot(), 1), 0);
}

// Background, text and selection come from the scheme, a dark one as well.
TEST_F(ListBoxUse, takesTheSchemesColours) {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(40, 90, 160));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    list->setPalette(dark);
    Add(QStringLiteral("WWWWWWWW"));
    Add(QStringLiteral("WWWWWWWW"));
    list->SetCurrentRow(1);
    const QImage shot = Shot();
    const auto inks = [&](int row) {
        QSet<QRgb> colours;
        for (int y = row * kRowHeight + 1; y < (row + 1) * kRowHeight - 1; ++y) {
            for (int x = 1; x < 80; ++x) {
                colours.insert(shot.pixel(x, y));
            }
        }
        return colours;
    };
    EXPECT_EQ(shot.pixelColor(150, 5 * kRowHeight), dark.color(QPalette::Base));
    EXPECT_EQ(shot.pixelColor(150, 1 * kRowHeight + 7), dark.color(QPalette::Highlight));
    EXPECT_TRUE(inks(0).contains(dark.color(QPalette::Text).rgb()));
    EXPECT_TRUE(inks(1).contains(dark.color(QPalette::HighlightedText).rgb()));
}

// A screen reader reads each row and follows the selection.
TEST_F(ListBoxUse, eachRowIsReadableThroughAccessibility) {
    Fill(30);
    list->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    ASSERT_EQ(iface->childCount(), 30);
    QAccessibleInterface* row = iface->child(4);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), list->Line(4));
    EXPECT_EQ(iface->indexOfChild(row), 4);
    EXPECT_EQ(row->parent(), iface);
    EXPECT_EQ(row->rect(), QRect(list->viewport()->mapToGlobal(QPoint(0, 4 * kRowHeight)),
                                 QSize(list->viewport()->width(), kRowHeight)));
    EXPECT_EQ(iface->childAt(row->rect().center().x(), row->rect().center().y()), row);
    EXPECT_FALSE(row->state().selected);
    EXPECT_TRUE(iface->child(25)->state().offscreen);

    ASSERT_NE(row->actionInterface(), nullptr);
    row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(list->CurrentRow(), 4);
    EXPECT_TRUE(row->state().selected);
    EXPECT_TRUE(row->state().focused);
    EXPECT_EQ(iface->focusChild(), row);

    // The keys move what the reader sees as selected and focused.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FALSE(row->state().selected);
    EXPECT_TRUE(iface->child(5)->state().focused);
    EXPECT_EQ(iface->child(5)->text(QAccessible::Name), "6.Aus\tNummer 25");
    box->Clear();
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_FALSE(row->isValid());
}

} // namespace
