/*
 * Shows a new Qt main window for each test and compares its widgets with fixed expectations for
 * place, text, colour, focus and menus. A table of names, parents and rectangles drives the layout
 * and font checks, and the fixture turns its names into widgets by their object names. Other
 * checks reach the controls through the window's members and look at the Qt widget behind them.
 * Tests that depend on the focus first make the window active and wait for it. One test also reads
 * pixels from a picture of the whole window.
 */
#include "gui_support.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct ControlRow {
    const char* name;
    const char* parent;
    QRect rect; // relative to the parent; labels that fit their text: only the corner
    bool sizedToText;
};

// A parent stands above its children, and the top one, Frundreim, is the window itself. Rectangles
// are relative to the direct parent: Paintbox at 1 in Panel6, which is at 350, lies at 351 in the
// window.
const ControlRow kControls[] = {
    {"Panel2", "Frundreim", {0, 0, 1103, 722}, false},
    {"Panel3", "Panel2", {0, 0, 1103, 722}, false},
    {"rundreim", "Panel3", {0, 0, 1103, 722}, false},
    {"Panel4", "rundreim", {0, 0, 350, 722}, false},
    {"Panel1", "Panel4", {1, 1, 348, 80}, false},
    {"Label2", "Panel1", {16, 20, 0, 0}, true},
    {"Label3", "Panel1", {16, 52, 0, 0}, true},
    {"Edit1", "Panel1", {112, 16, 60, 22}, false},
    {"Edit2", "Panel1", {112, 48, 60, 22}, false},
    {"Button1", "Panel1", {184, 16, 97, 25}, false},
    {"Label1", "Panel1", {214, 52, 0, 0}, true},
    {"Panel7", "Panel4", {1, 81, 12, 640}, false},
    {"Liste", "Panel4", {13, 81, 336, 640}, false},
    {"Panel6", "rundreim", {350, 0, 753, 722}, false},
    {"Panel5", "Panel6", {1, 1, 751, 80}, false},
    {"Label4", "Panel5", {16, 20, 0, 0}, true},
    {"Label5", "Panel5", {16, 52, 0, 0}, true},
    {"SpinEdit1", "Panel5", {112, 16, 57, 23}, false},
    {"SpinEdit2", "Panel5", {112, 48, 57, 23}, false},
    {"Button2", "Panel5", {184, 16, 129, 25}, false},
    {"Label6", "Panel5", {184, 48, 360, 41}, false},
    {"pic1", "Panel5", {360, 16, 28, 29}, false},
    {"pic2", "Panel5", {400, 8, 28, 29}, false},
    {"pic3", "Panel5", {432, 24, 28, 29}, false},
    {"pic4", "Panel5", {480, 40, 28, 29}, false},
    {"Memo1", "Panel6", {616, 81, 136, 640}, false},
    {"Paintbox", "Panel6", {1, 81, 615, 640}, false},
};

