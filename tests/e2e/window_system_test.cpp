// The real program on virtual X displays of its own: where the window
// manager frames and places it, what it makes of options on its command
// line, and what it says when there is no display at all.

#include "virtual_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
const QSize kClient(1103, 722);

int Field(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).captured(1).toInt();
}

// The program started on a desktop, with its window found there.
class Program {
public:
    Program(const VirtualDesktop& desktop, const QStringList& arguments = {}) : m_desktop(desktop) {
        m_process.setProcessEnvironment(desktop.Environment());
        m_process.start(kProgram, arguments);
        m_window = desktop
                       .Run(QStringLiteral("xdotool"),
                            {"search", "--sync", "--onlyvisible", "--name", "^Rundreim-Problem$"})
                       .split(QLatin1Char('\n'))
                       .value(0);
    }
    ~Program() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    const QString& Window() const { return m_window; }

    // The client area on screen, once the window manager is done with it.
    QRect Client() const {
        QRect last;
        const QDeadlineTimer deadline(5000);
        for (;;) {
            const QString info = m_desktop.Run(QStringLiteral("xwininfo"), {"-id", m_window});
            const QRect now(Field(info, "Absolute upper-left X:\\s+(-?\\d+)"),
                            Field(info, "Absolute upper-left Y:\\s+(-?\\d+)"),
                            Field(info, "Width:\\s+(\\d+)"), Field(info, "Height:\\s+(\\d+)"));
            if (now == last || deadline.hasExpired()) {
                return now;
            }
            last = now;
            QThread::msleep(200);
        }
    }
    // The frame around the client area: left, top, right, bottom.
    QMargins Frame() const {
        const QString extents =
            m_desktop.Run(QStringLiteral("xprop"), {"-id", m_window, "_NET_FRAME_EXTENTS"});
        const QRegularExpressionMatch values =
            QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
        if (!values.hasMatch()) {
            return {};
        }
        return QMargins(values.captured(1).toInt(), values.captured(3).toInt(),
                        values.captured(2).toInt(), values.captured(4).toInt());
    }
    // The window's pixels as the X server holds them.
    QByteArray Pixels() const {
        QProcess xwd;
        xwd.setProcessEnvironment(m_desktop.Environment());
        xwd.start(QStringLiteral("xwd"), {"-silent", "-id", m_window});
        xwd.waitForFinished(15000);
        return xwd.readAllStandardOutput();
    }
    std::optional<int> CloseAndWait() {
        m_desktop.Run(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
        if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return m_process.exitCode();
    }

private:
    const VirtualDesktop& m_desktop;
    QProcess m_process;
    QString m_window;
};

// The outer frame is centred on the screen, and never placed at a negative
// position; without a window manager the outer size is the client size.
TEST(Placement, centresTheOuterFrameAndKeepsItOnScreen) {
    const struct {
        QSize screen;
        VirtualDesktop::Manager manager;
    } cases[] = {
        {{1280, 1024}, VirtualDesktop::Manager::Openbox},
        {{1920, 1080}, VirtualDesktop::Manager::Openbox},
        {{1105, 743}, VirtualDesktop::Manager::Openbox},
        {{1024, 768}, VirtualDesktop::Manager::Openbox},
        {{800, 600}, VirtualDesktop::Manager::Openbox},
        {{1280, 1024}, VirtualDesktop::Manager::None},
    };
    for (const auto& c : cases) {
        const bool managed = c.manager == VirtualDesktop::Manager::Openbox;
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height()
                                        << (managed ? " with openbox" : " without manager"));
        VirtualDesktop desktop(c.screen, c.manager);
        ASSERT_TRUE(desktop.Ready());
        Program program(desktop);
        ASSERT_FALSE(program.Window().isEmpty());
        const QRect client = program.Client();
        const QMargins frame = program.Frame();
        EXPECT_EQ(client.size(), kClient);
        if (managed) {
            EXPECT_GT(frame.top(), 0); // openbox gives a title bar
        } else {
            EXPECT_EQ(frame, QMargins());
        }
        const QRect outer = client.marginsAdded(frame);
        const QPoint expected(std::max((c.screen.width() - outer.width()) / 2, 0),
                              std::max((c.screen.height() - outer.height()) / 2, 0));
        EXPECT_EQ(outer.topLeft(), expected);
        if (managed) {
            EXPECT_EQ(program.CloseAndWait(), std::optional<int>(0));
        }
    }
}

// Qt's own options would change the title, the place and the look; the
// program reads no command line, so they change nothing.
TEST(CommandLine, changesNothing) {
    VirtualDesktop desktop({1280, 1024}, VirtualDesktop::Manager::Openbox);
    ASSERT_TRUE(desktop.Ready());
    QRect plainPlace;
    QByteArray plainPixels;
    {
        Program plain(desktop);
        ASSERT_FALSE(plain.Window().isEmpty());
        plainPlace = plain.Client();
        plainPixels = plain.Pixels();
        ASSERT_FALSE(plainPixels.isEmpty());
        EXPECT_EQ(plain.CloseAndWait(), std::optional<int>(0));
    }
    Program optioned(desktop, {"-qwindowtitle", "Fremd", "-geometry", "+5+5", "-style", "windows",
                               "-name", "fremd", "-reverse"});
    ASSERT_FALSE(optioned.Window().isEmpty()); // still titled Rundreim-Problem
    EXPECT_EQ(optioned.Client(), plainPlace);
    EXPECT_TRUE(optioned.Pixels() == plainPixels);
    EXPECT_EQ(optioned.CloseAndWait(), std::optional<int>(0));
}

// With no display at all the program says so in one line and ends with
// code 1 rather than aborting.
TEST(NoDisplay, saysWhatIsMissingAndEndsWithCodeOne) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(kProgram, {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("DISPLAY"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("xvfb-run"))) << said.toStdString();
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
