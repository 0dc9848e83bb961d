// The backend's own edit field on Win32: keys, mouse, clipboard and context
// menu as in Windows' own field, what other code reads through the EDIT
// messages, and text of a million characters that stays whole and keeps the
// window answering.

#include "backend_support.h"
#include "input_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/spin_edit.h"
#include "platform/win32/edit.h"
#include "platform/win32/spin_edit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

using platform::Text;
using platform::native::EditFieldWindow;
using platform::native::HwndOf;
using Milliseconds = std::chrono::milliseconds;

std::uint32_t Rgb(COLORREF color) {
    return static_cast<std::uint32_t>(GetRValue(color)) << 16 |
           static_cast<std::uint32_t>(GetGValue(color)) << 8 | GetBValue(color);
}

// A window as it shows on screen, its border included.
Pixels CaptureWhole(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    Pixels pixels;
    pixels.width = outer.right - outer.left;
    pixels.height = outer.bottom - outer.top;
    HDC screen = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, 0, 0, SRCCOPY);
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            pixels.rgb.push_back(Rgb(GetPixel(memory, x, y)));
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// Whether any pixel of a window shows a colour.
bool Shows(HWND window, COLORREF color) {
    const Pixels shot = Capture(window);
    return std::find(shot.rgb.begin(), shot.rgb.end(), Rgb(color)) != shot.rgb.end();
}

// Whether a window shows anything near a colour: text, which is smoothed.
bool ShowsNear(HWND window, COLORREF color) {
    const Pixels shot = Capture(window);
    const auto channel = [](std::uint32_t pixel, int shift) {
        return static_cast<int>(pixel >> shift & 0xFF);
    };
    const std::uint32_t wanted = Rgb(color);
    return std::any_of(shot.rgb.begin(), shot.rgb.end(), [&](std::uint32_t pixel) {
        return std::abs(channel(pixel, 16) - channel(wanted, 16)) +
                   std::abs(channel(pixel, 8) - channel(wanted, 8)) +
                   std::abs(channel(pixel, 0) - channel(wanted, 0)) <
               100;
    });
}

class Win32EditField : public testing::Test {
protected:
    Win32EditField() {
        form.SetFont({u"DejaVu Sans", 12});
        first->SetBounds({10, 10, 60, 22});
        second->SetBounds({10, 40, 60, 22});
        spin->SetBounds({10, 70, 57, 23});
        spin->SetRange(1, 50);
        spin->SetValue(41);
        form.SetTabOrder({first, second, spin});
        form.ShowCentred();
        EXPECT_TRUE(WaitFor([&] { return GetActiveWindow() == HwndOf(form); }));
        first->SetFocus();
        Settle();
    }
    HWND First() const { return HwndOf(*first); }
    HWND Second() const { return HwndOf(*second); }
    HWND SpinField() const {
        return platform::native::StateAs<platform::native::SpinEditWindow>(HwndOf(*spin))->Field();
    }
    // Where a character boundary of a field lies on screen, half way down.
    static POINT ScreenPointOf(HWND window, int position) {
        const LRESULT at = SendMessageW(window, EM_POSFROMCHAR, static_cast<WPARAM>(position), 0);
        RECT rect{};
        SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        POINT point{static_cast<short>(LOWORD(at)), (rect.top + rect.bottom) / 2};
        ClientToScreen(window, &point);
        return point;
    }

    platform::Form form{u"Probe", {200, 120}};
    platform::Edit* first = form.Create<platform::Edit>(form, u"100");
    platform::Edit* second = form.Create<platform::Edit>(form, u"3");
    platform::SpinEdit* spin = form.Create<platform::SpinEdit>(form);
};

