// The backend's own memo on Win32: it wraps, answers and looks as Windows'
// own multi-line edit does for the program's lines, takes keys, mouse and
// clipboard as that edit does, and keeps the window answering with a line
// of a million characters without a blank.

#include "backend_support.h"
#include "input_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/win32/memo.h"

#include <algorithm>
#include <chrono>
#include <commctrl.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <usp10.h>
#include <vector>

namespace {

using platform::Text;
using platform::native::FromWide;
using platform::native::HwndOf;
using platform::native::WindowText;
using Milliseconds = std::chrono::milliseconds;

// The lines of a run of seven persons with step 3 and a press on person 5.
const std::vector<Text> kRunLog = {u"3 ist aus!", u"6 ist aus!",
                                   u"2 ist aus!", u"7 ist aus!",
                                   u" ",          u"Pech!, Person 5 ist aus!",
                                   u" ",          u"1 ist aus!",
                                   u" ",          u"Nummer 4 ist der Gewinner"};

std::wstring Joined(const std::vector<Text>& lines) {
    std::wstring text;
    for (const Text& line : lines) {
        text += (text.empty() ? L"" : L"\r\n") + platform::native::ToWide(line);
    }
    return text;
}

// Where each line on screen begins, as the EDIT messages tell.
std::vector<LRESULT> LineStarts(HWND window) {
    std::vector<LRESULT> starts;
    const LRESULT count = SendMessageW(window, EM_GETLINECOUNT, 0, 0);
    for (LRESULT line = 0; line < count; ++line) {
        starts.push_back(SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    }
    return starts;
}

// Adds a line as the program does, through the EDIT messages: Windows' own
// edit takes it the same way.
void AddLine(HWND window, const std::wstring& line) {
    const int length = GetWindowTextLengthW(window);
    const std::wstring added = (length > 0 ? L"\r\n" : L"") + line;
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(length), length);
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}

void Type(const std::wstring& text) {
    for (const wchar_t c : text) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wScan = input[1].ki.wScan = c;
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
    }
    Settle();
}

// Counts the changes a window reports to its parent.
LRESULT CALLBACK CountChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR counter) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        ++*reinterpret_cast<int*>(counter);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

class Win32Memo : public testing::Test {
protected:
    static constexpr platform::Rect kBounds{10, 10, 136, 200};

    Win32Memo() {
        form.SetFont({u"Verdana", 12});
        memo->SetBounds(kBounds);
        memo->SetColor({255, 255, 255});
        field->SetBounds({300, 10, 60, 22});
        form.SetTabOrder({field, memo});
        form.ShowCentred();
        EXPECT_TRUE(WaitFor([&] { return GetActiveWindow() == HwndOf(form); }));
        memo->SetFocus();
        Settle();
    }
    ~Win32Memo() override {
        if (m_standard) {
            DestroyWindow(m_standard);
        }
    }
    HWND Memo() const { return HwndOf(*memo); }
    // Windows' own multi-line edit, made as the memo was made before: no
    // border, the vertical scroll bar, no limit, at the memo's size.
    HWND Standard() {
        if (!m_standard) {
            m_standard = CreateWindowExW(0, L"Edit", L"",
                                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                             ES_AUTOVSCROLL | ES_WANTRETURN,
                                         150, 10, kBounds.width, kBounds.height, HwndOf(form),
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
            SendMessageW(m_standard, WM_SETFONT, SendMessageW(HwndOf(form), WM_GETFONT, 0, 0),
                         TRUE);
            SendMessageW(m_standard, EM_SETLIMITTEXT, 0, 0);
        }
        return m_standard;
    }
    // The height of a line: the font's.
    int LineHeight() const {
        HDC dc = GetDC(Memo());
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Memo(), WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(Memo(), dc);
        return metrics.tmHeight;
    }
    // How wide Windows' edit finds a text in the memo's font.
    int ShapedWidth(const std::wstring& text) const {
        HDC dc = GetDC(Memo());
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Memo(), WM_GETFONT, 0, 0)));
        SCRIPT_STRING_ANALYSIS analysis = nullptr;
        const auto length = static_cast<int>(text.size());
        ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                            SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, -1, nullptr, nullptr, nullptr,
                            nullptr, nullptr, &analysis);
        const int width = analysis ? ScriptString_pSize(analysis)->cx : 0;
        ScriptStringFree(&analysis);
        SelectObject(dc, old);
        ReleaseDC(Memo(), dc);
        return width;
    }
    // Where a character boundary of the memo lies on screen, half way down
    // its line.
    POINT ScreenPointOf(int position) const {
        const LRESULT at = SendMessageW(Memo(), EM_POSFROMCHAR, static_cast<WPARAM>(position), 0);
        POINT point{static_cast<short>(LOWORD(at)),
                    static_cast<short>(HIWORD(at)) + LineHeight() / 2};
        ClientToScreen(Memo(), &point);
        return point;
    }

    platform::Form form{u"Probe", {400, 260}};
    platform::Memo* memo = form.Create<platform::Memo>(form);
    platform::Edit* field = form.Create<platform::Edit>(form, u"100");

