// The application object and the form on Qt, driven through the platform's
// interface: the default error display, centring, and the deferred close.

#include "gui_support.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/error_box_text.h"
#include "platform/form.h"
#include "platform/qt/error_box.h"
#include "platform/user_error.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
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

std::string Shown(const QRect& r) {
    return QStringLiteral("%1x%2+%3+%4")
        .arg(r.width())
        .arg(r.height())
        .arg(r.left())
        .arg(r.top())
        .toStdString();
}

// What Ctrl+C copies from an error box with this text.
QString Copied(const QString& text) {
    const QString dashes = QStringLiteral("---------------------------\n");
    return dashes + "Rundreim-Problem\n" + dashes + text + "\n" + dashes + "OK   \n" + dashes;
}

// Markup in a message is shown as the characters it is made of, and a
// message reaches the box whole: NUL characters and all. Ctrl+C copies the
// whole message even where the box shows only its start and its end.
TEST_F(DefaultErrorDisplay, showsTheMessageAsItIs) {
    const platform::Text withNul(u"a\0b", 3);
    const struct {
        platform::Text message;
        QString whole;
        bool shownWhole;
    } cases[] = {
        {u"<b>7</b>", QStringLiteral("<b>7</b>."), true},
        {withNul, QString::fromUtf16(u"a\0b.", 4), true},
        {platform::Text(100001, u'7'), QString(100001, u'7') + u'.', false},
    };
    for (const auto& c : cases) {
        BoxWatcher boxes(BoxWatcher::Copy::withCtrlC);
        QTimer::singleShot(0, [&] { App().ShowException(c.message); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }));
        ASSERT_EQ(boxes.Seen().size(), 1u);
        const SeenBox& box = boxes.Seen().front();
        if (c.shownWhole) {
            EXPECT_EQ(box.text, c.whole);
        } else {
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("7777")));
            EXPECT_TRUE(box.text.endsWith(QStringLiteral("7777.")));
            EXPECT_EQ(box.text.count(QChar(platform::kElision)), 1);
        }
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.copied, Copied(c.whole));
    }
}

// However long the message, the box lies within the screen's work area with
// its button in view, shows its start and its closing words in lines that
// fit, and comes up about as soon as a short one.
TEST_F(DefaultErrorDisplay, aLongMessageFitsTheScreenAndComesUpAtOnce) {
    const auto shownAfter = [](const platform::Text& message, SeenBox& seen) {
        BoxWatcher boxes(BoxWatcher::Copy::withCtrlC);
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, [&] { App().ShowException(message); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.Seen().empty(); }, 120000));
        const qint64 elapsed = clock.elapsed();
        if (!boxes.Seen().empty()) {
            seen = boxes.Seen().front();
        }
        return elapsed;
    };
    SeenBox shortBox;
    const qint64 baseline = shownAfter(u"'abc' ist kein gültiger Integerwert", shortBox);
    const auto repeated = [](const platform::Text& piece, std::size_t times) {
        platform::Text text;
        for (std::size_t i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    const struct {
        const char* what;
        platform::Text field;
    } cases[] = {
        {"30000 digits", platform::Text(30000, u'7')},
        {"a million digits", platform::Text(1000000, u'7')},
        {"a million characters in words", repeated(u"77 ", 333333)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Text message = u"'" + c.field + u"' ist kein gültiger Integerwert";
        SeenBox box;
        const qint64 elapsed = shownAfter(message, box);
        EXPECT_TRUE(box.workArea.contains(box.frame))
            << Shown(box.frame) << " in " << Shown(box.workArea);
        EXPECT_TRUE(box.frame.contains(box.button))
            << Shown(box.button) << " in " << Shown(box.frame);
        // No line cut off at the right or the bottom.
        EXPECT_LE(box.textNeeds.width(), box.textSize.width());
        EXPECT_LE(box.textNeeds.height(), box.textSize.height());
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("'77")));
        EXPECT_TRUE(box.text.endsWith(QStringLiteral(" gültiger Integerwert.")));
        EXPECT_EQ(box.copied, Copied(QString::fromStdU16String(platform::ErrorText(message))));
        // A wide margin for a busy machine; laying out the whole text took
        // seconds.
        EXPECT_LT(elapsed, 20 * std::max<qint64>(baseline, 100))
            << "short message: " << baseline << " ms";
        std::cout << c.what << ": box after " << elapsed << " ms (short message: " << baseline
                  << " ms), " << box.frame.width() << "x" << box.frame.height() << "\n";
    }
}

// A message that fits looks exactly as a plain QMessageBox shows it.
TEST_F(DefaultErrorDisplay, aShortMessageLooksAsAPlainMessageBoxShowsIt) {
    const QString messages[] = {
        QStringLiteral("'abc' ist kein gültiger Integerwert."),
        QStringLiteral("Interner Fehler."),
        QString(60, u'7') + QStringLiteral("' ist kein gültiger Integerwert."),
        QStringLiteral("Viele Wörter ").repeated(30),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        QMessageBox plain(QMessageBox::Critical, QStringLiteral("Rundreim-Problem"), QString(),
                          QMessageBox::Ok);
        plain.setTextFormat(Qt::PlainText);
        plain.setText(message);
        plain.setWindowModality(Qt::ApplicationModal);
        platform::native::ErrorBox box(QStringLiteral("Rundreim-Problem"), message);
        EXPECT_EQ(box.text(), message);
        plain.show();
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        EXPECT_EQ(box.size(), plain.size());
        EXPECT_EQ(box.grab().toImage(), plain.grab().toImage());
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