TEST_F(Win32EditField, isAFieldOfTheBackendsOwnThatAnswersAsAnEdit) {
    wchar_t name[64] = {};
    GetClassNameW(First(), name, 64);
    EXPECT_STREQ(name, platform::native::kEditClass);
    EXPECT_TRUE(GetWindowLongW(First(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(SendMessageW(First(), WM_GETTEXTLENGTH, 0, 0), 3);
    wchar_t text[8] = {};
    EXPECT_EQ(SendMessageW(First(), WM_GETTEXT, 3, reinterpret_cast<LPARAM>(text)), 2);
    EXPECT_STREQ(text, L"10"); // cut to the buffer, ended by a null
    EXPECT_NE(SendMessageW(First(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(First(), WM_GETFONT, 0, 0)),
              reinterpret_cast<HFONT>(SendMessageW(HwndOf(form), WM_GETFONT, 0, 0)));
    SendMessageW(First(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"eins zwei"));
    EXPECT_EQ(first->GetText(), u"eins zwei");
    EXPECT_EQ(Selection(First()), (std::pair<DWORD, DWORD>(0, 0)));
    Select(First(), 5, -1);
    EXPECT_EQ(Selection(First()), (std::pair<DWORD, DWORD>(5, 9)));
    EXPECT_EQ(SendMessageW(First(), EM_GETSEL, 0, 0), MAKELONG(5, 9));
    SendMessageW(First(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"drei"));
    EXPECT_EQ(first->GetText(), u"eins drei");
    EXPECT_EQ(Selection(First()), (std::pair<DWORD, DWORD>(9, 9)));
    EXPECT_TRUE(SendMessageW(First(), EM_CANUNDO, 0, 0));
    SendMessageW(First(), EM_UNDO, 0, 0);
    EXPECT_EQ(first->GetText(), u"eins zwei");
    Select(First(), -1, 0);
    EXPECT_EQ(Selection(First()), (std::pair<DWORD, DWORD>(9, 9)));
}

// Keys in the focused field: from a text and a selection (anchor, caret),
// the chords pressed give a text and a selection (start, end).
TEST_F(Win32EditField, keysMoveSelectAndEditAsInWindowsOwnField) {
    const std::vector<KeyCase> cases = {
        {L"eins zwei drei", 0, 0, {{VK_END}}, L"eins zwei drei", 14, 14},
        {L"eins zwei drei", 14, 14, {{VK_HOME}}, L"eins zwei drei", 0, 0},
        {L"eins zwei drei", 14, 14, {{VK_SHIFT, VK_HOME}}, L"eins zwei drei", 0, 14},
        {L"eins zwei drei", 0, 0, {{VK_SHIFT, VK_END}}, L"eins zwei drei", 0, 14},
        {L"eins zwei drei", 14, 14, {{VK_CONTROL, VK_LEFT}}, L"eins zwei drei", 10, 10},
        {L"eins zwei drei",
         14,
         14,
         {{VK_CONTROL, VK_LEFT}, {VK_CONTROL, VK_LEFT}},
         L"eins zwei drei",
         5,
         5},
        {L"eins zwei drei", 0, 0, {{VK_CONTROL, VK_RIGHT}}, L"eins zwei drei", 5, 5},
        {L"eins zwei drei", 0, 0, {{VK_CONTROL, VK_SHIFT, VK_RIGHT}}, L"eins zwei drei", 0, 5},
        {L"eins zwei drei", 2, 2, {{VK_RIGHT}, {VK_SHIFT, VK_RIGHT}}, L"eins zwei drei", 3, 4},
        {L"eins zwei drei", 2, 2, {{VK_LEFT}, {VK_SHIFT, VK_LEFT}}, L"eins zwei drei", 0, 1},
        {L"eins zwei drei", 5, 9, {{VK_LEFT}}, L"eins zwei drei", 5, 5},
        {L"eins zwei drei", 5, 9, {{VK_RIGHT}}, L"eins zwei drei", 9, 9},
        {L"eins zwei drei", 5, 5, {{VK_UP}, {VK_SHIFT, VK_DOWN}}, L"eins zwei drei", 4, 5},
        {L"12345", 3, 3, {{VK_BACK}}, L"1245", 2, 2},
        {L"12345", 3, 3, {{VK_DELETE}}, L"1235", 3, 3},
        {L"12345", 1, 4, {{VK_BACK}}, L"15", 1, 1},
        {L"12345", 4, 1, {{VK_DELETE}}, L"15", 1, 1},
        {L"12345", 0, 0, {{VK_BACK}}, L"12345", 0, 0},
        {L"12345", 5, 5, {{VK_DELETE}}, L"12345", 5, 5},
        {L"eins zwei", 9, 9, {{VK_CONTROL, VK_BACK}}, L"eins ", 5, 5},
        {L"eins zwei", 0, 0, {{VK_CONTROL, VK_DELETE}}, L"zwei", 0, 0},
        {L"eins zwei", 3, 3, {{VK_CONTROL, 'A'}}, L"eins zwei", 0, 9},
        {L"eins zwei", 3, 3, {{VK_CONTROL, 'A'}, {'7'}}, L"7", 1, 1},
        {L"eins zwei", 0, 4, {{'7'}}, L"7 zwei", 1, 1},
        {L"eins zwei", 4, 4, {{'7'}, {'8'}, {VK_CONTROL, 'Z'}}, L"eins zwei", 4, 4},
        {L"eins zwei", 0, 4, {{'7'}, {VK_CONTROL, 'Z'}}, L"eins zwei", 0, 4},
        {L"eins zwei", 0, 4, {{'7'}, {VK_CONTROL, 'Z'}, {VK_CONTROL, 'Z'}}, L"7 zwei", 0, 1},
        {L"100", 3, 3, {{VK_RETURN}, {VK_ESCAPE}}, L"100", 3, 3},
    };
    ExpectKeys(First(), cases);
}

// Copy, cut and paste by Ctrl and by Shift/Ctrl+Insert and Shift+Delete; an
// empty clipboard, or one without text, pastes nothing.
TEST_F(Win32EditField, clipboardRoundTripsAndAnEmptyClipboardPastesNothing) {
    first->SetText(u"eins zwei drei");
    Select(First(), 5, 9);
    Press({VK_CONTROL, 'C'});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"zwei"));
    Select(First(), 0, 4);
    Press({VK_SHIFT, VK_DELETE});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"eins"));
    EXPECT_EQ(first->GetText(), u" zwei drei");
    Press({VK_END});
    Press({VK_SHIFT, VK_INSERT});
    EXPECT_EQ(first->GetText(), u" zwei dreieins");
    Select(First(), 1, 5);
    Press({VK_CONTROL, VK_INSERT});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"zwei"));
    Select(First(), 0, 0);
    Press({VK_CONTROL, 'V'});
    EXPECT_EQ(first->GetText(), u"zwei zwei dreieins");
    Select(First(), 0, 5);
    Press({VK_CONTROL, 'X'});
    EXPECT_EQ(first->GetText(), u"zwei dreieins");
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"zwei "));
    // A single line takes the first line of a pasted text.
    SetClipboard(L"oben\r\nunten");
    Select(First(), 0, 0);
    Press({VK_CONTROL, 'V'});
    EXPECT_EQ(first->GetText(), u"obenzwei dreieins");

    for (const std::optional<std::wstring>& held :
         {std::optional<std::wstring>(), std::optional<std::wstring>(L"")}) {
        SetClipboard(held);
        first->SetText(u"100");
        Select(First(), 0, 3);
        Press({VK_CONTROL, 'V'});
        Press({VK_SHIFT, VK_INSERT});
        SendMessageW(First(), WM_PASTE, 0, 0);
        EXPECT_EQ(first->GetText(), u"100");
        EXPECT_EQ(Selection(First()), (std::pair<DWORD, DWORD>(0, 3)));
    }
    // Nothing selected: copying leaves the clipboard as it was.
    SetClipboard(L"vorher");
    Select(First(), 1, 1);
    Press({VK_CONTROL, 'C'});
    Press({VK_CONTROL, 'X'});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"vorher"));
    EXPECT_EQ(first->GetText(), u"100");
}

