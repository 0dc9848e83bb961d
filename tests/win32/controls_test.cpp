// The controls on Win32: texts and values as the window code reads and writes
// them, and the list's lines with its tab stops.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/panel.h"

#include <gtest/gtest.h>

namespace {

using platform::Text;

// The constructor does not show the form, so most tests here read and write control texts on
// windows that never appear; a test that reads pixels has to show the form itself. Members are
// built in order, so the form exists before the panel is created in it. The tests never delete the
// pointers that Create returns.
class Win32Controls : public testing::Test {
protected:
    Win32Controls() {
        form.SetFont({u"DejaVu Sans", 12});
        panel->SetBounds({0, 0, 400, 300});
    }
    platform::Form form{u"Probe", {400, 300}};
    platform::Panel* panel = form.Create<platform::Panel>(form, platform::kWhite);
};

// The last entry, 100001 characters long, shows that neither writing nor reading back cuts a text
// short. The others cover empty text, umlauts, characters that markup would swallow, and a tab.
const Text kTexts[] = {
    u"", u"100", u"Zurücksetzen", u"<b>7</b> & more", u"a\tb", Text(100001, u'x')};

TEST_F(Win32Controls, editFieldsKeepEveryTextWhole) {
    auto* edit = form.Create<platform::Edit>(*panel, u"100");
    EXPECT_EQ(edit->GetText(), u"100");
    for (const Text& text : kTexts) {
        edit->SetText(text);
        // On failure only the length is added to the message, which tells the entries apart.
        EXPECT_EQ(edit->GetText(), text) << text.size();
    }
}

TEST_F(Win32Controls, labelsAndButtonsShowTheirCaptions) {
    auto* label = form.Create<platform::Label>(*panel, u"0 %");
    auto* button = form.Create<platform::Button>(*panel, u"Berechnung");
    EXPECT_EQ(label->Caption(), u"0 %");
    EXPECT_EQ(button->Caption(), u"Berechnung");
    // The empty text comes last, so it must replace a caption that is already there.
    for (const Text& text : {Text(u"Stopp"), Text(u"Richtig gewählt!"), Text()}) {
        label->SetCaption(text);
        button->SetCaption(text);
        EXPECT_EQ(label->Caption(), text);
        EXPECT_EQ(button->Caption(), text);
    }
}

// A label that fits its text grows and shrinks with it; a fixed one keeps
// its size.
TEST_F(Win32Controls, labelsFitTheirTextUnlessFixed) {
    auto* fitting = form.Create<platform::Label>(*panel, u"0 %");
    auto* fixed = form.Create<platform::Label>(*panel, u"0 %", platform::Label::Sizing::Fixed);
    fixed->SetBounds({0, 40, 360, 41});
    // Taken before the caption changes, as the width that "100 %" has to exceed.
    const int narrow = fitting->Width();
    fitting->SetCaption(u"100 %");
    fixed->SetCaption(u"100 %");
    EXPECT_GT(fitting->Width(), narrow);
    EXPECT_GT(fitting->Height(), 0);
    EXPECT_EQ(fixed->Bounds(), (platform::Rect{0, 40, 360, 41}));
    fitting->SetCaption(u"");
    EXPECT_EQ(fitting->Width(), 0);
}

TEST_F(Win32Controls, memoHoldsItsLinesInOrder) {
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
    // Appending after Clear must start at the first line again, with no empty line left in front.
    memo->Append(u"3 ist aus!");
    EXPECT_EQ(memo->Lines(), std::vector<Text>{u"3 ist aus!"});
}

TEST_F(Win32Controls, listAddsInsertsAndClears) {
    auto* list = form.Create<platform::ListBox>(*panel);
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
}

// The first column of ink right of `from` in a row band of a window.
int FirstInkFrom(const Pixels& shot, int from, int top, int bottom) {
    for (int x = from; x < shot.width; ++x) {
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t p = shot.At(x, y);
            // Ink is a pixel whose channels sum to less than 384, so mid grey (3 * 128) and the
            // pale fringes of smoothed letters do not count. Columns are the outer loop, so the
            // result is the leftmost ink of the whole band, or -1 if there is none.
            if (((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128) {
                return x;
            }
        }
    }
    return -1;
}

// The tab stops lie every 50 dialog units of the list's font: 12.5 average
// character widths, the average being Windows' own (of A-Z and a-z).
TEST_F(Win32Controls, listExpandsTabsToStopsOf50DialogUnits) {
    auto* list = form.Create<platform::ListBox>(*panel);
    list->SetBounds({0, 0, 400, 300});
    list->SetItemHeight(14);
    list->SetTabWidth(50);
    const Text lines[] = {u"1.Aus\tNummer 3", u"100.Aus\tNummer 91", u"\tNummer"};
    for (const Text& line : lines) {
        list->Add(line);
    }
    form.ShowCentred();
    HWND window = platform::native::HwndOf(*list);
    UpdateWindow(window);
    HandlePending();

    HDC context = GetDC(window);
    // The widths must be measured in the list's own font, because the tab stop is derived from it.
    HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE letters{};
    GetTextExtentPoint32W(context, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
    SIZE firstColumns[2] = {};
    GetTextExtentPoint32W(context, L"1.Aus", 5, &firstColumns[0]);
    GetTextExtentPoint32W(context, L"100.Aus", 7, &firstColumns[1]);
    SelectObject(context, old);
    ReleaseDC(window, context);
    // Rounds the average of the 52 letters to the nearest pixel: a total of 390 gives 15, then 16
    // / 2 = 8. MulDiv rounds too, so a width of 7 puts the stop at 88 (from 87.5) and 8 puts it at
    // 100.
    const int averageWidth = (letters.cx / 26 + 1) / 2;
    const int stop = MulDiv(50, averageWidth, 4);

    RECT row{};
    SendMessageW(window, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
    ASSERT_EQ(row.bottom - row.top, 14);
    const Pixels shot = Capture(window);
    // The line that begins with a tab shows where the stop is.
    const int tabbed = FirstInkFrom(shot, 0, row.top, row.bottom);
    // Also fails when the row has no ink, since the search then returns -1. What lies between stop
    // and ink is the small inset before the letter, at most 3 pixels, and it is reused below.
    ASSERT_GT(tabbed, stop - 1);
    const int margin = tabbed - stop;
    EXPECT_LE(margin, 3);
    for (int i = 0; i < 2; ++i) {
        SendMessageW(window, LB_GETITEMRECT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&row));
        // Right of the round number, "Nummer" begins at the stop.
        const int columnEnd = margin + firstColumns[i].cx + 1;
        // The search has to begin between the two columns; from further right it would miss the
        // start of "Nummer".
        ASSERT_LT(columnEnd, tabbed);
        EXPECT_EQ(FirstInkFrom(shot, columnEnd, row.top, row.bottom), tabbed) << "line " << i;
    }
}

} // namespace