private:
    HWND m_standard = nullptr;
};

TEST_F(Win32Memo, isAMemoOfTheBackendsOwnThatAnswersAsAMultiLineEdit) {
    wchar_t name[64] = {};
    GetClassNameW(Memo(), name, 64);
    EXPECT_STREQ(name, platform::native::kMemoClass);
    EXPECT_FALSE(GetWindowLongW(Memo(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongW(Memo(), GWL_STYLE) & WS_VSCROLL);
    EXPECT_NE(SendMessageW(Memo(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, 0);
    EXPECT_TRUE(memo->Lines().empty());
    EXPECT_EQ(GetWindowTextLengthW(Memo()), 0);
    EXPECT_EQ(SendMessageW(Memo(), EM_GETLINECOUNT, 0, 0), 1);

    int changes = 0;
    SetWindowSubclass(HwndOf(form), CountChanges, 1, reinterpret_cast<DWORD_PTR>(&changes));
    for (const Text& line : kRunLog) {
        memo->Append(line);
    }
    EXPECT_EQ(changes, static_cast<int>(kRunLog.size()));
    EXPECT_EQ(memo->Lines(), kRunLog);
    EXPECT_EQ(WindowText(Memo()), FromWide(Joined(kRunLog)));
    EXPECT_EQ(SendMessageW(Memo(), EM_LINEINDEX, 1, 0), 12);
    EXPECT_EQ(SendMessageW(Memo(), EM_LINELENGTH, 12, 0), 10);
    EXPECT_EQ(SendMessageW(Memo(), EM_LINEFROMCHAR, 13, 0), 1);
    wchar_t line[16] = {};
    *reinterpret_cast<WORD*>(line) = 15;
    EXPECT_EQ(SendMessageW(Memo(), EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 10);
    EXPECT_STREQ(line, L"3 ist aus!");
    wchar_t start[4] = {};
    EXPECT_EQ(SendMessageW(Memo(), WM_GETTEXT, 4, reinterpret_cast<LPARAM>(start)), 3);
    EXPECT_STREQ(start, L"3 i"); // cut to the buffer, ended by a null

    Select(Memo(), 0, 1);
    SendMessageW(Memo(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"8"));
    EXPECT_EQ(memo->Lines().front(), u"8 ist aus!");
    EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(1, 1)));
    EXPECT_TRUE(SendMessageW(Memo(), EM_CANUNDO, 0, 0));
    SendMessageW(Memo(), WM_UNDO, 0, 0);
    EXPECT_EQ(memo->Lines(), kRunLog);
    // The program's own lines come without undo, and forget the last step.
    memo->Append(u"Richtig gewählt!");
    EXPECT_FALSE(SendMessageW(Memo(), EM_CANUNDO, 0, 0));
    EXPECT_EQ(memo->Lines().back(), u"Richtig gewählt!");

    changes = 0;
    memo->Clear();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(memo->Lines().empty());
    EXPECT_EQ(SendMessageW(Memo(), EM_GETLINECOUNT, 0, 0), 1);
    memo->Append(u"3 ist aus!");
    EXPECT_EQ(memo->Lines(), std::vector<Text>{u"3 ist aus!"});
    RemoveWindowSubclass(HwndOf(form), CountChanges, 1);
}

// Lines wrap where Windows' own multi-line edit of the same size and font
// wraps them: at blanks, and a word longer than a line anywhere.
TEST_F(Win32Memo, wrapsTheProgramsLinesWhereWindowsOwnEditWraps) {
    const std::wstring texts[] = {
        Joined(kRunLog),
        L"Runde 1: Person 3 scheidet aus",
        L"Nummer 41 ist der Gewinner",
        L"Pech!, Person 17 ist aus!\r\n \r\nRichtig gewählt!",
        L"eins  zwei   drei    vier     fünf      sechs",
        L"a\r\n\r\nb\r\n",
        L"",
    };
    for (const std::wstring& text : texts) {
        SetWindowTextW(Memo(), text.c_str());
        SetWindowTextW(Standard(), text.c_str());
        EXPECT_EQ(LineStarts(Memo()), LineStarts(Standard())) << FromWide(text).size();
        EXPECT_GT(LineStarts(Memo()).size(), 0u);
    }
    RECT rect{};
    SendMessageW(Memo(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
    const int width = rect.right - rect.left;
    // A paragraph of many lines: each line holds as many words as fit (the
    // next one would not), a word longer than a line as many characters.
    // Wine's own edit breaks such a paragraph sooner than it must.
    const std::wstring paragraphs[] = {
        L"eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn",
        std::wstring(200, L'7'),
    };
    for (const std::wstring& text : paragraphs) {
        SetWindowTextW(Memo(), text.c_str());
        const std::vector<LRESULT> starts = LineStarts(Memo());
        ASSERT_GT(starts.size(), 2u);
        for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
            const auto from = static_cast<std::size_t>(starts[i]);
            const auto to = static_cast<std::size_t>(starts[i + 1]);
            EXPECT_LE(ShapedWidth(text.substr(from, to - from)), width) << i;
            const std::size_t blank = text.find(L' ', to);
            const std::size_t longer =
                blank == std::wstring::npos ? (text[to] == L'7' ? to + 1 : text.size()) : blank + 1;
            EXPECT_GT(ShapedWidth(text.substr(from, longer - from)), width) << i;
        }
    }
}

// The memo and Windows' own multi-line edit side by side, pixel for pixel
// with their scroll bars: the program's lines, wrapped lines, a selection,
// and a log longer than the memo, scrolled to its end as lines come.
TEST_F(Win32Memo, looksLikeWindowsOwnMultiLineEdit) {
    const auto compare = [&](const std::vector<std::wstring>& lines, int anchor, int caret,
                             const char* what) {
        for (HWND edit : {Memo(), Standard()}) {
            SetWindowTextW(edit, L"");
            for (const std::wstring& line : lines) {
                AddLine(edit, line);
            }
            ::SetFocus(edit);
            if (anchor >= 0) {
                Select(edit, anchor, caret);
            }
        }
        const auto shot = [](HWND edit) {
            ::SetFocus(edit);
            HideCaret(edit);
            RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
            return CaptureWithBorder(edit);
        };
        const Pixels mine = shot(Memo());
        const Pixels theirs = shot(Standard());
        ASSERT_EQ(mine.width, theirs.width) << what;
        ASSERT_EQ(mine.height, theirs.height) << what;
        // Text, background and scroll bar: not one colour.
        EXPECT_GT(std::count_if(mine.rgb.begin(), mine.rgb.end(),
                                [&](std::uint32_t pixel) { return pixel != mine.rgb[0]; }),
                  100)
            << what;
        int differing = 0;
        for (std::size_t i = 0; i < mine.rgb.size(); ++i) {
            differing += mine.rgb[i] != theirs.rgb[i];
        }
        EXPECT_EQ(differing, 0) << what;
    };
    std::vector<std::wstring> log;
    for (const Text& line : kRunLog) {
        log.push_back(platform::native::ToWide(line));
    }
    compare(log, -1, -1, "a run's log");
    compare({L"Runde 1: Person 3 scheidet aus", L"Zum Start des Auswahlprozesses"}, -1, -1,
            "wrapped lines");
    compare(log, 5, 40, "a selection over lines");
    std::vector<std::wstring> longer;
    for (int i = 1; i <= 60; ++i) {
        longer.push_back(std::to_wstring(i) + L" ist aus!");
    }
    longer.push_back(L"Nummer 31 ist der Gewinner");
    compare(longer, -1, -1, "sixty lines");
    compare({}, -1, -1, "empty");
}

// Keys in the focused memo: from a text and a selection (anchor, caret),
// the chords pressed give a text and a selection (start, end).
TEST_F(Win32Memo, keysMoveSelectAndEditAsInWindowsOwnMultiLineEdit) {
    const std::vector<KeyCase> cases = {
        {L"ab\r\nab", 0, 0, {{VK_DOWN}}, L"ab\r\nab", 4, 4},
        {L"ab\r\nab", 5, 5, {{VK_UP}}, L"ab\r\nab", 1, 1},
        {L"ab\r\nab", 1, 1, {{VK_SHIFT, VK_DOWN}}, L"ab\r\nab", 1, 5},
        {L"ab\r\nab", 1, 1, {{VK_UP}}, L"ab\r\nab", 1, 1},
        {L"ab\r\nab", 2, 2, {{VK_RIGHT}}, L"ab\r\nab", 4, 4},
        {L"ab\r\nab", 4, 4, {{VK_LEFT}}, L"ab\r\nab", 2, 2},
        {L"ab\r\nab", 4, 4, {{VK_BACK}}, L"abab", 2, 2},
        {L"ab\r\nab", 2, 2, {{VK_DELETE}}, L"abab", 2, 2},
        {L"ab", 1, 1, {{VK_RETURN}}, L"a\r\nb", 3, 3},
        {L"ab", 1, 1, {{VK_RETURN}, {VK_CONTROL, 'Z'}}, L"ab", 1, 1},
        {L"ab\r\ncd", 5, 5, {{VK_HOME}}, L"ab\r\ncd", 4, 4},
        {L"ab\r\ncd", 5, 5, {{VK_END}}, L"ab\r\ncd", 6, 6},
        {L"ab\r\ncd", 1, 1, {{VK_END}}, L"ab\r\ncd", 2, 2},
        {L"ab\r\ncd", 5, 5, {{VK_CONTROL, VK_HOME}}, L"ab\r\ncd", 0, 0},
        {L"ab\r\ncd", 1, 1, {{VK_CONTROL, VK_END}}, L"ab\r\ncd", 6, 6},
        {L"ab\r\ncd", 5, 5, {{VK_SHIFT, VK_HOME}}, L"ab\r\ncd", 4, 5},
        {L"ab\r\ncd", 0, 0, {{VK_CONTROL, VK_SHIFT, VK_END}}, L"ab\r\ncd", 0, 6},
        {L"ab\r\ncd", 4, 4, {{VK_CONTROL, VK_LEFT}}, L"ab\r\ncd", 2, 2},
        {L"ab\r\ncd", 2, 2, {{VK_CONTROL, VK_RIGHT}}, L"ab\r\ncd", 4, 4},
        {L"eins zwei", 0, 0, {{VK_CONTROL, VK_RIGHT}}, L"eins zwei", 5, 5},
        {L"eins zwei", 9, 9, {{VK_CONTROL, VK_LEFT}}, L"eins zwei", 5, 5},
        {L"eins zwei", 0, 0, {{VK_CONTROL, VK_SHIFT, VK_RIGHT}}, L"eins zwei", 0, 5},
        {L"eins zwei", 5, 9, {{VK_LEFT}}, L"eins zwei", 5, 5},
        {L"eins zwei", 5, 9, {{VK_RIGHT}}, L"eins zwei", 9, 9},
        {L"eins zwei", 2, 2, {{VK_RIGHT}, {VK_SHIFT, VK_RIGHT}}, L"eins zwei", 3, 4},
        {L"12345", 3, 3, {{VK_BACK}}, L"1245", 2, 2},
        {L"12345", 3, 3, {{VK_DELETE}}, L"1235", 3, 3},
        {L"12345", 1, 4, {{VK_BACK}}, L"15", 1, 1},
        {L"12345", 0, 0, {{VK_BACK}}, L"12345", 0, 0},
        {L"12345", 5, 5, {{VK_DELETE}}, L"12345", 5, 5},
        {L"eins zwei", 3, 3, {{VK_CONTROL, 'A'}}, L"eins zwei", 0, 9},
        {L"eins\r\nzwei", 3, 3, {{VK_CONTROL, 'A'}, {'7'}}, L"7", 1, 1},
        {L"eins zwei", 4, 4, {{'7'}, {'8'}, {VK_CONTROL, 'Z'}}, L"eins zwei", 4, 4},
        {L"eins zwei", 0, 4, {{'7'}, {VK_CONTROL, 'Z'}}, L"eins zwei", 0, 4},
        {L"100", 3, 3, {{VK_ESCAPE}}, L"100", 3, 3},
    };
    ExpectKeys(Memo(), cases);
}

// Page Down and Page Up move the caret and the view by the lines in view;
// a typed text goes in as typed; Tab leaves the memo for the next control
// and inserts nothing.
TEST_F(Win32Memo, pagesTypingAndTab) {
    std::wstring text;
    for (int i = 0; i < 60; ++i) {
        text += (i ? L"\r\n" : L"") + std::to_wstring(i);
    }
    SetWindowTextW(Memo(), text.c_str());
    const int inView = kBounds.height / LineHeight();
    SetWindowTextW(Memo(), text.c_str());
    Press({VK_NEXT});
    const auto line = [&] {
        return SendMessageW(Memo(), EM_LINEFROMCHAR, Selection(Memo()).second, 0);
    };
    EXPECT_EQ(line(), inView);
    EXPECT_EQ(SendMessageW(Memo(), EM_GETFIRSTVISIBLELINE, 0, 0), inView);
    Press({VK_NEXT});
    Press({VK_PRIOR});
    EXPECT_EQ(line(), inView);
    EXPECT_EQ(SendMessageW(Memo(), EM_GETFIRSTVISIBLELINE, 0, 0), inView);
    Press({VK_CONTROL, VK_END});
    EXPECT_EQ(SendMessageW(Memo(), EM_GETFIRSTVISIBLELINE, 0, 0), 60 - inView);

    SetWindowTextW(Memo(), L"");
    Type(L"Zeile eins");
    Press({VK_RETURN});
    Type(L"zwei äöü €");
    EXPECT_EQ(memo->Lines(), (std::vector<Text>{u"Zeile eins", u"zwei äöü €"}));

    Press({VK_TAB});
    EXPECT_EQ(GetFocus(), HwndOf(*field));
    Press({VK_SHIFT, VK_TAB});
    EXPECT_EQ(GetFocus(), Memo());
    EXPECT_EQ(memo->Lines(), (std::vector<Text>{u"Zeile eins", u"zwei äöü €"}));
}

// Copy, cut and paste by Ctrl, by Shift/Ctrl+Insert and Shift+Delete, and
// by the middle button; a pasted text keeps its lines; an empty clipboard,
// or one without text, pastes nothing by any of them.
TEST_F(Win32Memo, clipboardRoundTripsAndAnEmptyClipboardPastesNothing) {
    SetWindowTextW(Memo(), L"eins\r\nzwei drei");
    Select(Memo(), 2, 8);
    Press({VK_CONTROL, 'C'});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"ns\r\nzw"));
    Select(Memo(), 0, 4);
    Press({VK_SHIFT, VK_DELETE});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"eins"));
    EXPECT_EQ(WindowText(Memo()), u"\r\nzwei drei");
    Press({VK_CONTROL, VK_END});
    Press({VK_SHIFT, VK_INSERT});
    EXPECT_EQ(WindowText(Memo()), u"\r\nzwei dreieins");
    Select(Memo(), 2, 6);
    Press({VK_CONTROL, VK_INSERT});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"zwei"));
    Select(Memo(), 0, 0);
    Press({VK_CONTROL, 'V'});
    EXPECT_EQ(WindowText(Memo()), u"zwei\r\nzwei dreieins");
    Select(Memo(), 0, 6);
    Press({VK_CONTROL, 'X'});
    EXPECT_EQ(WindowText(Memo()), u"zwei dreieins");
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"zwei\r\n"));
    SetClipboard(L"oben\r\nunten");
    Select(Memo(), 0, 0);
    Press({VK_CONTROL, 'V'});
    EXPECT_EQ(memo->Lines(), (std::vector<Text>{u"oben", u"untenzwei dreieins"}));
    // The middle button pastes at the caret, wherever it is pressed.
    SetClipboard(L"!");
    Select(Memo(), 0, 0);
    MovePointerTo(ScreenPointOf(6));
    Mouse(MOUSEEVENTF_MIDDLEDOWN);
    EXPECT_EQ(memo->Lines(), (std::vector<Text>{u"!oben", u"untenzwei dreieins"}));

    for (const std::optional<std::wstring>& held :
         {std::optional<std::wstring>(), std::optional<std::wstring>(L"")}) {
        SetClipboard(held);
        SetWindowTextW(Memo(), L"Protokoll");
        Select(Memo(), 0, 4);
        Press({VK_CONTROL, 'V'});
        Press({VK_SHIFT, VK_INSERT});
        SendMessageW(Memo(), WM_PASTE, 0, 0);
        Mouse(MOUSEEVENTF_MIDDLEDOWN);
        EXPECT_EQ(WindowText(Memo()), u"Protokoll");
        EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(0, 4)));
    }
    // Nothing selected: copying leaves the clipboard as it was.
    SetClipboard(L"vorher");
    Select(Memo(), 1, 1);
    Press({VK_CONTROL, 'C'});
    Press({VK_CONTROL, 'X'});
    EXPECT_EQ(ClipboardText(), std::optional<std::wstring>(L"vorher"));
    EXPECT_EQ(WindowText(Memo()), u"Protokoll");
}