// A click places the caret between the characters it falls between; a
// double click selects the word, a third click everything; a drag selects,
// Shift with a click extends.
TEST_F(Win32EditField, mouseSelectsAsInWindowsOwnField) {
    second->SetText(u"ab cd ef");
    second->SetBounds({10, 40, 150, 22});
    Settle();
    MovePointerTo(ScreenPointOf(Second(), 4));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(GetFocus(), Second());
    EXPECT_EQ(Selection(Second()), (std::pair<DWORD, DWORD>(4, 4)));

    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Selection(Second()), (std::pair<DWORD, DWORD>(3, 5)));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Selection(Second()), (std::pair<DWORD, DWORD>(0, 8)));
    WaitOutDoubleClick();

    MovePointerTo(ScreenPointOf(Second(), 1));
    MouseAlone(MOUSEEVENTF_LEFTDOWN);
    MovePointerTo(ScreenPointOf(Second(), 7));
    MouseAlone(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Selection(Second()), (std::pair<DWORD, DWORD>(1, 7)));
    EXPECT_EQ(GetCapture(), nullptr);

    WaitOutDoubleClick();
    MovePointerTo(ScreenPointOf(Second(), 2));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MovePointerTo(ScreenPointOf(Second(), 6));
    ShiftClick();
    EXPECT_EQ(Selection(Second()), (std::pair<DWORD, DWORD>(2, 6)));
}

// A drag past the right edge scrolls the text and selects as it goes.
TEST_F(Win32EditField, dragPastTheEdgeScrollsTheText) {
    const Text text(400, u'5');
    first->SetText(text);
    MovePointerTo(ScreenPointOf(First(), 1));
    MouseAlone(MOUSEEVENTF_LEFTDOWN);
    RECT bounds{};
    GetWindowRect(First(), &bounds);
    MovePointerTo({bounds.right + 20, (bounds.top + bounds.bottom) / 2});
    EXPECT_TRUE(WaitFor([&] { return SendMessageW(First(), EM_GETFIRSTVISIBLELINE, 0, 0) > 20; }));
    MouseAlone(MOUSEEVENTF_LEFTUP);
    const auto [start, end] = Selection(First());
    EXPECT_EQ(start, 1u);
    EXPECT_GT(end, static_cast<DWORD>(SendMessageW(First(), EM_GETFIRSTVISIBLELINE, 0, 0)));
    EXPECT_LT(end, text.size());
    EXPECT_EQ(first->GetText(), text);
}

