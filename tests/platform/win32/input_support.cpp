/*
 * Drives windows with real system input and reads back what came of it. The key and mouse helpers
 * queue events with SendInput and then settle, so a caller can check the result on its next line.
 * The menu helper adds a timer, which goes on running inside the menu's own loop. AnswerWatch
 * instead pings from a second thread while the test goes on.
 */
#include "input_support.h"

#include "backend_support.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using Milliseconds = std::chrono::milliseconds;

void Settle() {
    WaitFor(
        [] {
            HandlePending();
            // The high word tells what is queued now, the low word only what came since the last
            // call. Timers and paints are not asked for, so neither can hold this up.
            return (HIWORD(GetQueueStatus(QS_ALLINPUT)) &
                    (QS_KEY | QS_MOUSEBUTTON | QS_MOUSEMOVE | QS_POSTMESSAGE)) == 0;
        },
        5000);
    HandlePending();
}

void Press(std::initializer_list<WORD> chord) {
    // Naming the vector type picks the other overload; the bare chord would call this one again.
    Press(std::vector<WORD>(chord));
}

void Press(const std::vector<WORD>& chord) {
    std::vector<INPUT> inputs;
    for (const WORD key : chord) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    // One call keeps other input from falling between the events: {VK_CONTROL, 'C'} goes out as
    // Ctrl down, C down, C up, Ctrl up.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

void Mouse(DWORD press) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = press;
    // MOUSEEVENTF_LEFTDOWN, 0x0002, becomes MOUSEEVENTF_LEFTUP, 0x0004; press must be a single
    // button-down flag.
    inputs[1].mi.dwFlags = press << 1; // the matching release
    SendInput(2, inputs, sizeof(INPUT));
    Settle();
}

void MouseAlone(DWORD pressOrRelease) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = pressOrRelease;
    SendInput(1, &input, sizeof input);
    Settle();
}

void ShiftClick() {
    INPUT shift[2] = {};
    shift[0].type = shift[1].type = INPUT_KEYBOARD;
    shift[0].ki.wVk = shift[1].ki.wVk = VK_SHIFT;
    shift[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &shift[0], sizeof(INPUT));
    // Mouse settles before it returns, so the click is handled while Shift is still down.
    Mouse(MOUSEEVENTF_LEFTDOWN);
    SendInput(1, &shift[1], sizeof(INPUT));
    Settle();
}

void WaitOutDoubleClick() {
    // The condition never holds, so the whole time is used up: 600 ms for a double-click time of
    // 500.
    WaitFor([] { return false; }, static_cast<int>(GetDoubleClickTime()) + 100);
}

std::pair<DWORD, DWORD> Selection(HWND window) {
    DWORD start = 0;
    DWORD end = 0;
    // The return value has only 16 bits for each position, too few beyond 65,535 characters; the
    // pointers take full ones.
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return {start, end};
}

void Select(HWND window, int anchor, int caret) {
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(anchor), caret);
}

void ExpectKeys(HWND window, const std::vector<KeyCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const KeyCase& c = cases[i];
        SetWindowTextW(window, c.text);
        Select(window, c.anchor, c.caret);
        for (const auto& chord : c.chords) {
            Press(chord);
        }
        EXPECT_EQ(platform::native::WindowText(window), platform::native::FromWide(c.after))
            << "case " << i;
        EXPECT_EQ(Selection(window), (std::pair<DWORD, DWORD>(c.start, c.end))) << "case " << i;
    }
}

const std::vector<std::pair<std::wstring, bool>> kEditMenuWithSelection = {
    {L"&Rückgängig", false},
    {L"", false},
    {L"&Ausschneiden", true},
    {L"&Kopieren", true},
    {L"&Einfügen", true},
    {L"&Löschen", true},
    {L"", false},
    {L"Alles &markieren", true}};

std::vector<std::pair<std::wstring, bool>> ChooseSelectAllFromMenuAt(POINT point) {
    // Read from a timer: the menu's loop runs inside the right click.
    static std::vector<std::pair<std::wstring, bool>> seen;
    // Entries left from an earlier call would make the timer return without choosing anything.
    seen.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND popup = FindWindowW(L"#32768", nullptr);
        // Once the list is filled, later ticks do nothing, so M is sent only once.
        if (!popup || !IsWindowVisible(popup) || !seen.empty()) {
            return;
        }
        auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            seen.emplace_back(text,
                              (state & MF_SEPARATOR) == 0 && !(state & (MF_GRAYED | MF_DISABLED)));
        }
        INPUT key[2] = {};
        key[0].type = key[1].type = INPUT_KEYBOARD;
        key[0].ki.wVk = key[1].ki.wVk = 'M';
        key[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, key, sizeof(INPUT));
    });
    MovePointerTo(point);
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    WaitFor([] { return !seen.empty() && !FindWindowW(L"#32768", nullptr); });
    KillTimer(nullptr, timer);
    Settle();
    return seen;
}

std::optional<std::wstring> ClipboardText() {
    std::optional<std::wstring> text;
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The block stays the clipboard's: its text is copied before closing, and it is not freed.
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void SetClipboard(const std::optional<std::wstring>& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // An empty string still stores its NUL and reads back as empty text; nullopt leaves no text at
    // all.
    if (text) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text->size() + 1) * sizeof(wchar_t));
        auto* chars = static_cast<wchar_t*>(GlobalLock(memory));
        text->copy(chars, text->size());
        chars[text->size()] = L'\0';
        GlobalUnlock(memory);
        // Once this succeeds the system owns the block, so it is not freed here.
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

void MovePointerTo(POINT point) {
    SetCursorPos(point.x, point.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
    Settle();
}

// The thread starts at once and uses the atomics, so m_thread must stay declared after them. Stop
// has to run before the object is destroyed, as a joinable std::thread ends the program.
AnswerWatch::AnswerWatch(HWND window)
    : m_thread([this, window] {
          while (!m_stop) {
              const auto sent = std::chrono::steady_clock::now();
              DWORD_PTR result = 0;
              SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
              const auto waited =
                  std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - sent);
              m_slowest = std::max(m_slowest.load(), waited.count());
              Sleep(5);
          }
          m_done = true;
      }) {}

Milliseconds AnswerWatch::Stop() {
    m_stop = true;
    // Joining at once would block a window of this thread from answering the last ping, which can
    // wait 60 seconds; the limit here is twice that.
    WaitFor([this] { return m_done.load(); }, 120000);
    m_thread.join();
    return Milliseconds(m_slowest.load());
}
