// The controls' texts and values as the window code reads and writes them,
// the list's lines and tab stops, the memo's lines, and the keyboard's way
// through a form.

#include "contract/probe.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/panel.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using platform::Text;

class Controls : public testing::Test {
protected:
    Controls() {
        platform::Application::Instance()->ResetTerminated();
        form.SetFont({u"DejaVu Sans", 12});
        panel->SetBounds({0, 0, 400, 300});
    }
    platform::Form form{u"Probe", {400, 300}};
    platform::Panel* panel = form.Create<platform::Panel>(form, platform::kWhite);
};

using ListBox = Controls;
using Memo = Controls;
using Focus = Controls;

const Text kTexts[] = {
    u"", u"100", u"Zurücksetzen", u"<b>7</b> & more", u"a\tb", Text(100001, u'x')};

TEST_F(Controls, editFieldsKeepEveryTextWhole) {
    auto* edit = form.Create<platform::Edit>(*panel, u"100");
    EXPECT_EQ(edit->GetText(), u"100");
    for (const Text& text : kTexts) {
        edit->SetText(text);
        EXPECT_EQ(edit->GetText(), text) << text.size();
    }
}

TEST_F(Controls, labelsAndButtonsKeepTheirCaptions) {
    auto* label = form.Create<platform::Label>(*panel, u"0 %");
    auto* button = form.Create<platform::Button>(*panel, u"Berechnung");
    EXPECT_EQ(label->Caption(), u"0 %");
    EXPECT_EQ(button->Caption(), u"Berechnung");
    for (const Text& text :
         {Text(u"Stopp"), Text(u"Richtig gewählt!"), Text(u"<b>7</b>"), Text()}) {
        label->SetCaption(text);
        button->SetCaption(text);
        EXPECT_EQ(label->Caption(), text);
        EXPECT_EQ(button->Caption(), text);
    }
}

// A label that fits its text grows and shrinks with it; a fixed one keeps
// its size.
TEST_F(Controls, labelsFitTheirTextUnlessFixed) {
    auto* fitting = form.Create<platform::Label>(*panel, u"0 %");
    auto* fixed = form.Create<platform::Label>(*panel, u"0 %", platform::Label::Sizing::Fixed);
    fixed->SetBounds({0, 40, 360, 41});
    const int narrow = fitting->Width();
    fitting->SetCaption(u"100 %");
    fixed->SetCaption(u"100 %");
    EXPECT_GT(fitting->Width(), narrow);
    EXPECT_GT(fitting->Height(), 0);
    EXPECT_EQ(fixed->Bounds(), (platform::Rect{0, 40, 360, 41}));
    fitting->SetCaption(u"");
    EXPECT_EQ(fitting->Width(), 0);
}

TEST_F(Memo, holdsItsLinesInOrder) {
    auto* memo = form.Create<platform::Memo>(*panel);
    EXPECT_TRUE(memo->Lines().empty());
    const std::vector<Text> lines = {u" ", u"Pech!, Person 5 ist aus!", u" ",
                                     u"Nummer 4 ist der Gewinner", u"Richtig gewählt!"};
    for (const Text& line : lines) {
        memo->Append(line);
    }
    EXPECT_EQ(memo->Lines(), lines);
    memo->Clear();
    EXPECT_TRUE(memo->Lines().empty());
    memo->Append(u"3 ist aus!");
    EXPECT_EQ(memo->Lines(), std::vector<Text>{u"3 ist aus!"});
}

TEST_F(ListBox, addsInsertsAndClears) {
    auto* list = form.Create<platform::ListBox>(*panel);
    EXPECT_EQ(list->Count(), 0);
    list->Add(u"Reihenfolge des Ausscheidens für Weite 3");
    list->Add(u"1.Aus\tNummer 3");
    list->Insert(0, u"Optimale Weite -");
    list->Insert(1, u" ");
    EXPECT_EQ(list->Lines(),
              (std::vector<Text>{u"Optimale Weite -", u" ",
                                 u"Reihenfolge des Ausscheidens für Weite 3", u"1.Aus\tNummer 3"}));
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->Line(3), u"1.Aus\tNummer 3");
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_TRUE(list->Lines().empty());
}

