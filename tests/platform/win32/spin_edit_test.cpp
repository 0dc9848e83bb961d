// The spin edit's arrow buttons on Win32: presses, releases and held-button
// timing. Its rules through keys, typing and focus changes are in the
// contract (tests/platform/contract/).

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/spin_edit.h"
#include "platform/win32/spin_edit.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

using platform::Text;

class Win32SpinEdit : public testing::Test {
protected:
    Win32SpinEdit() {
        form.SetFont({u"DejaVu Sans", 12});
        spin->SetBounds({10, 10, 57, 23});
        spin->SetRange(1, 50);
        spin->SetValue(41);
        other->SetBounds({10, 50, 60, 22});
        form.ShowCentred();
        EXPECT_TRUE(WaitFor([&] { return GetActiveWindow() == platform::native::HwndOf(form); }));
        spin->SetFocus();
        HandlePending();
    }
    // Where an arrow lies on screen: +1 up, -1 down.
    POINT Arrow(int arrow) const {
        HWND window = platform::native::HwndOf(*spin);
        RECT client{};
        GetClientRect(window, &client);
        POINT at{client.right - platform::native::SpinEditWindow::kArrowWidth / 2,
                 arrow > 0 ? client.bottom / 4 : client.bottom * 3 / 4};
        ClientToScreen(window, &at);
        return at;
    }
    static void Mouse(DWORD flags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        SendInput(1, &input, sizeof input);
    }

    platform::Form form{u"Probe", {200, 100}};
    platform::SpinEdit* spin = form.Create<platform::SpinEdit>(form);
    platform::Edit* other = form.Create<platform::Edit>(form, u"");
};

// Held down, an arrow steps on release, and repeats after 400 ms and then
// every 100 ms; never before the first delay.
TEST_F(Win32SpinEdit, arrowsStepOnReleaseAndRepeatWhileHeld) {
    using Clock = std::chrono::steady_clock;
    spin->SetValue(10);
    const POINT up = Arrow(1);
    SetCursorPos(up.x, up.y);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    const Clock::time_point pressed = Clock::now();
    std::vector<std::pair<int, Text>> changes; // ms after the press, text
    Text last = spin->GetText();
    WaitFor(
        [&] {
            if (spin->GetText() != last) {
                last = spin->GetText();
                changes.emplace_back(
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         Clock::now() - pressed)
                                         .count()),
                    last);
            }
            return Clock::now() - pressed > std::chrono::milliseconds(760);
        },
        2000);
    Mouse(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return spin->GetText() != last; }));
    // The press itself changed nothing; 400, 500, 600 and 700 ms repeated.
    ASSERT_EQ(changes.size(), 4u) << changes.size();
    EXPECT_GE(changes[0].first, 400);
    EXPECT_EQ(changes[0].second, u"11");
    EXPECT_EQ(changes[3].second, u"14");
    EXPECT_GE(changes[3].first, 700);
    EXPECT_EQ(spin->GetText(), u"15"); // and the release
}

// A release away from the held arrow, or over the other one, does not step.
TEST_F(Win32SpinEdit, releaseElsewhereDoesNotStep) {
    spin->SetValue(10);
    const POINT up = Arrow(1);
    const POINT down = Arrow(-1);
    SetCursorPos(up.x, up.y);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    HandlePending();
    SetCursorPos(down.x, down.y);
    Mouse(MOUSEEVENTF_MOVE);
    Mouse(MOUSEEVENTF_LEFTUP);
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(spin->GetText(), u"10");
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
