// The real program on virtual X displays of its own: where the window
// manager frames and places it, what it makes of options on its command
// line, and what it says when there is no display or it goes away.

#include "virtual_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
const QSize kClient(1103, 722);

int Field(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).captured(1).toInt();
}

// The program started on a desktop, with its window found there.
class Program {
public:
    Program(const VirtualDesktop& desktop, const QStringList& arguments = {},
            const QString& workingDirectory = {},
            const std::vector<std::pair<QString, QString>>& variables = {})
        : m_desktop(desktop) {
        QProcessEnvironment environment = desktop.Environment();
        for (const auto& [name, value] : variables) {
            environment.insert(name, value);
        }
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(workingDirectory);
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
    QProcess& Process() { return m_process; }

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

// On dense screens Qt's coordinates are scaled while the window manager's
// frame is not: the outer frame is still centred to the device pixel, whether
// the scale comes from Qt or from the desktop's font resolution.
TEST(Placement, centresTheOuterFrameOnDenseScreens) {
    const struct {
        const char* scaleFactor; // QT_SCALE_FACTOR, or nothing
        int dpi;                 // Xft.dpi, or 0
        double ratio;
    } cases[] = {
        {"1", 0, 1.0}, {"1.5", 0, 1.5}, {"2", 0, 2.0}, {nullptr, 144, 1.5}, {nullptr, 192, 2.0},
    };
    const QSize screen(3840, 2160);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "QT_SCALE_FACTOR " << (c.scaleFactor ? c.scaleFactor : "-") << ", Xft.dpi "
                     << c.dpi);
        VirtualDesktop desktop(screen, VirtualDesktop::Manager::Openbox);
        ASSERT_TRUE(desktop.Ready());
        std::vector<std::pair<QString, QString>> variables;
        if (c.scaleFactor != nullptr) {
            variables.emplace_back(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(c.scaleFactor));
        }
        if (c.dpi != 0) {
            desktop.Run(QStringLiteral("xprop"),
                        {"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                         QStringLiteral("Xft.dpi:\t%1\n").arg(c.dpi)});
        }
        Program program(desktop, {}, {}, variables);
        ASSERT_FALSE(program.Window().isEmpty());
        const QRect client = program.Client();
        const QMargins frame = program.Frame();
        EXPECT_NEAR(client.width(), kClient.width() * c.ratio, 1);
        EXPECT_NEAR(client.height(), kClient.height() * c.ratio, 1);
        EXPECT_GT(frame.top(), 0);
        const QRect outer = client.marginsAdded(frame);
        EXPECT_EQ(outer.left(), (screen.width() - outer.width()) / 2);
        EXPECT_EQ(outer.top(), (screen.height() - outer.height()) / 2);
        EXPECT_EQ(program.CloseAndWait(), std::optional<int>(0));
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

// A display number that no server here listens on.
QString FreeDisplay() {
    for (int number = 339;; ++number) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            return QStringLiteral(":%1").arg(number);
        }
    }
}

// What the program wrote to stderr, when it ended on its own without a
// signal (so without a core dump either); nothing otherwise.
std::optional<QString> EndedOnItsOwn(QProcess& program, int expectedCode) {
    if (!program.waitForFinished(10000)) {
        return std::nullopt;
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), expectedCode);
    if (program.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return QString::fromUtf8(program.readAllStandardError());
}

// Whether the display is unset or named but not there, the program says so
// in one German line and ends with code 1 rather than aborting with Qt's
// English lines and a core dump.
TEST(NoDisplay, saysWhatIsMissingAndEndsWithCodeOne) {
    const QString unreachable = FreeDisplay();
    const struct {
        const char* what;
        QString display; // empty: unset
        const char* platform;
        QString said;
    } cases[] = {
        {"unset", {}, nullptr, QStringLiteral("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt")},
        {"no server", unreachable, nullptr,
         QStringLiteral("kein Bildschirm erreichbar (DISPLAY=%1)").arg(unreachable)},
        {"no server, xcb named", unreachable, "xcb",
         QStringLiteral("kein Bildschirm erreichbar (DISPLAY=%1)").arg(unreachable)},
        {"no such host", QStringLiteral("nonexistent:0"), nullptr,
         QStringLiteral("kein Bildschirm erreichbar (DISPLAY=nonexistent:0)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(name));
        }
        if (!c.display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), c.display);
        }
        if (c.platform != nullptr) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(c.platform));
        }
        // A core dump would land here.
        QTemporaryDir workingDirectory;
        ASSERT_TRUE(workingDirectory.isValid());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(workingDirectory.path());
        program.start(kProgram, {});
        const std::optional<QString> said = EndedOnItsOwn(program, 1);
        ASSERT_TRUE(said.has_value());
        EXPECT_EQ(said->count(QLatin1Char('\n')), 1) << said->toStdString();
        EXPECT_TRUE(said->contains(c.said)) << said->toStdString();
        EXPECT_TRUE(said->contains(QStringLiteral("xvfb-run"))) << said->toStdString();
        EXPECT_TRUE(QDir(workingDirectory.path())
                        .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

// The X server going away under the running program: one German line, code 1.
TEST(LostDisplay, saysSoInOneLineAndEndsWithCodeOne) {
    VirtualDesktop desktop({1280, 1024}, VirtualDesktop::Manager::None);
    ASSERT_TRUE(desktop.Ready());
    QTemporaryDir workingDirectory;
    ASSERT_TRUE(workingDirectory.isValid());
    Program program(desktop, {}, workingDirectory.path());
    ASSERT_FALSE(program.Window().isEmpty());
    desktop.KillServer();
    const std::optional<QString> said = EndedOnItsOwn(program.Process(), 1);
    ASSERT_TRUE(said.has_value());
    // Whatever Qt said while starting (a missing runtime folder, say) may
    // stand before it; the end is the one line.
    const QStringList lines = said->trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.last().toStdString(),
              QStringLiteral("%1: die Verbindung zum Bildschirm ist abgebrochen (DISPLAY=%2)")
                  .arg(kProgram, desktop.Display())
                  .toStdString());
    EXPECT_FALSE(said->contains(QStringLiteral("X11"))) << said->toStdString();
    EXPECT_TRUE(QDir(workingDirectory.path())
                    .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