// A click places the caret on the line it falls on, a double click selects
// the word, a drag selects over lines, Shift with a click extends; the wheel
// and the scroll bar scroll, and a drag below the memo scrolls as it
// selects.
TEST_F(Win32Memo, mouseSelectsAndScrolls) {
    SetWindowTextW(Memo(), L"ab cd\r\nef gh\r\nij kl");
    MovePointerTo(ScreenPointOf(8));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(8, 8)));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(7, 9)));
    WaitOutDoubleClick();

    MovePointerTo(ScreenPointOf(1));
    MouseAlone(MOUSEEVENTF_LEFTDOWN);
    MovePointerTo(ScreenPointOf(17));
    MouseAlone(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(1, 17)));
    EXPECT_EQ(GetCapture(), nullptr);

    WaitOutDoubleClick();
    MovePointerTo(ScreenPointOf(3));
    Mouse(MOUSEEVENTF_LEFTDOWN);
    MovePointerTo(ScreenPointOf(10));
    ShiftClick();
    EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(3, 10)));

    std::wstring text;
    for (int i = 0; i < 60; ++i) {
        text += (i ? L"\r\n" : L"") + std::to_wstring(i) + L" ist aus!";
    }
    SetWindowTextW(Memo(), text.c_str());
    const auto top = [&] { return SendMessageW(Memo(), EM_GETFIRSTVISIBLELINE, 0, 0); };
    MovePointerTo(ScreenPointOf(0));
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    SendInput(1, &wheel, sizeof wheel);
    Settle();
    UINT perNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    EXPECT_EQ(top(), static_cast<LRESULT>(perNotch));
    wheel.mi.mouseData = WHEEL_DELTA;
    SendInput(1, &wheel, sizeof wheel);
    Settle();
    EXPECT_EQ(top(), 0);

    // The scroll bar's lower arrow, then the bar below its thumb.
    RECT outer{};
    GetWindowRect(Memo(), &outer);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    MovePointerTo({outer.right - bar / 2, outer.bottom - bar / 2});
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(WaitFor([&] { return top() >= 1; }));
    MovePointerTo({outer.right - bar / 2, outer.bottom - bar - bar / 2});
    const LRESULT before = top();
    Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(WaitFor([&] { return top() > before + 1; }));
    Settle();

    // A drag held below the memo scrolls on and selects as it goes.
    SendMessageW(Memo(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(top(), 0);
    MovePointerTo(ScreenPointOf(2));
    MouseAlone(MOUSEEVENTF_LEFTDOWN);
    MovePointerTo({(outer.left + outer.right) / 2, outer.bottom + 20});
    EXPECT_TRUE(WaitFor([&] { return top() > 3; }));
    MouseAlone(MOUSEEVENTF_LEFTUP);
    const auto [start, end] = Selection(Memo());
    EXPECT_EQ(start, 2u);
    EXPECT_GT(SendMessageW(Memo(), EM_LINEFROMCHAR, end, 0), top());
    EXPECT_EQ(WindowText(Memo()), FromWide(text));
}

// Right-click shows the edit menu in German, each entry enabled as it can
// act; its choice acts on the memo.
TEST_F(Win32Memo, contextMenuHasTheStandardEntries) {
    SetWindowTextW(Memo(), L"eins\r\nzwei");
    Select(Memo(), 0, 4);
    SetClipboard(L"drei");
    EXPECT_EQ(ChooseSelectAllFromMenuAt(ScreenPointOf(7)), kEditMenuWithSelection);
    EXPECT_EQ(Selection(Memo()), (std::pair<DWORD, DWORD>(0, 10)));
    EXPECT_EQ(WindowText(Memo()), u"eins\r\nzwei");
}

// A line of 32,730 and one of a million characters without a blank: set,
// pasted by keys and by the middle button, moved through, typed into,
// selected, copied, scrolled and added to. Every character stays, the lines
// hold what fits, and the window answers a ping from another thread about
// as soon as with a short text.
TEST_F(Win32Memo, aLongLineWithoutBlanksKeepsTheWindowAnswering) {
    const auto run = [&](const std::wstring& text) {
        AnswerWatch watch(Memo());
        SetWindowTextW(Memo(), text.c_str());
        UpdateWindow(Memo());
        EXPECT_EQ(WindowText(Memo()), FromWide(text));
        SetClipboard(text);
        ::SetFocus(Memo());
        Press({VK_CONTROL, 'A'});
        Press({VK_CONTROL, 'V'});
        RECT bounds{};
        GetWindowRect(Memo(), &bounds);
        MovePointerTo({(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2});
        Mouse(MOUSEEVENTF_MIDDLEDOWN);
        EXPECT_EQ(GetWindowTextLengthW(Memo()), static_cast<int>(2 * text.size()));
        Press({VK_CONTROL, VK_HOME});
        Press({VK_RIGHT});
        Press({'1'});
        Press({VK_DOWN});
        Press({VK_END});
        Press({VK_NEXT});
        Press({VK_CONTROL, VK_END});
        Press({VK_PRIOR});
        Press({VK_CONTROL, VK_END});
        memo->Append(u"Nummer 4 ist der Gewinner");
        const std::wstring expected =
            text.substr(0, 1) + L"1" + text.substr(1) + text + L"\r\nNummer 4 ist der Gewinner";
        Press({VK_CONTROL, 'A'});
        Press({VK_CONTROL, 'C'});
        EXPECT_EQ(ClipboardText().value_or(L"").size(), expected.size());
        EXPECT_TRUE(ClipboardText() == expected);
        MovePointerTo(ScreenPointOf(3));
        Mouse(MOUSEEVENTF_LEFTDOWN);
        Press({VK_BACK});
        Press({VK_CONTROL, 'Z'});
        EXPECT_TRUE(WindowText(Memo()) == FromWide(expected));
        UpdateWindow(Memo());
        return watch.Stop();
    };
    const Milliseconds shortText = run(L"7777");
    const Milliseconds pasted = run(std::wstring(32730, L'7'));
    // Wrapped at a character: each line but the last holds as many.
    const std::vector<LRESULT> starts = LineStarts(Memo());
    ASSERT_GT(starts.size(), 100u);
    EXPECT_EQ(starts[2] - starts[1], starts[3] - starts[2]);
    const Milliseconds million = run(std::wstring(1000000, L'7'));
    std::printf("slowest answer: %lld ms with 4 characters, %lld ms with 32730, %lld ms with a "
                "million\n",
                static_cast<long long>(shortText.count()), static_cast<long long>(pasted.count()),
                static_cast<long long>(million.count()));
    // A wide margin for a busy machine; Windows' own edit took minutes.
    const Milliseconds allowed = 20 * shortText + Milliseconds(500);
    EXPECT_LE(pasted, allowed);
    EXPECT_LE(million, allowed);
}

} // namespace
