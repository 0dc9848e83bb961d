// The application object's error box on Win32: MessageBoxW owned by the
// form, modal, the text it is given, and a long message on the screen. What
// every backend promises alike is in the contract (tests/platform/contract/).

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/error_box_text.h"
#include "platform/form.h"
#include "platform/user_error.h"
#include "platform/win32/error_box.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

platform::Application& App() {
    return *platform::Application::Instance();
}

class Win32Application : public testing::Test {
protected:
    void TearDown() override { App().ResetTerminated(); }
};

// A shown form with one button at (10, 10).
struct ButtonForm {
    ButtonForm() {
        button->SetBounds({10, 10, 100, 25});
        form.ShowCentred();
        EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(platform::native::HwndOf(form)); }));
        HandlePending();
    }
    void Click() { PostMessageW(platform::native::HwndOf(*button), BM_CLICK, 0, 0); }
    platform::Form form{u"Probe", {300, 100}};
    platform::Button* button = form.Create<platform::Button>(form, u"Rechnen");
};

// Owned by the main window, which takes no input while it is up.
TEST_F(Win32Application, errorBoxIsOwnedByTheFormWhichTakesNoInputWhileItIsUp) {
    ButtonForm shown;
    shown.button->OnClick([] {
        platform::Guard([] { throw platform::UserError(u"'abc' ist kein gültiger Integerwert"); });
    });
    BoxWatcher boxes;
    shown.Click();
    ASSERT_TRUE(WaitFor([&] { return !boxes.Seen().empty(); }));
    const SeenBox& box = boxes.Seen().front();
    EXPECT_EQ(box.owner, platform::native::HwndOf(shown.form));
    EXPECT_FALSE(box.ownerEnabled);
    // Answered, the window takes input again.
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(platform::native::HwndOf(shown.form)); }));
}

