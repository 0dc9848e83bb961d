// What a pause of a calculation costs the Windows program, piece by piece,
// in microseconds a call, on a visible window (under wine on a display:
// tests/platform/win32/run_under_wine.sh build/windows/bench/pause_cost.exe):
// - the pause's look at the queue, PeekMessage on an empty queue: a round
//   trip to the window server under wine, which no pause can skip;
// - a window-property look-up, another round trip, for comparison;
// - a line added to a list box whose redraw is off, as a calculation adds
//   its lines between two pauses.
// Under wine a round trip costs far more when the server runs on another
// core than the program; `taskset -c 0` in front of the command shows it on
// one core (after `wineserver -k`, so that the server starts there too).

#include <chrono>
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

template <typename Call> double MicrosecondsPerCall(int calls, Call call) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        call(i);
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

void HandlePending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

} // namespace

int main() {
    HWND window = CreateWindowW(L"STATIC", L"pause_cost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                400, 400, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowW(L"LISTBOX", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS |
                                  LBS_NOINTEGRALHEIGHT,
                              10, 10, 300, 300, window, nullptr, nullptr, nullptr);
    for (int i = 0; i < 20; ++i) { // shown and settled
        HandlePending();
        Sleep(5);
    }
    constexpr int kCalls = 2000;
    constexpr int kLines = 20000;
    MSG message;
    const double peek =
        MicrosecondsPerCall(kCalls, [&](int) { PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); });
    const double property =
        MicrosecondsPerCall(kCalls, [&](int) { GetPropW(window, L"pause_cost"); });
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    const double line = MicrosecondsPerCall(kLines, [&](int i) {
        const std::wstring text = std::to_wstring(i + 1) + L".Aus\tNummer " + std::to_wstring(i);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    });
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    std::printf("PeekMessage, empty queue   %8.2f us\n", peek);
    std::printf("GetProp                    %8.2f us\n", property);
    std::printf("LB_ADDSTRING, redraw off   %8.2f us\n", line);
    std::printf("per 100 lines and a pause  %8.2f us\n", 100 * line + peek);
    DestroyWindow(window);
    return 0;
}