// The window belongs to the fixture and is built anew for each test, so keys sent or focus moved
// in one test do not reach the next.
class WindowLayout : public testing::Test {
protected:
    void SetUp() override { window = ShowMainWindow(); }
    // The search covers the window's descendants at any depth but not the window itself, which is
    // why its name is handled first. A name that is not found records a failure and gives a null
    // pointer.
    QWidget* Control(const char* name) {
        if (QLatin1String(name) == QLatin1String("Frundreim")) {
            return Widget(window.get());
        }
        auto* control = Widget(window.get())->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::unique_ptr<TFrundreim> window;
};

TEST_F(WindowLayout, everyControlHasItsParentAndRectangle) {
    for (const auto& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        ASSERT_NE(control, nullptr);
        // This compares the direct parent, so an extra widget in between would fail even if the
        // control looked right on the screen.
        EXPECT_EQ(control->parentWidget(), Control(row.parent));
        if (row.sizedToText) {
            EXPECT_EQ(control->pos(), row.rect.topLeft());
            // A label that fits its text has the size Qt proposes for that text; the number itself
            // depends on the font and is not in the table.
            EXPECT_EQ(control->size(), control->sizeHint());
        } else {
            EXPECT_EQ(control->geometry(), row.rect);
        }
    }
    // The drawing area from the window's client origin.
    EXPECT_EQ(Widget(window->Paintbox)->mapTo(Widget(window.get()), QPoint(0, 0)), QPoint(351, 81));
}

// The window's settings, each as the window's description gives it.
TEST_F(WindowLayout, windowIsFixedWithSystemMenuAndCloseOnly) {
    const QWidget* form = Widget(window.get());
    const Qt::WindowFlags flags = form->windowFlags();
    const auto has = [&](Qt::WindowType hint) { return flags.testFlag(hint) ? "yes" : "no"; };
    const auto sizeOf = [](QSize size) {
        return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    };
    // Sizes, flags and numbers are turned into text, so one loop can compare them and name the
    // setting that differs. Equal smallest and largest sizes are what keep the user from resizing
    // the window.
    const struct {
        const char* setting;
        QString expected;
        QString actual;
    } settings[] = {
        {"caption", QStringLiteral("Rundreim-Problem"), form->windowTitle()},
        {"client area", QStringLiteral("1103 x 722"), sizeOf(form->size())},
        {"smallest size", QStringLiteral("1103 x 722"), sizeOf(form->minimumSize())},
        {"largest size", QStringLiteral("1103 x 722"), sizeOf(form->maximumSize())},
        {"system menu", QStringLiteral("yes"), has(Qt::WindowSystemMenuHint)},
        {"close button", QStringLiteral("yes"), has(Qt::WindowCloseButtonHint)},
        {"minimise button", QStringLiteral("no"), has(Qt::WindowMinimizeButtonHint)},
        {"maximise button", QStringLiteral("no"), has(Qt::WindowMaximizeButtonHint)},
        {"font face", QStringLiteral("Verdana"), form->font().family()},
        {"font height", QStringLiteral("12"), QString::number(form->font().pixelSize())},
        {"help context", QStringLiteral("22001"), QString::number(TFrundreim::HelpContext)},
    };
    for (const auto& row : settings) {
        EXPECT_EQ(row.actual, row.expected) << row.setting;
    }
    for (const auto& row : kControls) {
        // pixelSize() gives -1 for a font set in points, so this also fails for a control whose
        // font is not measured in pixels.
        EXPECT_EQ(Control(row.name)->font().pixelSize(), 12) << row.name;
    }
    // The help context names no help file: F1 opens nothing.
    const auto visibleWindows = [] {
        int visible = 0;
        // The list holds hidden top-level widgets too, so the visible ones have to be counted.
        for (const QWidget* top : QApplication::topLevelWidgets()) {
            visible += top->isVisible() ? 1 : 0;
        }
        return visible;
    };
    // The count is taken before the keys, since the main window is already part of it.
    const int before = visibleWindows();
    BoxWatcher boxes;
    // F1 goes to the window and to an edit field, because a key pressed in a control reaches that
    // control first.
    QTest::keyClick(Widget(window.get()), Qt::Key_F1);
    QTest::keyClick(Widget(window->Edit1), Qt::Key_F1);
    // A help window could be opened by a queued event, so the queue is run before counting again.
    QApplication::processEvents();
    EXPECT_EQ(visibleWindows(), before);
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(WindowLayout, textsAndStartingValues) {
    EXPECT_EQ(Widget(window->Label2)->text(), "Personenzahl");
    EXPECT_EQ(Widget(window->Label3)->text(), "Abzählweite");
    EXPECT_EQ(Widget(window->Label4)->text(), "Personenzahl");
    EXPECT_EQ(Widget(window->Label5)->text(), "Abzählweite");
    EXPECT_EQ(Widget(window->Label6)->text(),
              "Zum Start des Auswahlprozesses eine Person anklicken");
    EXPECT_TRUE(Widget(window->Label6)->wordWrap());
    EXPECT_EQ(Widget(window->Edit1)->text(), "100");
    EXPECT_EQ(Widget(window->Edit2)->text(), "3");
    EXPECT_EQ(Widget(window->Button1)->text(), "Berechnung");
    EXPECT_EQ(Widget(window->Button2)->text(), "Zurücksetzen");
    EXPECT_EQ(Widget(window->Label1)->text(), "0 %");
    // The first spin edit may go down to 1 but the second stops at 2; both end at 50. These limits
    // belong to the spin edits, while Edit1 and Edit2 hold plain text.
    EXPECT_EQ(window->SpinEdit1->Value(), 41);
    EXPECT_EQ(window->SpinEdit1->MinValue(), 1);
    EXPECT_EQ(window->SpinEdit1->MaxValue(), 50);
    EXPECT_EQ(window->SpinEdit2->Value(), 3);
    EXPECT_EQ(window->SpinEdit2->MinValue(), 2);
    EXPECT_EQ(window->SpinEdit2->MaxValue(), 50);
    EXPECT_EQ(Widget(window->Liste)->count(), 0);
    EXPECT_TRUE(LinesOf(*window->Memo1).isEmpty());
    EXPECT_FALSE(Widget(window->Memo1)->isReadOnly());
}

TEST_F(WindowLayout, coloursBordersAndPictures) {
    const QColor white(255, 255, 255);
    const QColor strip(240, 240, 240);
    for (auto* panel : {Widget(window->Panel2), Widget(window->Panel3), Widget(window->Panel4),
                        Widget(window->Panel6), Widget(window->Panel7)}) {
        EXPECT_EQ(panel->palette().color(QPalette::Window), white)
            << panel->objectName().toStdString();
    }
    EXPECT_EQ(Widget(window->Panel1)->palette().color(QPalette::Window), strip);
    EXPECT_EQ(Widget(window->Panel5)->palette().color(QPalette::Window), strip);
    EXPECT_EQ(window->Panel4->Edge(), platform::Bevel::Raised);
    EXPECT_EQ(window->Panel6->Edge(), platform::Bevel::Raised);
    EXPECT_EQ(window->Panel1->Edge(), platform::Bevel::None);
    EXPECT_EQ(Widget(window->Memo1)->palette().color(QPalette::Base), white);
    // The list keeps the application's own base colour, where the log is expected to be white
    // whatever the palette says.
    EXPECT_EQ(Widget(window->Liste)->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(Widget(window->Liste)->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Widget(window->Memo1)->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Widget(window->Memo1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Widget(window->Memo1)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Widget(window->Liste)->ItemHeight(), 14);

    // The strip shows its own grey where no control covers it; the word-wrapped
    // hint is cut at the strip's lower edge.
    const QImage shot = Widget(window.get())->grab().toImage();
    // The point is 700 across and 70 down in Panel5. The rightmost control there, Label6, ends at
    // 184 + 360 = 544, so the panel itself shows.
    EXPECT_EQ(shot.pixelColor(350 + 1 + 700, 1 + 70), strip);
    EXPECT_EQ(shot.pixelColor(1 + 5, 1 + 5), strip);
    // Panel7 reaches from 1 to 13 across and begins at 81, so the point 6, 381 lies on it.
    EXPECT_EQ(shot.pixelColor(1 + 5, 81 + 300), white); // the margin left of the list
    // The label begins at 48 and is 41 high, so it ends at 89, while the strip is 80 high. Qt
    // clips a child to its parent, which hides the last 9 rows.
    EXPECT_EQ(Widget(window->Label6)->mapTo(Widget(window->Panel5), QPoint(0, 41)).y(), 89);

    // The four pictures are loaded although their controls stay hidden, and each control has the
    // size of its picture.
    for (const platform::Image* pic : {window->pic1, window->pic2, window->pic3, window->pic4}) {
        EXPECT_FALSE(Widget(pic)->isVisible());
        EXPECT_EQ(Widget(pic)->size(), QSize(28, 29));
        EXPECT_EQ(pic->Picture().width, 28);
        EXPECT_EQ(pic->Picture().height, 29);
    }
}

TEST_F(WindowLayout, tabOrderGoesRoundBothWays) {
    // Without an active window focusWidget() gives a null pointer, and the keys below would have
    // no receiver.
    QApplication::setActiveWindow(Widget(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(window.get())));
    EXPECT_EQ(QApplication::focusWidget(), Widget(window->Liste));
    // The list stands at both ends, so the eighth Tab has to come round to the start. The order is
    // not that of the places on the screen: the log comes before Button2 and the spin edits.
    const std::vector<QWidget*> order = {
        Widget(window->Liste),     Widget(window->Edit1),     Widget(window->Edit2),
        Widget(window->Button1),   Widget(window->Memo1),     Widget(window->Button2),
        Widget(window->SpinEdit1), Widget(window->SpinEdit2), Widget(window->Liste)};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spin edit passes its focus to the edit field inside it.
        while (focus && focus != order[i] && focus->parentWidget() == order[i]) {
            focus = focus->parentWidget();
        }
        EXPECT_EQ(focus, order[i]) << "after Tab number " << i;
    }
    // The index is lowered before the body runs, so it goes from 7 to 0 and the unsigned value
    // does not wrap inside the loop. The first step leads from the list back to SpinEdit2.
    for (std::size_t i = order.size() - 1; i-- > 0;) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift
        // would not be the same event.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        // The climb starts only from a direct child of the expected control, so a focus elsewhere
        // stays as it is and fails the comparison.
        while (focus && focus != order[i] && focus->parentWidget() == order[i]) {
            focus = focus->parentWidget();
        }
        EXPECT_EQ(focus, order[i]) << "Shift+Tab back to " << i;
    }
    for (QWidget* none : std::initializer_list<QWidget*>{
             Widget(window->Panel1), Widget(window->Panel2), Widget(window->Panel5),
             Widget(window->Label1), Widget(window->Label6), Widget(window->Paintbox),
             Widget(window->pic1)}) {
        EXPECT_EQ(none->focusPolicy(), Qt::NoFocus) << none->objectName().toStdString();
    }
    // Neither kind of default is set, so Enter in another control does not press the button.
    EXPECT_FALSE(Widget(window->Button1)->isDefault());
    EXPECT_FALSE(Widget(window->Button1)->autoDefault());
}

TEST_F(WindowLayout, helpKeyChangesNothing) {
    QApplication::setActiveWindow(Widget(window.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(window.get())));
    QTest::keyClick(Widget(window->Liste), Qt::Key_F1);
    EXPECT_TRUE(Widget(window.get())->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Widget(window->Liste));
}

} // namespace

namespace {

// What a context menu offers, without accelerator marks and shortcuts.
QStringList MenuTexts(QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        // A text such as "&Kopieren\tStrg+C" becomes "Kopieren": the mark is removed and the part
        // from the tab on is cut off.
        texts.append(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

// Qt's own texts speak German like the rest of the window, whatever the
// locale the tests run in.
TEST_F(WindowLayout, contextMenusSpeakGerman) {
    // The caller owns the menu that createStandardContextMenu() returns, so a unique_ptr deletes
    // it. The menu is read without being opened, which would wait for the user.
    const std::unique_ptr<QMenu> editMenu(Widget(window->Edit1)->createStandardContextMenu());
    const QStringList edit = MenuTexts(*editMenu);
    EXPECT_TRUE(edit.contains("Kopieren")) << edit.join('|').toStdString();
    EXPECT_TRUE(edit.contains("Einfügen")) << edit.join('|').toStdString();
    const std::unique_ptr<QMenu> memoMenu(Widget(window->Memo1)->createStandardContextMenu());
    EXPECT_TRUE(MenuTexts(*memoMenu).contains("Alles auswählen"))
        << MenuTexts(*memoMenu).join('|').toStdString();
}

} // namespace