// The first column of ink at or right of `from` in a row band.
int FirstInkFrom(const contract::Pixels& shot, int from, int top, int bottom) {
    for (int x = from; x < shot.width; ++x) {
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t p = shot.At(x, y);
            if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128) {
                return x;
            }
        }
    }
    return -1;
}

// Lines of a fixed height; a tab reaches the next stop every 50 dialog units
// of the list's font, a dialog unit being a quarter of its average character
// width: the second columns line up there, whatever the first one holds.
TEST_F(ListBox, expandsTabsToStopsOf50DialogUnits) {
    auto* list = form.Create<platform::ListBox>(*panel);
    list->SetBounds({0, 0, 400, 290});
    list->SetItemHeight(14);
    list->SetTabWidth(50);
    const Text lines[] = {u"\tNummer", u"1.Aus\tNummer 3", u"100.Aus\tNummer 91",
                          u"20000.Aus\tNummer 19037"};
    for (const Text& line : lines) {
        list->Add(line);
    }
    // The focus elsewhere, so that no focus frame lies over the lines.
    auto* field = form.Create<platform::Edit>(form, u"");
    field->SetBounds({0, 300, 10, 10});
    contract::Show(form);
    field->SetFocus();
    const double stop = 50 * contract::AverageCharWidth(*list) / 4;
    const contract::Pixels shot = contract::Capture(*list);
    // The line that begins with a tab shows where the stop is.
    const int tabbed = FirstInkFrom(shot, 0, 0, 14);
    EXPECT_NEAR(tabbed, stop, 4.0) << "a stop of " << stop << " pixels";
    // "20000.Aus" ends well before the stop; the rows are 14 pixels high.
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(FirstInkFrom(shot, static_cast<int>(stop) - 8, row * 14, row * 14 + 14), tabbed)
            << "line " << row;
        EXPECT_LT(FirstInkFrom(shot, 0, row * 14, row * 14 + 14), static_cast<int>(stop) - 8)
            << "line " << row;
    }
    // Nothing below the last line.
    EXPECT_EQ(FirstInkFrom(shot, 0, 4 * 14 + 1, shot.height), -1);
}

// The keyboard goes round the tab order, forward with Tab and back with
// Shift+Tab, and the focus stands where it was put.
TEST_F(Focus, tabGoesRoundTheOrderBothWays) {
    auto* first = form.Create<platform::Edit>(*panel, u"100");
    auto* second = form.Create<platform::Edit>(*panel, u"3");
    auto* button = form.Create<platform::Button>(*panel, u"Berechnung");
    first->SetBounds({10, 10, 60, 22});
    second->SetBounds({10, 40, 60, 22});
    button->SetBounds({10, 70, 100, 25});
    // Not the order of creation.
    form.SetTabOrder({second, button, first});
    contract::Show(form);
    second->SetFocus();
    ASSERT_TRUE(contract::HasFocus(*second));
    const platform::Control* forward[] = {button, first, second, button};
    for (const platform::Control* next : forward) {
        contract::Press(contract::Key::Tab);
        EXPECT_TRUE(contract::HasFocus(*next));
    }
    const platform::Control* backward[] = {second, first, button};
    for (const platform::Control* next : backward) {
        contract::Press(contract::Key::Tab, true);
        EXPECT_TRUE(contract::HasFocus(*next));
    }
    first->SetFocus();
    EXPECT_TRUE(contract::HasFocus(*first));
    EXPECT_FALSE(contract::HasFocus(*button));
}

// A push button with the focus is clicked by Enter as well as by Space.
TEST_F(Focus, enterAndSpaceClickTheButtonWithTheFocus) {
    auto* button = form.Create<platform::Button>(*panel, u"Berechnung");
    auto* other = form.Create<platform::Button>(*panel, u"Stopp");
    button->SetBounds({10, 10, 100, 25});
    other->SetBounds({10, 40, 100, 25});
    int clicks = 0;
    int otherClicks = 0;
    button->OnClick([&] { ++clicks; });
    other->OnClick([&] { ++otherClicks; });
    contract::Show(form);
    button->SetFocus();
    contract::Press(contract::Key::Return);
    EXPECT_TRUE(contract::WaitFor([&] { return clicks == 1; }));
    contract::Press(contract::Key::Space);
    EXPECT_TRUE(contract::WaitFor([&] { return clicks == 2; }));
    EXPECT_EQ(otherClicks, 0);
}

} // namespace