// While the box is up, a press on the window's button is refused.
TEST_F(Win32Application, errorBoxIsModal) {
    ButtonForm shown;
    int clicks = 0;
    shown.button->OnClick([&] {
        ++clicks;
        if (clicks == 1) {
            App().ShowException(u"Fehler");
        }
    });
    // A real press of the mouse on the button while the box is up; the box
    // is answered only after the press had its chance to arrive.
    BoxWatcher boxes([&](HWND) {
        PressMouseOn(platform::native::HwndOf(*shown.button));
        WaitFor([] { return false; }, 300);
    });
    shown.Click();
    ASSERT_TRUE(WaitFor([&] { return boxes.Seen().size() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(platform::native::HwndOf(shown.form)); }));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(clicks, 1);
    // Afterwards the same press arrives.
    PressMouseOn(platform::native::HwndOf(*shown.button));
    EXPECT_TRUE(WaitFor([&] { return clicks == 2; }));
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

// A message that fits reaches Windows' box as it is, so the box looks as it
// always did.
TEST_F(Win32Application, errorBoxShowsAShortMessageAsItIs) {
    platform::Text words;
    for (int i = 0; i < 30; ++i) {
        words += u"Viele Wörter ";
    }
    const platform::Text messages[] = {
        u"'abc' ist kein gültiger Integerwert.", u"Interner Fehler.",
        u"'" + platform::Text(40, u'7') + u"' ist kein gültiger Integerwert.", words, u"a\nb\r\nc"};
    HMONITOR monitor = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    for (const platform::Text& message : messages) {
        EXPECT_EQ(platform::native::ErrorBoxShownText(message, monitor), message);
    }
}

// What Ctrl+C copies from an error box with this text, as Windows copies its
// own boxes.
platform::Text Copied(const platform::Text& text) {
    const platform::Text dashes = u"---------------------------\r\n";
    return dashes + kTitle + u"\r\n" + dashes + text + u"\r\n" + dashes + u"OK   \r\n" + dashes;
}

platform::Text ClipboardText() {
    platform::Text text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
                text = platform::native::FromWide(units);
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    return text;
}

// Watches for the error box from inside its modal loop: reads where it and
// its button are, presses Ctrl+C on the keyboard, and answers it once the
// clipboard has changed (or after a while).
class CopyingWatcher {
public:
    CopyingWatcher() {
        t_watcher = this;
        m_timer = SetTimer(nullptr, 0, 20, Tick);
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    ~CopyingWatcher() {
        KillTimer(nullptr, m_timer);
        t_watcher = nullptr;
    }
    HWND box = nullptr;
    RECT frame{};
    RECT button{};
    RECT workArea{};
    platform::Text copied;
    ULONGLONG seenAt = 0;
    bool answered = false;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (t_watcher) {
            t_watcher->Look();
        }
    }
    void Look() {
        if (answered) {
            return;
        }
        if (!box) {
            box = FindWindowW(L"#32770", L"Rundreim-Problem");
            if (!box || !IsWindowVisible(box)) {
                box = nullptr;
                return;
            }
            seenAt = GetTickCount64();
            GetWindowRect(box, &frame);
            HWND ok = FindWindowExW(box, nullptr, L"Button", nullptr);
            GetWindowRect(ok, &button);
            MONITORINFO info{};
            info.cbSize = sizeof info;
            GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &info);
            workArea = info.rcWork;
            SetForegroundWindow(box);
            INPUT keys[4] = {};
            for (INPUT& key : keys) {
                key.type = INPUT_KEYBOARD;
            }
            keys[0].ki.wVk = VK_CONTROL;
            keys[1].ki.wVk = 'C';
            keys[2].ki.wVk = 'C';
            keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
            keys[3].ki.wVk = VK_CONTROL;
            keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(4, keys, sizeof(INPUT));
            return;
        }
        copied = ClipboardText();
        if (!copied.empty() || GetTickCount64() - seenAt > 5000) {
            answered = true;
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    static inline CopyingWatcher* t_watcher = nullptr;
    UINT_PTR m_timer = 0;
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// However long the message, the box lies within the work area with its
// button in view, Ctrl+C copies the whole message, and the box comes up
// about as soon as for a short one.
TEST_F(Win32Application, errorBoxAboutALongTextFitsAndCopiesItWhole) {
    ButtonForm shown;
    const auto show = [&](const platform::Text& message, CopyingWatcher& watcher) {
        const ULONGLONG start = GetTickCount64();
        App().ShowException(message);
        EXPECT_TRUE(watcher.answered);
        return watcher.seenAt - start;
    };
    ULONGLONG baseline = 0;
    {
        CopyingWatcher watcher;
        baseline = show(u"'abc' ist kein gültiger Integerwert", watcher);
        EXPECT_EQ(watcher.copied, Copied(u"'abc' ist kein gültiger Integerwert."));
    }
    platform::Text words;
    for (int i = 0; i < 333333; ++i) {
        words += u"77 ";
    }
    const struct {
        const char* what;
        platform::Text field;
    } cases[] = {
        {"30000 digits", platform::Text(30000, u'7')},
        {"a million digits", platform::Text(1000000, u'7')},
        {"a million characters in words", words},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Text message = u"'" + c.field + u"' ist kein gültiger Integerwert";
        CopyingWatcher watcher;
        const ULONGLONG after = show(message, watcher);
        EXPECT_TRUE(Inside(watcher.frame, watcher.workArea))
            << watcher.frame.left << "," << watcher.frame.top << " to " << watcher.frame.right
            << "," << watcher.frame.bottom;
        EXPECT_TRUE(Inside(watcher.button, watcher.frame));
        EXPECT_EQ(watcher.copied, Copied(message + u"."));
        // A wide margin for a busy machine.
        EXPECT_LT(after, 10 * std::max<ULONGLONG>(baseline, 200)) << "short: " << baseline;
        std::cout << c.what << ": box after " << after << " ms (short message: " << baseline
                  << " ms), " << watcher.frame.right - watcher.frame.left << "x"
                  << watcher.frame.bottom - watcher.frame.top << "\n";
    }
}

} // namespace
