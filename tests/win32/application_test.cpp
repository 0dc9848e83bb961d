// The application object on Win32: the default error box, the guard around
// handlers, the last resort in every window procedure, and the deferred close.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/error_box_text.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/user_error.h"
#include "platform/win32/error_box.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>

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

TEST_F(Win32Application, errorBoxHasTheTitleTheStopSymbolAndOneOkButton) {
    ButtonForm shown;
    shown.button->OnClick([] {
        platform::Guard([] { throw platform::UserError(u"'abc' ist kein gültiger Integerwert"); });
    });
    BoxWatcher boxes;
    shown.Click();
    ASSERT_TRUE(WaitFor([&] { return !boxes.Seen().empty(); }));
    const SeenBox& box = boxes.Seen().front();
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.text, u"'abc' ist kein gültiger Integerwert.");
    EXPECT_TRUE(box.stopSymbol);
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons.front(), u"OK");
    // Owned by the main window, which takes no input while it is up.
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

// Text reaches the box whole: markup stays characters; a text too long for
// the screen shows its start and its end.
TEST_F(Win32Application, errorBoxShowsTheMessageAsItIs) {
    const platform::Text messages[] = {u"<b>7</b>", u"&Datei", platform::Text(100001, u'x')};
    for (const platform::Text& message : messages) {
        BoxWatcher boxes;
        App().ShowException(message);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const platform::Text whole = platform::ErrorText(message);
        const platform::Text& shown = boxes.Seen().front().text;
        if (message.size() < 1000) {
            EXPECT_EQ(shown, whole);
        } else {
            EXPECT_EQ(shown.substr(0, 10), whole.substr(0, 10));
            EXPECT_EQ(shown.substr(shown.size() - 10), whole.substr(whole.size() - 10));
            EXPECT_EQ(std::count(shown.begin(), shown.end(), platform::kElision), 1);
        }
    }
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
        EXPECT_EQ(watcher.copied, Copied(platform::ErrorText(message)));
        // A wide margin for a busy machine.
        EXPECT_LT(after, 10 * std::max<ULONGLONG>(baseline, 200)) << "short: " << baseline;
        std::cout << c.what << ": box after " << after << " ms (short message: " << baseline
                  << " ms), " << watcher.frame.right - watcher.frame.left << "x"
                  << watcher.frame.bottom - watcher.frame.top << "\n";
    }
}

// A user error says its own message; any other fault shows as an internal
// error, guarded by the handler or caught by the window procedure.
TEST_F(Win32Application, userErrorsSayWhatInternalFaultsDoNot) {
    const std::function<void()> throwers[] = {
        [] { throw platform::UserError(u"'x' ist kein gültiger Integerwert"); },
        [] { throw std::invalid_argument("step must be positive"); },
        [] { throw 42; },
    };
    const platform::Text shown[] = {u"'x' ist kein gültiger Integerwert.", u"Interner Fehler.",
                                    u"Interner Fehler."};
    for (int i = 0; i < 3; ++i) {
        for (const bool guarded : {true, false}) {
            SCOPED_TRACE(testing::Message() << "case " << i << (guarded ? " guarded" : ""));
            ButtonForm form;
            int after = 0;
            form.button->OnClick([&, guarded] {
                if (after++ > 0) {
                    return;
                }
                if (guarded) {
                    platform::Guard(throwers[i]);
                } else {
                    throwers[i]();
                }
            });
            BoxWatcher boxes;
            form.Click();
            ASSERT_TRUE(WaitFor([&] { return !boxes.Seen().empty(); }));
            EXPECT_EQ(boxes.Seen().front().text, shown[i]);
            // The program goes on with the next message.
            form.Click();
            EXPECT_TRUE(WaitFor([&] { return after == 2; }));
            EXPECT_EQ(boxes.Seen().size(), 1u);
        }
    }
}

// A paint handler that throws still ends its paint: the window is validated,
// so no endless stream of paints follows, and the box shows once.
TEST_F(Win32Application, aFailingPaintEndsItsPaint) {
    platform::Form form(u"Probe", {300, 200});
    auto* box = form.Create<platform::PaintBox>(form);
    box->SetBounds({0, 0, 300, 200});
    int paints = 0;
    box->OnPaint([&] {
        ++paints;
        throw std::runtime_error("paint failed");
    });
    BoxWatcher boxes;
    form.ShowCentred();
    ASSERT_TRUE(WaitFor([&] { return !boxes.Seen().empty(); }));
    EXPECT_EQ(boxes.Seen().front().text, u"Interner Fehler.");
    HandlePending();
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(platform::native::HwndOf(*box), &pending, FALSE));
    EXPECT_EQ(paints, 1);
}

// A close request while a handler pauses only marks the program as
// terminating; the window stays and keeps working, a box opened then
// included, and the loop ends once the handler has returned.
TEST_F(Win32Application, closeIsDeferredWhileAHandlerPausesAndBoxesStillWork) {
    ButtonForm shown;
    HWND form = platform::native::HwndOf(shown.form);
    bool terminatingButVisible = false;
    bool handlerReturned = false;
    shown.button->OnClick([&] {
        PostMessageW(form, WM_CLOSE, 0, 0);
        WaitFor([] { return App().Terminated(); });
        terminatingButVisible = App().Terminated() && IsWindowVisible(form);
        App().ShowException(u"Fehler nach dem Schließen");
        handlerReturned = true;
    });
    BoxWatcher boxes;
    shown.Click();
    App().Run();
    EXPECT_TRUE(terminatingButVisible);
    EXPECT_TRUE(handlerReturned);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().front().text, u"Fehler nach dem Schließen.");
    EXPECT_TRUE(IsWindow(form));
}

TEST_F(Win32Application, closeEndsTheLoopAtOnceWhenIdle) {
    ButtonForm shown;
    PostMessageW(platform::native::HwndOf(shown.form), WM_CLOSE, 0, 0);
    App().Run();
    EXPECT_TRUE(App().Terminated());
    EXPECT_TRUE(IsWindowVisible(platform::native::HwndOf(shown.form)));
}

TEST_F(Win32Application, showRunsTheShowHandlerFirstThenCentres) {
    platform::Form form(u"Probe", {400, 300});
    bool visibleInHandler = true;
    form.OnShow([&] { visibleInHandler = IsWindowVisible(platform::native::HwndOf(form)); });
    form.ShowCentred();
    EXPECT_FALSE(visibleInHandler);
    EXPECT_EQ(form.ClientRect(), (platform::Rect{0, 0, 400, 300}));
    RECT outer{};
    GetWindowRect(platform::native::HwndOf(form), &outer);
    const platform::Point expected = platform::CentredPosition(
        {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
        {outer.right - outer.left, outer.bottom - outer.top});
    EXPECT_EQ(outer.left, expected.x);
    EXPECT_EQ(outer.top, expected.y);
}

} // namespace
