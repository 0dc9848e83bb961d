#pragma once
// What the platform's contract needs from outside the interface: input as the
// window system delivers it, what a control shows on screen, the open message
// box, and the window system's own requests (a close, a part to paint again).
// Each backend's host implements these once (tests/platform/qt/,
// tests/platform/win32/); the contract's cases use nothing else of a backend.

#include "platform/control.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace contract {

// The keys the contract presses, whatever the backend calls them.
enum class Key { Up, Down, PageUp, PageDown, Home, End, Return, Tab, Space, Backspace };

// What a backend cannot do as the contract asks, for a reason of its window
// system; a case that needs it is skipped there, saying why.
enum class Capability {
    // A message box shows a NUL character and what follows it.
    BoxTextWithNul,
    // An exception may unwind through the toolkit's frames of a click to the
    // backend's last resort.
    ThrowThroughAClick,
    // A form may be wider than the screen.
    FormWiderThanTheScreen,
};
bool Can(Capability capability);
// The one line a skipped case gives as its reason.
const char* WhyNot(Capability capability);

// The backend's name, for messages.
const char* Backend();

// Shows the form as the program does and waits until it is on screen with
// the keyboard focus (a failure of the case when it does not get there).
void Show(platform::Form& form);
// Whether a control (a form included) is visible on screen.
bool Visible(const platform::Control& control);
// The area a form is centred on, and the form's outer frame there, in
// screen coordinates.
platform::Rect ScreenArea();
platform::Rect OuterFrame(const platform::Form& form);
// The window system asks the form to close (its close button), as a queued
// request that the loop delivers.
void RequestClose(platform::Form& form);

// Handles the events that are already queued, paints still due included.
void HandlePending();
// Handles events until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// A press and release of the left button at a point of the control (its own
// coordinates), through the window system's input; what it causes is handled
// before the call returns.
void Click(const platform::Control& control, platform::Point at);
// The same in the middle of the control, delivered only once the loop runs.
void ClickLater(const platform::Control& control);
// A key pressed and released where the keyboard focus is (with Shift held
// when asked), and characters typed there; handled before the call returns.
void Press(Key key, bool shift = false);
void Type(std::u16string_view text);
// Whether the control holds the keyboard focus (a part of it, for a
// control made of several windows).
bool HasFocus(const platform::Control& control);
// The character a spin edit takes as the decimal point in this locale.
char16_t DecimalPoint();

// The pixels a control shows on screen, 0x00RRGGBB, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
};
Pixels Capture(const platform::Control& control);
// The average character width of the control's font, as the backend counts a
// dialog unit's four quarters.
double AverageCharWidth(const platform::Control& control);

// The window system asks for a part of a paint box to be painted again (as
// when it is uncovered), and the paint is carried out before the call returns.
void RepaintPart(const platform::Control& paintBox, const platform::Rect& part);

// A message box as seen while it is up.
struct SeenBox {
    platform::Text caption;
    platform::Text text;
    // The buttons' captions without their mnemonic marks.
    std::vector<platform::Text> buttons;
    bool stopSymbol = false;
};

// While it lives, reads every message box of the program as it comes up and
// answers it with its first button, so that the code under test goes on.
class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    const std::vector<SeenBox>& Seen() const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace contract
