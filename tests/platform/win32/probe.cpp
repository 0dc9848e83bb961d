// The contract's probe on Win32 under wine: real input through SendInput,
// the pixels a window shows, message boxes read from inside their modal
// loop; built on what the backend's own tests share (backend_support.h).

#include "contract/probe.h"

#include "backend_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace contract {

namespace {

HWND HwndOf(const platform::Control& control) {
    return static_cast<HWND>(control.Native());
}

// Handles input and what it posts until nothing of it is left queued.
void Settle() {
    ::WaitFor([] {
        ::HandlePending();
        // The high word tells which kinds of message are queued now; the low word tells only what
        // was added since the last look at the queue, so input already reported would be missed
        // there. Timers and paints are not in the mask, so a repeating timer cannot keep the wait
        // going.
        return (HIWORD(GetQueueStatus(QS_ALLINPUT)) &
                (QS_KEY | QS_MOUSEBUTTON | QS_MOUSEMOVE | QS_POSTMESSAGE)) == 0;
    });
    ::HandlePending();
}

WORD VirtualKey(Key key) {
    switch (key) {
    case Key::Up:
        return VK_UP;
    case Key::Down:
        return VK_DOWN;
    case Key::PageUp:
        return VK_PRIOR;
    case Key::PageDown:
        return VK_NEXT;
    case Key::Home:
        return VK_HOME;
    case Key::End:
        return VK_END;
    case Key::Return:
        return VK_RETURN;
    case Key::Tab:
        return VK_TAB;
    case Key::Space:
        return VK_SPACE;
    case Key::Backspace:
        return VK_BACK;
    }
    return 0;
}

// Serves both ways of sending a key: a virtual key with unit 0, or a UTF-16 unit with key 0, which
// KEYEVENTF_UNICODE requires. Without KEYEVENTF_KEYUP in the flags the input is a press.
INPUT KeyInput(WORD key, WORD unit, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = unit;
    input.ki.dwFlags = flags;
    return input;
}

} // namespace

bool Can(Capability capability) {
    switch (capability) {
    case Capability::BoxTextWithNul:
    case Capability::FormWiderThanTheScreen:
        return false;
    case Capability::ThrowThroughAClick:
        return true;
    }
    return true;
}

// Answers for the same cases as Can(): a capability denied there needs its reason here, so the two
// switches change together.
const char* WhyNot(Capability capability) {
    switch (capability) {
    case Capability::BoxTextWithNul:
        return "MessageBoxW takes a NUL-terminated string: its text ends at the first NUL";
    case Capability::FormWiderThanTheScreen:
        return "Windows keeps a window within its maximum tracking size, the screen and its border";
    case Capability::ThrowThroughAClick:
        break;
    }
    return "";
}

const char* Backend() {
    return "Win32";
}

void Show(platform::Form& form) {
    form.ShowCentred();
    HWND window = HwndOf(form);
    // Visible is not enough: injected keys go to the window with the keyboard focus, so Press and
    // Type need the form active first.
    if (!::WaitFor([window] { return IsWindowVisible(window) && GetActiveWindow() == window; })) {
        ADD_FAILURE() << "the form did not become active";
    }
    // Settle does not wait for paints, so the first one is forced here.
    UpdateWindow(window);
    Settle();
}

bool Visible(const platform::Control& control) {
    return IsWindowVisible(HwndOf(control));
}

platform::Rect ScreenArea() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // The work area leaves out the taskbar. Its right and bottom edges are exclusive, so top 0 and
    // bottom 1040 give a height of 1040.
    const RECT& work = monitor.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

