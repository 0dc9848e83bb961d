// The application object and the form as every backend keeps them: the
// default error display, the deferred close, and showing a form centred.

#include "contract/probe.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/paint_box.h"
#include "platform/user_error.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using platform::Text;

platform::Application& App() {
    return *platform::Application::Instance();
}

// Every case starts and ends with a running application: a close request
// left over would end the next case's loop before it began.
class Application : public testing::Test {
protected:
    void SetUp() override { App().ResetTerminated(); }
    void TearDown() override { App().ResetTerminated(); }
};

using ErrorBox = Application;
using Close = Application;
using Centring = Application;

// A form with two buttons, as the window makes its own.
struct ButtonForm {
    ButtonForm() {
        first->SetBounds({10, 10, 100, 25});
        second->SetBounds({120, 10, 100, 25});
    }
    platform::Form form{u"Probe", {300, 100}};
    platform::Button* first = form.Create<platform::Button>(form, u"Rechnen");
    platform::Button* second = form.Create<platform::Button>(form, u"Gut");
};

void ClickMiddle(const platform::Control& control) {
    contract::Click(control, {control.Width() / 2, control.Height() / 2});
}

// An exception from a button's handler, bound as the window binds its own,
// shows one box with the title, the stop symbol and one OK button; the
// program goes on with the next click.
TEST_F(ErrorBox, hasTheTitleTheStopSymbolAndOneOkButtonAndTheProgramGoesOn) {
    ButtonForm shown;
    int worked = 0;
    shown.first->OnClick([] {
        platform::Guard([] { throw platform::UserError(u"'abc' ist kein gültiger Integerwert"); });
    });
    shown.second->OnClick([&] { ++worked; });
    contract::Show(shown.form);

    contract::BoxWatcher boxes;
    ClickMiddle(*shown.first);
    ASSERT_TRUE(contract::WaitFor([&] { return !boxes.Seen().empty(); }));
    const contract::SeenBox box = boxes.Seen().front();
    EXPECT_EQ(box.caption, u"Rundreim-Problem");
    EXPECT_EQ(box.text, u"'abc' ist kein gültiger Integerwert.");
    EXPECT_TRUE(box.stopSymbol);
    EXPECT_EQ(box.buttons, std::vector<Text>{u"OK"});

    ClickMiddle(*shown.second);
    EXPECT_TRUE(contract::WaitFor([&] { return worked == 1; }));
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

// A user error says its own message; any other fault shows in German as an
// internal error, whether the handler guards itself or the backend's last
// resort around every handler catches it.
struct Thrower {
    const char* what;
    std::function<void()> thrower;
    Text shown;
};

const Thrower kThrowers[] = {
    {"user error", [] { throw platform::UserError(u"'x' ist kein gültiger Integerwert"); },
     u"'x' ist kein gültiger Integerwert."},
    {"standard exception", [] { throw std::invalid_argument("step must be positive"); },
     u"Interner Fehler."},
    {"anything else", [] { throw 42; }, u"Interner Fehler."},
};

// Each fault from a button's click handler, guarded or not: one box, and the
// program goes on with the next click.
void ExpectEachShownFromAClick(bool guarded) {
    for (const Thrower& c : kThrowers) {
        SCOPED_TRACE(c.what);
        ButtonForm shown;
        int clicks = 0;
        shown.first->OnClick([&] {
            if (clicks++ > 0) {
                return;
            }
            if (guarded) {
                platform::Guard(c.thrower);
            } else {
                c.thrower();
            }
        });
        contract::Show(shown.form);
        contract::BoxWatcher boxes;
        ClickMiddle(*shown.first);
        ASSERT_TRUE(contract::WaitFor([&] { return !boxes.Seen().empty(); }));
        EXPECT_EQ(boxes.Seen().front().text, c.shown);
        ClickMiddle(*shown.first);
        EXPECT_TRUE(contract::WaitFor([&] { return clicks == 2; }));
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
}

TEST_F(ErrorBox, userErrorsSayWhatInternalFaultsDoNotFromAGuardedHandler) {
    ExpectEachShownFromAClick(true);
}

TEST_F(ErrorBox, userErrorsSayWhatInternalFaultsDoNotFromAnUnguardedClick) {
    if (!contract::Can(contract::Capability::ThrowThroughAClick)) {
        GTEST_SKIP() << contract::WhyNot(contract::Capability::ThrowThroughAClick);
    }
    ExpectEachShownFromAClick(false);
}

// The same from a paint handler, which nothing guards: one box, and the next
// paint runs.
TEST_F(ErrorBox, userErrorsSayWhatInternalFaultsDoNotFromAnUnguardedPaint) {
    for (const Thrower& c : kThrowers) {
        SCOPED_TRACE(c.what);
        platform::Form form(u"Probe", {200, 100});
        auto* box = form.Create<platform::PaintBox>(form);
        box->SetBounds({0, 0, 200, 100});
        int paints = 0;
        box->OnPaint([&] {
            if (paints++ == 0) {
                c.thrower();
            }
        });
        contract::BoxWatcher boxes;
        form.ShowCentred();
        ASSERT_TRUE(contract::WaitFor([&] { return !boxes.Seen().empty(); }));
        EXPECT_EQ(boxes.Seen().front().text, c.shown);
        contract::RepaintPart(*box, {0, 0, 200, 100});
        EXPECT_GE(paints, 2);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
}

// Text reaches the box whole: markup and mnemonic marks stay characters, and
// a text too long for the screen shows its start and its end.
TEST_F(ErrorBox, showsTheMessageAsItIs) {
    const struct {
        const char* what;
        Text message;
        Text shown;
        bool whole;
    } cases[] = {
        {"markup", u"<b>7</b>", u"<b>7</b>.", true},
        {"a mnemonic mark", u"&Datei", u"&Datei.", true},
        {"100001 digits", Text(100001, u'7'), Text(100001, u'7') + u".", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        contract::BoxWatcher boxes;
        App().ShowException(c.message);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const Text& shown = boxes.Seen().front().text;
        if (c.whole) {
            EXPECT_EQ(shown, c.shown);
        } else {
            EXPECT_EQ(shown.substr(0, 10), Text(10, u'7'));
            EXPECT_EQ(shown.substr(shown.size() - 5), u"7777.");
            EXPECT_EQ(std::count(shown.begin(), shown.end(), u'\u2026'), 1);
            EXPECT_LT(shown.size(), c.shown.size());
        }
    }
}

// A message reaches the box whole, NUL characters and all.
TEST_F(ErrorBox, showsANulCharacterAndWhatFollowsIt) {
    if (!contract::Can(contract::Capability::BoxTextWithNul)) {
        GTEST_SKIP() << contract::WhyNot(contract::Capability::BoxTextWithNul);
    }
    contract::BoxWatcher boxes;
    App().ShowException(Text(u"a\0b", 3));
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().front().text, Text(u"a\0b.", 4));
}

// A close request while a handler lets events be handled only marks the
// program as terminating: the form stays on screen and keeps working, a box
// opened then included, and the loop ends once the handler has returned.
TEST_F(Close, isDeferredWhileAHandlerPausesAndBoxesStillWork) {
    ButtonForm shown;
    bool terminatingButVisible = false;
    bool handlerReturned = false;
    shown.first->OnClick([&] {
        contract::RequestClose(shown.form);
        contract::WaitFor([] {
            App().ProcessMessages();
            return App().Terminated();
        });
        terminatingButVisible = App().Terminated() && contract::Visible(shown.form);
        App().ShowException(u"Fehler nach dem Schließen");
        handlerReturned = true;
    });
    contract::Show(shown.form);
    contract::BoxWatcher boxes;
    contract::ClickLater(*shown.first);
    App().Run();
    EXPECT_TRUE(terminatingButVisible);
    EXPECT_TRUE(handlerReturned);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().front().text, u"Fehler nach dem Schließen.");
    EXPECT_TRUE(contract::Visible(shown.form));
}

TEST_F(Close, endsTheLoopAtOnceWhenIdle) {
    ButtonForm shown;
    contract::Show(shown.form);
    ASSERT_FALSE(App().Terminated());
    contract::RequestClose(shown.form);
    App().Run();
    EXPECT_TRUE(App().Terminated());
    // Closed, the form is left on screen until it is destroyed.
    EXPECT_TRUE(contract::Visible(shown.form));
}

// The show handler runs before the form is visible; then the outer frame
// stands in the middle of the screen.
TEST_F(Centring, showRunsTheShowHandlerFirstThenCentres) {
    const platform::Rect area = contract::ScreenArea();
    platform::Form form(u"Probe", {400, 300});
    bool visibleInHandler = true;
    form.OnShow([&] { visibleInHandler = contract::Visible(form); });
    contract::Show(form);
    EXPECT_FALSE(visibleInHandler);
    EXPECT_EQ(form.ClientRect(), (platform::Rect{0, 0, 400, 300}));
    const platform::Rect frame = contract::OuterFrame(form);
    const int left = frame.left - area.left;
    const int right = area.Right() - frame.Right();
    const int above = frame.top - area.top;
    const int below = area.Bottom() - frame.Bottom();
    // An odd remainder leaves the extra pixel on the right or below.
    EXPECT_GT(left, 0);
    EXPECT_TRUE(left == right || left + 1 == right) << left << " and " << right;
    EXPECT_GT(above, 0);
    EXPECT_TRUE(above == below || above + 1 == below) << above << " and " << below;
}

// A form wider than the screen keeps its size and stands at the screen's
// left edge, never beyond it.
TEST_F(Centring, aFormWiderThanTheScreenStandsAtItsLeftEdge) {
    if (!contract::Can(contract::Capability::FormWiderThanTheScreen)) {
        GTEST_SKIP() << contract::WhyNot(contract::Capability::FormWiderThanTheScreen);
    }
    const platform::Rect area = contract::ScreenArea();
    platform::Form form(u"Probe", {area.width + 60, 300});
    contract::Show(form);
    EXPECT_EQ(form.ClientRect(), (platform::Rect{0, 0, area.width + 60, 300}));
    const platform::Rect frame = contract::OuterFrame(form);
    EXPECT_EQ(frame.left, area.left);
    const int above = frame.top - area.top;
    const int below = area.Bottom() - frame.Bottom();
    EXPECT_TRUE(above == below || above + 1 == below) << above << " and " << below;
}

} // namespace
