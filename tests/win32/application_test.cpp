// The application object on Win32: the default error box, the guard around
// handlers, the last resort in every window procedure, and the deferred close.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/user_error.h"

#include <functional>
#include <gtest/gtest.h>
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

// Text reaches the box whole: markup stays characters, long text stays long.
TEST_F(Win32Application, errorBoxShowsTheMessageAsItIs) {
    const platform::Text messages[] = {u"<b>7</b>", u"&Datei", platform::Text(100001, u'x')};
    for (const platform::Text& message : messages) {
        BoxWatcher boxes;
        App().ShowException(message);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen().front().text, platform::ErrorText(message));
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