platform::Rect OuterFrame(const platform::Form& form) {
    RECT outer{};
    GetWindowRect(HwndOf(form), &outer);
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void RequestClose(platform::Form& form) {
    // Posted, not sent: the call returns before the form handles the close, even if its handler
    // opens a modal box.
    PostMessageW(HwndOf(form), WM_CLOSE, 0, 0);
}

void HandlePending() {
    ::HandlePending();
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    return ::WaitFor(condition, timeoutMs);
}

void Click(const platform::Control& control, platform::Point at) {
    POINT point{at.x, at.y};
    ClientToScreen(HwndOf(control), &point);
    // The button inputs below carry no position and land wherever the cursor is, so it has to move
    // first, in screen coordinates.
    SetCursorPos(point.x, point.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    Settle();
}

void ClickLater(const platform::Control& control) {
    PressMouseOn(HwndOf(control));
}

// Shift goes down first and up last, around both events of the key: Tab with shift sends Shift
// down, Tab down, Tab up, Shift up. Without the last one Shift would stay held for later input.
void Press(Key key, bool shift) {
    std::vector<INPUT> inputs;
    if (shift) {
        inputs.push_back(KeyInput(VK_SHIFT, 0, 0));
    }
    inputs.push_back(KeyInput(VirtualKey(key), 0, 0));
    inputs.push_back(KeyInput(VirtualKey(key), 0, KEYEVENTF_KEYUP));
    if (shift) {
        inputs.push_back(KeyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

void Type(std::u16string_view text) {
    std::vector<INPUT> inputs;
    // Goes by UTF-16 unit, not by character: a surrogate pair becomes two presses and two
    // releases, four inputs in order.
    for (const char16_t unit : text) {
        inputs.push_back(KeyInput(0, unit, KEYEVENTF_UNICODE));
        inputs.push_back(KeyInput(0, unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Settle();
}

bool HasFocus(const platform::Control& control) {
    HWND window = HwndOf(control);
    HWND focus = GetFocus();
    // A control can hold the focus through a child window, as a spin edit does through its inner
    // field. The null check keeps a missing focus from matching a null window.
    return focus && (focus == window || IsChild(window, focus));
}

char16_t DecimalPoint() {
    wchar_t point[4] = {};
    // The count returned includes the terminating NUL; 0 means failure and leads to the point
    // below.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point, 4) > 0) {
        return static_cast<char16_t>(point[0]);
    }
    return u'.';
}

Pixels Capture(const platform::Control& control) {
    const ::Pixels shot = ::Capture(HwndOf(control));
    return {shot.width, shot.height, shot.rgb};
}

// Windows' own average: of the widths of A-Z and a-z, rounded.
double AverageCharWidth(const platform::Control& control) {
    HWND window = HwndOf(control);
    HDC context = GetDC(window);
    // A context from GetDC starts with the system font, so the control's own font has to be
    // selected before measuring.
    HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE letters{};
    GetTextExtentPoint32W(context, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
    SelectObject(context, old);
    ReleaseDC(window, context);
    // Whole-number arithmetic: 52 letters over 26 give twice the average, and adding 1 before
    // halving rounds it. A width of 400 gives 15, then 16 / 2 = 8.
    return (letters.cx / 26 + 1) / 2;
}

// Wine sends no paint when a covered part is uncovered (it keeps a copy of
// its own), as Windows does: the uncover is stood in for by invalidating.
void RepaintPart(const platform::Control& paintBox, const platform::Rect& part) {
    const RECT rect{part.left, part.top, part.Right(), part.Bottom()};
    // FALSE asks for no background erase, so the part shows what the paint itself draws.
    InvalidateRect(HwndOf(paintBox), &rect, FALSE);
    UpdateWindow(HwndOf(paintBox)); // paints at once, inside the call
}

namespace {

// Works on its own copy, so the watcher's captions keep their ampersands: "&Yes" comes back as
// "Yes".
std::vector<platform::Text> WithoutMnemonics(std::vector<platform::Text> captions) {
    for (platform::Text& caption : captions) {
        std::erase(caption, u'&');
    }
    return captions;
}

} // namespace

class BoxWatcher::Impl {
public:
    ::BoxWatcher watcher;
    // The boxes converted so far, in the watcher's order; its size marks where Seen() goes on.
    std::vector<SeenBox> seen;
};

BoxWatcher::BoxWatcher() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here because the unique_ptr can delete Impl only where the type is complete.
BoxWatcher::~BoxWatcher() = default;

const std::vector<SeenBox>& BoxWatcher::Seen() const {
    const std::vector<::SeenBox>& boxes = m_impl->watcher.Seen();
    // Converts only what is new since the last call: with two copied and three seen, just index 2.
    // A box already copied is not read again. The returned reference is to this same vector, so a
    // later call can add to it and move its elements.
    for (std::size_t i = m_impl->seen.size(); i < boxes.size(); ++i) {
        m_impl->seen.push_back({boxes[i].caption, boxes[i].text, WithoutMnemonics(boxes[i].buttons),
                                boxes[i].stopSymbol});
    }
    return m_impl->seen;
}

} // namespace contract
