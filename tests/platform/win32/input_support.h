#pragma once
// What the tests of the backend's own edit controls share: real keys and
// mouse presses through the window system's input, the EDIT selection
// messages, the clipboard, and a watch on how soon a window answers.

#include "platform/win32/native.h"

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Handles input and what it posts until nothing of it is left queued.
void Settle();
// Keys pressed together through the window system's input, released in the
// opposite order.
void Press(std::initializer_list<WORD> chord);
void Press(const std::vector<WORD>& chord);
// A press and release of a mouse button where the pointer is.
void Mouse(DWORD press);
// A button only pressed, or only released, as a drag begins and ends.
void MouseAlone(DWORD pressOrRelease);
// A press and release of the left button with Shift held.
void ShiftClick();
// Lets the double-click time pass, so that the next click is a first one.
void WaitOutDoubleClick();
// The pointer moved to a point of the screen, as the window system moves it.
void MovePointerTo(POINT point);

std::pair<DWORD, DWORD> Selection(HWND window);
void Select(HWND window, int anchor, int caret);

// Keys in a focused edit control: from a text and a selection (anchor,
// caret), the chords pressed give a text and a selection (start, end).
struct KeyCase {
    const wchar_t* text;
    int anchor;
    int caret;
    std::vector<std::vector<WORD>> chords;
    const wchar_t* after;
    DWORD start;
    DWORD end;
};
void ExpectKeys(HWND window, const std::vector<KeyCase>& cases);

// Right-clicks at a point of the screen, reads the menu that opens, each
// entry as its text and whether it can be chosen (a separator cannot), and
// chooses "Alles markieren" by its underlined letter.
std::vector<std::pair<std::wstring, bool>> ChooseSelectAllFromMenuAt(POINT point);
// Windows' menu of an edit with text selected, nothing to undo and text on
// the clipboard.
extern const std::vector<std::pair<std::wstring, bool>> kEditMenuWithSelection;

// What the clipboard holds as text; nothing when it holds none.
std::optional<std::wstring> ClipboardText();
// Puts text on the clipboard, or empties it.
void SetClipboard(const std::optional<std::wstring>& text);

// Sends WM_NULL to a window from another thread every few milliseconds, as
// a window manager pings, and keeps the longest wait for an answer.
class AnswerWatch {
public:
    explicit AnswerWatch(HWND window);
    // The longest wait, once the watch has ended.
    std::chrono::milliseconds Stop();

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::atomic<long long> m_slowest{0};
    std::thread m_thread;
};
