/*
 * Runs the message loop on behalf of the tests, presses the real mouse, copies window pixels and
 * answers message boxes. Waiting pumps messages in short rounds, so timers, paints and posted
 * clicks take effect while a test waits. The three captures differ only in the device context and
 * origin they pass to one shared copy routine. The box watcher works from a thread timer and finds
 * its object through a global pointer, so one watcher may live at a time.
 */
#include "backend_support.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

// The condition is tested before the clock, so one that already holds returns true without
// handling a message. A condition that is never true turns the call into a pause that still pumps
// messages.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        HandlePending();
        // Sleeps until a message arrives, but at most 10 ms, so a condition that no message
        // announces is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// A pause of the application paints at most once a frame; a test looks at
// the screen at once, so whatever is still invalid is painted too.
void HandlePending() {
    platform::Application::Instance()->ProcessMessages();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            // Without RDW_INVALIDATE this paints just the areas already marked invalid.
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
}

void PressMouseOn(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // The button events carry no position and act where the pointer is, so it has to move first.
    SetCursorPos((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

namespace {

// What a device context shows of a window, width by height from a point of
// it (its corner unless told).
Pixels CaptureFrom(HWND window, HDC screen, int width, int height, POINT from = {}) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    // A negative height stores the top row first, the order Pixels::At indexes by.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, from.x, from.y, SRCCOPY);
    // GDI may batch drawing calls; the copy must be finished before the bits are read directly.
    GdiFlush();
    const auto* rgb = static_cast<const std::uint32_t*>(bits);
    pixels.rgb.assign(rgb, rgb + static_cast<std::size_t>(pixels.width) *
                                     static_cast<std::size_t>(pixels.height));
    for (std::uint32_t& pixel : pixels.rgb) {
        // The top byte of a 32-bit BI_RGB pixel carries no colour, so it is cleared to let equal
        // colours compare equal.
        pixel &= 0xFFFFFFu;
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    // The caller obtains the device context and this function gives it back.
    ReleaseDC(window, screen);
    return pixels;
}

} // namespace

Pixels Capture(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return CaptureFrom(window, GetDC(window), client.right, client.bottom);
}

Pixels CaptureWithBorder(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return CaptureFrom(window, GetWindowDC(window), bounds.right - bounds.left,
                       bounds.bottom - bounds.top);
}

Pixels CaptureAsShown(HWND control) {
    HWND top = GetAncestor(control, GA_ROOT);
    RECT bounds{};
    GetWindowRect(control, &bounds);
    // Two points convert the whole rectangle: a control at screen (310, 240) under a client origin
    // of (300, 200) is copied from (10, 40).
    MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&bounds), 2);
    return CaptureFrom(top, GetDC(top), bounds.right - bounds.left, bounds.bottom - bounds.top,
                       {bounds.left, bounds.top});
}

namespace {

// A timer callback gets no object of its own, so Tick finds the watcher here.
BoxWatcher* g_watcher = nullptr;

platform::Text ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return platform::native::FromWide(name);
}

} // namespace

// A thread timer: the box's own modal loop dispatches it too.
BoxWatcher::BoxWatcher(std::function<void(HWND)> whileUp) : m_whileUp(std::move(whileUp)) {
    g_watcher = this;
    m_timer = SetTimer(nullptr, 0, 20, Tick);
}

BoxWatcher::~BoxWatcher() {
    KillTimer(nullptr, m_timer);
    g_watcher = nullptr;
}

void CALLBACK BoxWatcher::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_watcher) {
        g_watcher->Look();
    }
}

void BoxWatcher::Look() {
    std::vector<HWND> boxes;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (IsWindowVisible(window) && ClassOf(window) == u"#32770") {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    for (HWND box : boxes) {
        if (std::find(m_answered.begin(), m_answered.end(), box) != m_answered.end()) {
            continue;
        }
        // Noted before the callback runs: if that pumps messages, Tick re-enters Look, which must
        // skip this box.
        m_answered.push_back(box);
        SeenBox seen;
        seen.caption = platform::native::WindowText(box);
        seen.owner = GetWindow(box, GW_OWNER);
        seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
        HWND child = nullptr;
        HWND ok = nullptr;
        // Each search starts after the previous child, and null starts at the first.
        while ((child = FindWindowExW(box, child, nullptr, nullptr)) != nullptr) {
            const platform::Text kind = ClassOf(child);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (kind == u"Button") {
                seen.buttons.push_back(platform::native::WindowText(child));
                ok = child;
            } else if (kind == u"Static" && (style & SS_TYPEMASK) == SS_ICON) {
                const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                // System icons are shared, so comparing handles is enough.
                seen.stopSymbol = icon && icon == LoadIconW(nullptr, IDI_HAND);
            } else if (kind == u"Static") {
                const platform::Text text = platform::native::WindowText(child);
                if (!text.empty()) {
                    seen.text = text;
                }
            }
        }
        m_seen.push_back(seen);
        if (m_whileUp) {
            m_whileUp(box);
        }
        if (ok) {
            // Posted, so the box closes from its own loop after Look has returned.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ok), BN_CLICKED),
                         reinterpret_cast<LPARAM>(ok));
        }
    }
}
