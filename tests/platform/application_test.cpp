#include "gui_support.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

platform::native::Application& App() {
    return *platform::native::Application::Instance();
}

TEST(ErrorText, addsAFullStopAfterLettersAndDigits) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"abc", "abc."},
        {"Fehler 42", "Fehler 42."},
        {"Schluss!", "Schluss!"},
        {"Ende.", "Ende."},
        {"(Klammer)", "(Klammer)"},
        {"Pfad/", "Pfad/."},
        {"", ""},
        {"'abc' ist kein gültiger Integerwert", "'abc' ist kein gültiger Integerwert."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::native::ErrorText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

// An exception from a button's handler, bound as the window binds its own,
// shows one error box through the real event path, and the program goes on.
TEST(DefaultErrorDisplay, showsOneBoxAndGoesOn) {
    platform::native::Form form(QStringLiteral("Probe"), QSize(300, 100));
    platform::native::Button failing(&form, QStringLiteral("Fehler"));
    failing.setGeometry(10, 10, 100, 25);
    platform::native::Button working(&form, QStringLiteral("Gut"));
    working.setGeometry(120, 10, 100, 25);
    int worked = 0;
    QObject::connect(&failing, &QPushButton::clicked, [] {
        platform::native::Guard([] { throw platform::native::UserError(QStringLiteral("Etwas ging schief")); });
    });
    QObject::connect(&working, &QPushButton::clicked, [&] { ++worked; });
    form.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    BoxWatcher boxes;
    QTest::mouseClick(&failing, Qt::LeftButton);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    const SeenBox& box = boxes.Seen().front();
    EXPECT_EQ(box.title, TFrundreim::Title());
    EXPECT_EQ(box.text, "Etwas ging schief.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    ASSERT_EQ(box.buttons.size(), 1);
    EXPECT_EQ(QString(box.buttons.front()).remove(QLatin1Char('&')), "OK");

    QTest::mouseClick(&working, Qt::LeftButton);
    EXPECT_EQ(worked, 1);
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

TEST(Centring, placesTheOuterFrameInTheMiddleButNeverOffScreen) {
    const struct {
        QRect screen;
        QSize outer;
        QPoint expected;
    } cases[] = {
        {{0, 0, 1920, 1080}, {1107, 745}, {406, 167}},
        {{0, 0, 1280, 1024}, {1105, 743}, {87, 140}},
        {{0, 0, 800, 600}, {1107, 745}, {0, 0}},
        {{0, 0, 1024, 600}, {1105, 743}, {0, 0}},
        {{0, 0, 1200, 700}, {1105, 743}, {47, 0}},
        {{1920, 0, 1280, 1024}, {1105, 743}, {2007, 140}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::native::Form::CentredPosition(c.screen, c.outer), c.expected);
    }
}

TEST(Centring, showRunsTheShowHandlerFirstThenCentres) {
    bool visibleInHandler = true;
    platform::native::Form form(QStringLiteral("Probe"), QSize(1103, 722));
    form.OnShow([&] { visibleInHandler = form.isVisible(); });
    form.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(visibleInHandler);
    // The offscreen screen (800 x 800) is narrower than the window.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form.frameGeometry().topLeft(),
              platform::native::Form::CentredPosition(screen, form.frameGeometry().size()));
    EXPECT_EQ(form.frameGeometry().left(), 0);
}

// A close request while a handler lets events be handled only marks the
// program as terminating; the loop ends once the handler has returned.
TEST(Close, isDeferredWhileAHandlerPauses) {
    platform::native::Form form(QStringLiteral("Probe"), QSize(300, 100));
    platform::native::Button button(&form, QStringLiteral("Rechnen"));
    button.setGeometry(10, 10, 100, 25);
    bool terminatingButVisible = false;
    bool handlerReturned = false;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        QTimer::singleShot(0, &form, [&] { form.close(); });
        const QDeadlineTimer patience(5000);
        while (!App().Terminated() && !patience.hasExpired()) {
            App().ProcessMessages();
        }
        terminatingButVisible = App().Terminated() && form.isVisible();
        handlerReturned = true;
    });
    form.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTimer::singleShot(0, &button, [&] { button.click(); });
    App().Run();
    EXPECT_TRUE(terminatingButVisible);
    EXPECT_TRUE(handlerReturned);
}

// After a close request the program keeps working until the handler has
// returned: a box opened then stays up until it is answered.
TEST(Close, leavesBoxesWorkingUntilTheHandlerReturns) {
    platform::native::Form form(QStringLiteral("Probe"), QSize(300, 100));
    platform::native::Button button(&form, QStringLiteral("Rechnen"));
    button.setGeometry(10, 10, 100, 25);
    QObject::connect(&button, &QPushButton::clicked, [&] {
        QTimer::singleShot(0, &form, [&] { form.close(); });
        const QDeadlineTimer patience(5000);
        while (!App().Terminated() && !patience.hasExpired()) {
            App().ProcessMessages();
        }
        App().ShowException(QStringLiteral("Fehler nach dem Schließen"));
    });
    form.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    BoxWatcher boxes;
    QTimer::singleShot(0, &button, [&] { button.click(); });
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

TEST(DefaultErrorDisplay, userErrorsSayWhatInternalFaultsDoNot) {
    const std::function<void()> throwers[] = {
        [] { throw platform::native::UserError(QStringLiteral("'x' ist kein gültiger Integerwert")); },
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
                    platform::native::Guard(throwers[i]);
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

// Markup in a message is shown as the characters it is made of.
TEST(DefaultErrorDisplay, showsPlainText) {
    BoxWatcher boxes;
    QTimer::singleShot(0, [] { App().ShowException(QStringLiteral("<b>7</b>")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }));
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen().front().text, "<b>7</b>.");
    EXPECT_EQ(boxes.Seen().front().format, Qt::PlainText);
}

TEST(Close, endsTheLoopAtOnceWhenIdle) {
    platform::native::Form form(QStringLiteral("Probe"), QSize(300, 100));
    form.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTimer::singleShot(0, &form, [&] { form.close(); });
    App().Run();
    EXPECT_TRUE(App().Terminated());
}

} // namespace
