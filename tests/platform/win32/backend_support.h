#pragma once
// What the tests of the Win32 backend share: one application object, waiting
// on a condition while messages are handled, the pixels a window shows, and
// a watcher that reads every message box from inside its modal loop.

#include "platform/application.h"
#include "platform/text.h"
#include "platform/win32/native.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Handles messages until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
// Handles the messages that are already queued.
void HandlePending();

// A real press and release of the left button in the middle of a window,
// through the window system's input.
void PressMouseOn(HWND window);

// The pixels a window shows on screen, 0x00RRGGBB, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};
Pixels Capture(HWND window);
// The whole window as shown, its border included.
Pixels CaptureWithBorder(HWND window);
// A control as its top-level window shows it, frame and scroll bar included:
// the top-level window holds what its children painted.
Pixels CaptureAsShown(HWND control);

// A message box as seen from inside its modal loop.
struct SeenBox {
    platform::Text caption;
    platform::Text text;
    std::vector<platform::Text> buttons;
    bool stopSymbol = false;
    HWND owner = nullptr;
    bool ownerEnabled = true;
    bool ownerTookAPress = false;
};

// Watches for message boxes of this thread while it lives: each one is read,
// then answered with OK. A test may act while the box is up (`whileUp`).
class BoxWatcher {
public:
    explicit BoxWatcher(std::function<void(HWND box)> whileUp = {});
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    const std::vector<SeenBox>& Seen() const { return m_seen; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    UINT_PTR m_timer = 0;
    std::function<void(HWND)> m_whileUp;
    std::vector<SeenBox> m_seen;
    std::vector<HWND> m_answered;
};

// The title the application gives its boxes in these tests.
inline const platform::Text kTitle = u"Rundreim-Problem";