// Right-click shows Windows' menu of an edit field in German, each entry
// enabled as it can act; its choice acts on the field.
TEST_F(Win32EditField, contextMenuHasTheStandardEntries) {
    first->SetText(u"eins zwei");
    Select(First(), 0, 4);
    SetClipboard(L"drei");
    EXPECT_EQ(ChooseSelectAllFromMenuAt(ScreenPointOf(First(), 2)), kEditMenuWithSelection);
    EXPECT_EQ(Selection(First()), (std::pair<DWORD, DWORD>(0, 9)));
    EXPECT_EQ(first->GetText(), u"eins zwei");
}

// Tab and Shift+Tab select the text of the field they enter, so that typing
// replaces it; a click places the caret, so that typing inserts.
TEST_F(Win32EditField, tabSelectsAndAClickPlacesTheCaret) {
    const struct {
        std::vector<WORD> chord;
        int field; // 0, 1: the edit fields; 2: the spin edit
        Text typedInto;
    } cases[] = {
        {{VK_TAB}, 1, u"7"},
        {{VK_TAB}, 2, u"7"},
        {{VK_SHIFT, VK_TAB}, 1, u"7"},
        {{VK_SHIFT, VK_TAB}, 0, u"7"},
    };
    for (const auto& c : cases) {
        SetWindowTextW(First(), L"100");
        SetWindowTextW(Second(), L"3");
        SetWindowTextW(SpinField(), L"41");
        if (c.chord.size() == 1) {
            Press({c.chord[0]});
        } else {
            Press({c.chord[0], c.chord[1]});
        }
        HWND field = c.field == 0 ? First() : c.field == 1 ? Second() : SpinField();
        ASSERT_EQ(GetFocus(), field);
        Press({'7'});
        EXPECT_EQ(platform::native::WindowText(field), c.typedInto);
    }
    SetWindowTextW(Second(), L"3");
    MovePointerTo(ScreenPointOf(Second(), 1));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    ASSERT_EQ(GetFocus(), Second());
    Press({'7'});
    EXPECT_EQ(second->GetText(), u"37");
}

// Border, background and text as Windows' own field draws them, pixel for
// pixel, with the caret away and with a selection.
TEST_F(Win32EditField, looksLikeWindowsOwnField) {
    HWND standard =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 80,
                        10, 60, 22, HwndOf(form), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(standard, WM_SETFONT, SendMessageW(HwndOf(form), WM_GETFONT, 0, 0), TRUE);
    // Positions count from the end of the text when negative; the caret
    // stands at `before` first.
    const auto compareTexts = [&](const std::wstring& text, const std::wstring& standardText,
                                  int anchor, int caret, int before = 0) {
        SetWindowTextW(First(), text.c_str());
        SetWindowTextW(standard, standardText.c_str());
        for (HWND field : {First(), standard}) {
            ::SetFocus(field);
            const int length = GetWindowTextLengthW(field);
            const int first = before < 0 ? length + 1 + before : before;
            Select(field, first, first);
            Select(field, anchor < 0 ? length + 1 + anchor : anchor,
                   caret < -1 ? length + 1 + caret : caret);
            HideCaret(field);
            RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        }
        // Both drawn as the focused field: the focus goes back for the shot.
        const Pixels mine = [&] {
            ::SetFocus(First());
            HideCaret(First());
            UpdateWindow(First());
            return CaptureWhole(First());
        }();
        const Pixels theirs = [&] {
            ::SetFocus(standard);
            HideCaret(standard);
            UpdateWindow(standard);
            return CaptureWhole(standard);
        }();
        ASSERT_EQ(mine.width, theirs.width);
        // Text, background and border: not one colour.
        EXPECT_GT(std::count_if(mine.rgb.begin(), mine.rgb.end(),
                                [&](std::uint32_t pixel) { return pixel != mine.rgb[30]; }),
                  20);
        int differing = 0;
        for (std::size_t i = 0; i < mine.rgb.size(); ++i) {
            differing += mine.rgb[i] != theirs.rgb[i];
        }
        EXPECT_EQ(differing, 0) << text.substr(0, 40) << " " << anchor << "-" << caret;
    };
    const auto compare = [&](const wchar_t* text, int anchor, int caret, int before = 0) {
        compareTexts(text, text, anchor, caret, before);
    };
    compare(L"100", 3, 3);
    compare(L"Zurücksetzen", 0, 4);
    compare(L"3", 0, -1);
    compare(L"eins zwei drei vier fünf sechs", 30, 30);
    compare(L"eins zwei drei vier fünf sechs", 30, 2);
    // Scrolled right a part, then back left past the edge.
    const wchar_t* sixty = L"eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf";
    compare(sixty, 20, 20);
    compare(sixty, 35, 35, 20);
    compare(sixty, 30, 30, -1);
    compare(sixty, 12, 40, -1);
    // At the end of a million characters it shows what Windows' field shows
    // at the end of a hundred.
    std::wstring million(1000000, L'8');
    std::wstring hundred(100, L'8');
    million.replace(million.size() - 12, 5, L"zwölf");
    hundred.replace(hundred.size() - 12, 5, L"zwölf");
    compareTexts(million, hundred, -1, -1);
    compareTexts(million, hundred, -9, -3);
    DestroyWindow(standard);
}

