// The application object and the form on Qt, driven through the platform's
// interface: the default error display, centring, and the deferred close.

#include "gui_support.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/user_error.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

platform::Application& App() {
    return *platform::Application::Instance();
}

// Every case starts and ends with a running application: a close request
// left over would end the next case's loop before it began.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override { App().ResetTerminated(); }
    void TearDown() override { App().ResetTerminated(); }
};

using DefaultErrorDisplay = ApplicationTest;
using Centring = ApplicationTest;
using Close = ApplicationTest;

// A form with one button, as the window makes its own.
struct ProbeForm {
    explicit ProbeForm(platform::Size size = {300, 100}) : form(u"Probe", size) {}
    platform::Button* AddButton(const platform::Text& caption, int left) {
        platform::Button* button = form.Create<platform::Button>(form, caption);
        button->SetBounds({left, 10, 100, 25});
        return button;
    }
    void Show() {
        form.ShowCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(&form)));
    }
    platform::Form form;
};

// An exception from a button's handler, bound as the window binds its own,
// shows one error box through the real event path, and the program goes on.
TEST_F(DefaultErrorDisplay, showsOneBoxAndGoesOn) {
    ProbeForm probe;
    platform::Button* failing = probe.AddButton(u"Fehler", 10);
    platform::Button* working = probe.AddButton(u"Gut", 120);
    int worked = 0;
    failing->OnClick(
        [] { platform::Guard([] { throw platform::UserError(u"Etwas ging schief"); }); });
    working->OnClick([&] { ++worked; });
    probe.Show();

    BoxWatcher boxes;
    QTest::mouseClick(Widget(failing), Qt::LeftButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    const SeenBox& box = boxes.Seen().front();
    EXPECT_EQ(box.title, "Rundreim-Problem");
    EXPECT_EQ(box.text, "Etwas ging schief.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    ASSERT_EQ(box.buttons.size(), 1);
    EXPECT_EQ(QString(box.buttons.front()).remove(QLatin1Char('&')), "OK");

    QTest::mouseClick(Widget(working), Qt::LeftButton);
    EXPECT_EQ(worked, 1);
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST_F(Centring, showRunsTheShowHandlerFirstThenCentres) {
    bool visibleInHandler = true;
    ProbeForm probe({1103, 722});
    probe.form.OnShow([&] { visibleInHandler = Widget(&probe.form)->isVisible(); });
    probe.Show();
    EXPECT_FALSE(visibleInHandler);
    // The offscreen screen (800 x 800) is narrower than the window.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = Widget(&probe.form)->frameGeometry();
    const platform::Point expected =
        platform::CentredPosition({screen.left(), screen.top(), screen.width(), screen.height()},
                                  {frame.width(), frame.height()});
    EXPECT_EQ(frame.topLeft(), QPoint(expected.x, expected.y));
    EXPECT_EQ(frame.left(), 0);
}

// A close request while a handler lets events be handled only marks the
// program as terminating; the loop ends once the handler has returned.
TEST_F(Close, isDeferredWhileAHandlerPauses) {
    ProbeForm probe;
    platform::Button* button = probe.AddButton(u"Rechnen", 10);
    bool terminatingButVisible = false;
    bool handlerReturned = false;
    QWidget* form = Widget(&probe.form);
    button->OnClick([&] {
        QTimer::singleShot(0, form, [form] { form->close(); });
        const QDeadlineTimer patience(5000);
        while (!App().Terminated() && !patience.hasExpired()) {
            App().ProcessMessages();
        }
        terminatingButVisible = App().Terminated() && form->isVisible();
        handlerReturned = true;
    });
    probe.Show();
    QTimer::singleShot(0, Widget(button), [button] { Widget(button)->click(); });
    App().Run();
    EXPECT_TRUE(terminatingButVisible);
    EXPECT_TRUE(handlerReturned);
}

// After a close request the program keeps working until the handler has
// returned: a box opened then stays up until it is answered.
TEST_F(Close, leavesBoxesWorkingUntilTheHandlerReturns) {
    ProbeForm probe;
    platform::Button* button = probe.AddButton(u"Rechnen", 10);
    QWidget* form = Widget(&probe.form);
    button->OnClick([&] {
        QTimer::singleShot(0, form, [form] { form->close(); });
        const QDeadlineTimer patience(5000);
        while (!App().Terminated() && !patience.hasExpired()) {
            App().ProcessMessages();
        }
        App().ShowException(u"Fehler nach dem Schließen");
    });
    probe.Show();
    BoxWatcher boxes;
    QTimer::singleShot(0, Widget(button), [button] { Widget(button)->click(); });
    App().Run();
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().front().text, "Fehler nach dem Schließen.");
}

// A user error shows its own message; any other fault shows in German as an
// internal error, whether the handler guards itself or Qt's loop catches it.
// Throws from its handling of a user event.
class Throwing : public QObject {
public:
    explicit Throwing(std::function<void()> thrower) : m_thrower(std::move(thrower)) {}
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            m_thrower();
            return true;
        }
        return QObject::event(event);
    }

private:
    std::function<void()> m_thrower;
};

TEST_F(DefaultErrorDisplay, userErrorsSayWhatInternalFaultsDoNot) {
    const std::function<void()> throwers[] = {
        [] { throw platform::UserError(u"'x' ist kein gültiger Integerwert"); },
        [] { throw std::invalid_argument("step must be positive"); },
        [] { throw 42; },
    };
    const char* shown[] = {"'x' ist kein gültiger Integerwert.", "Interner Fehler.",
                           "Interner Fehler."};
    for (int i = 0; i < 3; ++i) {
        for (const bool guarded : {true, false}) {
            SCOPED_TRACE(testing::Message() << "case " << i << (guarded ? " guarded" : ""));
            BoxWatcher boxes;
            QTimer::singleShot(0, [&] {
                if (guarded) {
                    platform::Guard(throwers[i]);
                } else {
                    // Unguarded, the event's own dispatch catches it; the
                    // event lives on the stack, so unwinding loses nothing.
                    Throwing target(throwers[i]);
                    QEvent event(QEvent::User);
                    QCoreApplication::sendEvent(&target, &event);
                }
            });
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }));
            EXPECT_EQ(boxes.Seen().front().text, QString::fromUtf8(shown[i]));
        }
    }
}

// Markup in a message is shown as the characters it is made of, and a
// message reaches the box whole: NUL characters and all.
TEST_F(DefaultErrorDisplay, showsTheMessageAsItIs) {
    const platform::Text withNul(u"a\0b", 3);
    const struct {
        platform::Text message;
        QString shown;
    } cases[] = {
        {u"<b>7</b>", QStringLiteral("<b>7</b>.")},
        {withNul, QString::fromUtf16(u"a\0b.", 4)},
        {platform::Text(100001, u'7'), QString(100001, u'7') + u'.'},
    };
    for (const auto& c : cases) {
        BoxWatcher boxes;
        QTimer::singleShot(0, [&] { App().ShowException(c.message); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen().front().text, c.shown);
        EXPECT_EQ(boxes.Seen().front().format, Qt::PlainText);
    }
}

TEST_F(Close, endsTheLoopAtOnceWhenIdle) {
    ProbeForm probe;
    probe.Show();
    QWidget* form = Widget(&probe.form);
    ASSERT_FALSE(App().Terminated());
    QTimer::singleShot(0, form, [form] { form->close(); });
    App().Run();
    EXPECT_TRUE(App().Terminated());
}

} // namespace
