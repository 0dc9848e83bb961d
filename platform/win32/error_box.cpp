#include "platform/win32/error_box.h"

#include "platform/error_box_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace platform::native {
namespace {

RECT WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info)) {
        return info.rcWork;
    }
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// What one box being shown needs its hooks to know.
struct Showing {
    HHOOK filter = nullptr;
    HHOOK creation = nullptr;
    std::wstring copy;
    RECT workArea{};
    bool placed = false;
};
// The box is modal on this thread: one at a time, and the hooks are this
// thread's.
thread_local Showing* t_showing = nullptr;

bool PutOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    bool done = false;
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            EmptyClipboard();
            done = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!done) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    return done;
}

// Ctrl+C (and Ctrl+Insert) in the box: the whole message, not the part
// shown. The box's modal loop passes each message through this hook first.
LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code >= 0 && t_showing && message && message->message == WM_KEYDOWN &&
        (message->wParam == 'C' || message->wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
        if (PutOnClipboard(GetAncestor(message->hwnd, GA_ROOT), t_showing->copy)) {
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// As the box becomes active it is moved, should it stick out of the work
// area, so that its caption and its button are in view.
LRESULT CALLBACK Creation(int code, WPARAM wParam, LPARAM lParam) {
    wchar_t kind[16] = {};
    if (code == HCBT_ACTIVATE && t_showing && !t_showing->placed &&
        GetClassNameW(reinterpret_cast<HWND>(wParam), kind, 16) &&
        std::wstring_view(kind) == L"#32770") {
        t_showing->placed = true;
        const auto box = reinterpret_cast<HWND>(wParam);
        const RECT& area = t_showing->workArea;
        RECT frame{};
        if (GetWindowRect(box, &frame)) {
            const LONG width = frame.right - frame.left;
            const LONG height = frame.bottom - frame.top;
            const LONG left = std::max(area.left, std::min(frame.left, area.right - width));
            const LONG top = std::max(area.top, std::min(frame.top, area.bottom - height));
            if (left != frame.left || top != frame.top) {
                SetWindowPos(box, nullptr, left, top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

Text ErrorBoxShownText(const Text& text, HMONITOR monitor) {
    const RECT area = WorkArea(monitor);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ before = SelectObject(dc, font);
    TEXTMETRICW textMetrics{};
    GetTextMetricsW(dc, &textMetrics);

    std::unordered_map<char32_t, int> widths;
    const CharWidth width = [&](char32_t c) {
        auto known = widths.find(c);
        if (known == widths.end()) {
            wchar_t units[2] = {static_cast<wchar_t>(c), 0};
            int length = 1;
            if (c > 0xFFFF) {
                units[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
                units[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
                length = 2;
            }
            SIZE size{};
            GetTextExtentPoint32W(dc, units, length, &size);
            known = widths.emplace(c, static_cast<int>(size.cx)).first;
        }
        return known->second;
    };
    // Narrower than the box itself wraps (wine's at about 50 average
    // characters), so that it keeps the lines as they are; at most half the
    // work area wide.
    const int areaWidth = static_cast<int>(area.right - area.left);
    const int areaHeight = static_cast<int>(area.bottom - area.top);
    const int lineHeight = std::max(1, static_cast<int>(textMetrics.tmHeight));
    const int maxWidth =
        std::min(48 * std::max(1, static_cast<int>(textMetrics.tmAveCharWidth)), areaWidth / 2);
    // The caption, the frame, the button and the margins around the text.
    const int aroundText =
        GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFIXEDFRAME) + 10 * lineHeight;
    const int maxLines = (areaHeight - aroundText) / lineHeight;
    const BoxText laidOut = LayOutBoxText(text, maxWidth, maxLines, width);

    SelectObject(dc, before);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return laidOut.fitsAsItIs ? text : laidOut.shown;
}

void ShowErrorBox(HWND owner, const Text& caption, const Text& text, UINT style) {
    HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    Showing showing;
    showing.copy = ToWide(BoxCopyText(caption, text, u"OK", u"\r\n"));
    showing.workArea = WorkArea(monitor);
    Showing* outer = t_showing;
    t_showing = &showing;
    const DWORD thread = GetCurrentThreadId();
    showing.filter = SetWindowsHookExW(WH_MSGFILTER, Filter, nullptr, thread);
    showing.creation = SetWindowsHookExW(WH_CBT, Creation, nullptr, thread);
    const std::wstring shown = ToWide(ErrorBoxShownText(text, monitor));
    const std::wstring title = ToWide(caption);
    MessageBoxW(owner, shown.c_str(), title.c_str(), MB_OK | MB_ICONSTOP | style);
    if (showing.filter) {
        UnhookWindowsHookEx(showing.filter);
    }
    if (showing.creation) {
        UnhookWindowsHookEx(showing.creation);
    }
    t_showing = outer;
}

} // namespace platform::native