// Text shows in the window's colours; a selection in the system's highlight
// while the field has the focus.
TEST_F(Win32EditField, drawsTextAndSelectionInTheSystemsColours) {
    first->SetText(u"888");
    UpdateWindow(First());
    EXPECT_TRUE(Shows(First(), GetSysColor(COLOR_WINDOW)));
    EXPECT_TRUE(ShowsNear(First(), GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_FALSE(Shows(First(), GetSysColor(COLOR_HIGHLIGHT)));
    Select(First(), 0, -1);
    UpdateWindow(First());
    EXPECT_TRUE(Shows(First(), GetSysColor(COLOR_HIGHLIGHT)));
    second->SetFocus();
    Settle();
    UpdateWindow(First());
    EXPECT_FALSE(Shows(First(), GetSysColor(COLOR_HIGHLIGHT)));
}

// The same steps with a short text and with a million characters: set,
// pasted, moved through, typed into, selected, copied and drawn. Every
// character stays, and the window answers a ping from another thread about
// as soon as with the short text.
TEST_F(Win32EditField, aMillionCharactersStayWholeAndTheWindowAnswers) {
    const auto run = [&](HWND field, const std::wstring& text) {
        AnswerWatch watch(field);
        SetWindowTextW(field, text.c_str());
        UpdateWindow(field);
        EXPECT_EQ(platform::native::WindowText(field), platform::native::FromWide(text));
        SetClipboard(text);
        ::SetFocus(field);
        Press({VK_CONTROL, 'A'});
        Press({VK_CONTROL, 'V'});
        UpdateWindow(field);
        EXPECT_EQ(Selection(field).second, text.size());
        Press({VK_HOME});
        Press({VK_RIGHT});
        Press({'1'});
        Press({VK_END});
        Press({VK_CONTROL, VK_LEFT}); // one word: to its start
        Press({'2'});
        const std::wstring expected = L"2" + text.substr(0, 1) + L"1" + text.substr(1);
        Press({VK_SHIFT, VK_END});
        UpdateWindow(field);
        Press({VK_CONTROL, 'C'});
        EXPECT_TRUE(ClipboardText() == expected.substr(1));
        Press({VK_CONTROL, 'A'});
        Press({VK_CONTROL, 'C'});
        EXPECT_EQ(ClipboardText().value_or(L"").size(), expected.size());
        EXPECT_TRUE(ClipboardText() == expected);
        EXPECT_TRUE(platform::native::WindowText(field) == platform::native::FromWide(expected));
        Press({VK_BACK});
        EXPECT_EQ(GetWindowTextLengthW(field), 0);
        Press({VK_CONTROL, 'Z'});
        EXPECT_EQ(GetWindowTextLengthW(field), static_cast<int>(expected.size()));
        return watch.Stop();
    };
    const Milliseconds shortText = run(First(), L"7777");
    const Milliseconds million = run(First(), std::wstring(1000000, L'7'));
    const Milliseconds inSpin = run(SpinField(), std::wstring(1000000, L'7'));
    std::printf("slowest answer: %lld ms with 4 characters, %lld ms with a million, %lld ms "
                "with a million in the spin edit\n",
                static_cast<long long>(shortText.count()), static_cast<long long>(million.count()),
                static_cast<long long>(inSpin.count()));
    // A wide margin for a busy machine; Windows' own field took minutes.
    const Milliseconds allowed = 20 * shortText + Milliseconds(500);
    EXPECT_LE(million, allowed);
    EXPECT_LE(inSpin, allowed);
}

} // namespace
