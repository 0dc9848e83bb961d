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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <csignal>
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
            const std::vector<std::pair<QString, QString>>& variables = {},
            const QStringList& unset = {})
        : m_desktop(desktop) {
        QProcessEnvironment environment = desktop.Environment();
        for (const QString& name : unset) {
            environment.remove(name);
        }
        for (const auto& [name, value] : variables) {
            environment.insert(name, value);
        }
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(workingDirectory);
        m_process.start(kProgram, arguments);
        // xdotool gives up at once, rather than wait, when the new display
        // does not take its connection yet: then it asks again.
        const QDeadlineTimer deadline(15000);
        while (m_window.isEmpty() && !deadline.hasExpired()) {
            m_window = desktop
                           .Run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible",
                                                            "--name", "^Rundreim-Problem$"})
                           .split(QLatin1Char('\n'))
                           .value(0);
            if (m_window.isEmpty()) {
                QThread::msleep(100);
            }
        }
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

// The pixels of an X window dump: width, height and the colour at a point.
class Dump {
public:
    explicit Dump(QByteArray bytes) : m_bytes(std::move(bytes)) {
        if (m_bytes.size() < 100) {
            return;
        }
        const auto field = [&](int index) {
            const auto* at =
                reinterpret_cast<const unsigned char*>(m_bytes.constData()) + 4 * index;
            return (quint32(at[0]) << 24) | (quint32(at[1]) << 16) | (quint32(at[2]) << 8) | at[3];
        };
        m_width = int(field(4));
        m_height = int(field(5));
        m_bytesPerPixel = int(field(11)) / 8;
        m_bytesPerLine = int(field(12));
        m_offset = qsizetype(field(0)) + 12 * qsizetype(field(19)); // header, then colours
        if (m_bytesPerPixel < 3 ||
            m_offset + qsizetype(m_bytesPerLine) * m_height > m_bytes.size()) {
            m_width = m_height = 0;
        }
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Red, green and blue as 0xRRGGBB (the dump is least significant byte first).
    quint32 At(int x, int y) const {
        const auto* at = reinterpret_cast<const unsigned char*>(m_bytes.constData()) + m_offset +
                         qsizetype(y) * m_bytesPerLine + qsizetype(x) * m_bytesPerPixel;
        return (quint32(at[2]) << 16) | (quint32(at[1]) << 8) | at[0];
    }

private:
    QByteArray m_bytes;
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 0;
    int m_bytesPerLine = 0;
    qsizetype m_offset = 0;
};

// The two panes are raised by a one-pixel bevel, lit at the top and left and
// shaded at the bottom and right; at any scale from 1 to 2, whether Qt or the
// desktop's font resolution scales, each edge shows in the window's pixels.
TEST(Bevels, showAtEveryScale) {
    constexpr quint32 kLit = 0xffffff;
    constexpr quint32 kShaded = 0xa0a0a0;
    constexpr quint32 kStrip = 0xf0f0f0; // the input strips under the lit top edges
    for (const bool byFontResolution : {false, true}) {
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            SCOPED_TRACE(testing::Message() << (byFontResolution ? "Xft.dpi " : "QT_SCALE_FACTOR ")
                                            << (byFontResolution ? scale * 96 : scale));
            // A window manager keeps the server from resetting, and so from
            // dropping the resources, once xprop has set them and gone.
            VirtualDesktop desktop({2400, 1600}, VirtualDesktop::Manager::Openbox);
            ASSERT_TRUE(desktop.Ready());
            std::vector<std::pair<QString, QString>> variables;
            if (byFontResolution) {
                desktop.Run(QStringLiteral("xprop"),
                            {"-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                             QStringLiteral("Xft.dpi:\t%1\n").arg(scale * 96)});
            } else {
                variables.emplace_back(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
            }
            Program program(desktop, {}, {}, variables);
            ASSERT_FALSE(program.Window().isEmpty());
            Dump dump(program.Pixels());
            // The first paint may still be on its way.
            for (int tries = 0; tries < 20 && (dump.Width() == 0 || dump.At(0, 0) != kLit);
                 ++tries) {
                QThread::msleep(100);
                dump = Dump(program.Pixels());
            }
            ASSERT_NEAR(dump.Width(), kClient.width() * scale, 1);
            ASSERT_NEAR(dump.Height(), kClient.height() * scale, 1);
            const auto device = [&](double logical) { return int(logical * scale); };
            // Whether the colour stands anywhere along a row or a column, from
            // one logical place to another.
            const auto inRow = [&](quint32 colour, int y, double from, double to) {
                for (int x = device(from); x <= std::min(device(to), dump.Width() - 1); ++x) {
                    if (dump.At(x, device(y)) == colour) {
                        return true;
                    }
                }
                return false;
            };
            const auto inColumn = [&](quint32 colour, int x, double from, double to) {
                for (int y = device(from); y <= std::min(device(to), dump.Height() - 1); ++y) {
                    if (dump.At(device(x), y) == colour) {
                        return true;
                    }
                }
                return false;
            };
            // Panel4 (0..350) holds the empty list, Panel6 (350..1103) the
            // drawing area and the log, all white: the shade parts them.
            EXPECT_TRUE(inRow(kShaded, 400, 340, 360)) << "Panel4, right edge";
            EXPECT_TRUE(inColumn(kShaded, 200, 712, 722)) << "Panel4, bottom edge";
            EXPECT_TRUE(inRow(kShaded, 400, 1093, 1103)) << "Panel6, right edge";
            EXPECT_TRUE(inColumn(kShaded, 1050, 712, 722)) << "Panel6, bottom edge";
            // The lit edges above the grey input strips.
            for (const int x : {200, 700}) {
                EXPECT_EQ(dump.At(device(x), 0), kLit) << "top edge at " << x;
                EXPECT_TRUE(inColumn(kStrip, x, 0, 3)) << "strip under the top edge at " << x;
            }
        }
    }
}

// The processes that carry `mark` in their environment: the program and
// whatever it started, even once they have left it for another parent.
std::vector<qint64> ProcessesMarked(const QByteArray& mark) {
    std::vector<qint64> marked;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isProcess = false;
        const qint64 id = entry.toLongLong(&isProcess);
        QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
        if (isProcess && environment.open(QIODevice::ReadOnly) &&
            environment.readAll().split('\0').contains(mark)) {
            marked.push_back(id);
        }
    }
    return marked;
}

// A bus daemon of the test's own, standing in for the desktop's.
class Bus {
public:
    Bus() {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        if (m_daemon.waitForReadyRead(10000)) {
            m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        }
    }
    ~Bus() {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    const QString& Address() const { return m_address; }

    // Whether the process is connected to this bus, waited for a while.
    bool Connects(qint64 process) const {
        const QDeadlineTimer deadline(10000);
        do {
            for (const QString& name : Call("ListNames", {})) {
                if (name.startsWith(QLatin1Char(':')) &&
                    Call("GetConnectionUnixProcessID", {"string:" + name})
                        .contains(QString::number(process))) {
                    return true;
                }
            }
            QThread::msleep(200);
        } while (!deadline.hasExpired());
        return false;
    }

private:
    // The words of the bus's answer.
    QStringList Call(const char* method, const QStringList& arguments) const {
        QProcess send;
        send.start(QStringLiteral("dbus-send"),
                   QStringList{"--bus=" + m_address, "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus",
                               QStringLiteral("org.freedesktop.DBus.") + QLatin1String(method)} +
                       arguments);
        send.waitForFinished(10000);
        return QString::fromUtf8(send.readAllStandardOutput())
            .remove(QLatin1Char('"'))
            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    QProcess m_daemon;
    QString m_address;
};

// Without a session bus (a bare X server, ssh) the program starts no bus
// daemon that would outlive it, and still reaches the buses the desktop
// announces: the session bus, or the accessibility bus on the root window.
TEST(DesktopBus, nothingStartedOutlivesTheProgramAndAnnouncedBusesAreUsed) {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty()) {
        GTEST_SKIP() << "dbus-daemon and dbus-send are not installed (Debian package dbus)";
    }
    enum class Announced { Nothing, SessionBus, AccessibilityBusOnRoot };
    for (const Announced announced :
         {Announced::Nothing, Announced::SessionBus, Announced::AccessibilityBusOnRoot}) {
        SCOPED_TRACE(int(announced));
        VirtualDesktop desktop({1280, 1024}, VirtualDesktop::Manager::Openbox);
        ASSERT_TRUE(desktop.Ready());
        Bus bus;
        ASSERT_FALSE(bus.Address().isEmpty());
        QTemporaryDir runtime; // no user bus in it
        ASSERT_TRUE(runtime.isValid());
        const QByteArray mark =
            "RUNDREIM_TEST_MARK=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
        std::vector<std::pair<QString, QString>> variables = {
            {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()},
            {QString::fromLatin1(mark.split('=').value(0)),
             QString::fromLatin1(mark.split('=').value(1))},
        };
        if (announced == Announced::SessionBus) {
            variables.emplace_back(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
        }
        if (announced == Announced::AccessibilityBusOnRoot) {
            desktop.Run(QStringLiteral("xprop"),
                        {"-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", bus.Address()});
        }
        std::optional<int> exitCode;
        {
            Program program(desktop, {}, {}, variables, {"DBUS_SESSION_BUS_ADDRESS"});
            ASSERT_FALSE(program.Window().isEmpty());
            if (announced != Announced::Nothing) {
                EXPECT_TRUE(bus.Connects(program.Process().processId()));
            }
            exitCode = program.CloseAndWait();
        }
        EXPECT_EQ(exitCode, std::optional<int>(0));
        const std::vector<qint64> left = ProcessesMarked(mark);
        EXPECT_TRUE(left.empty()) << left.size() << " processes left, the first "
                                  << (left.empty() ? 0 : left.front());
        for (const qint64 process : left) {
            ::kill(pid_t(process), SIGTERM);
        }
    }
}

// The 32-bit values of a window property as xprop prints them.
std::vector<quint32> PropertyValues(const VirtualDesktop& desktop, const QString& window,
                                    const char* property) {
    const QString printed =
        desktop.Run(QStringLiteral("xprop"), {"-id", window, QLatin1String(property)});
    std::vector<quint32> values;
    for (const QString& value : printed.section(QLatin1Char('='), 1).split(QLatin1Char(','))) {
        bool number = false;
        const quint32 v = value.trimmed().toUInt(&number, 0);
        if (number) {
            values.push_back(v);
        }
    }
    return values;
}

// The title bar has a system menu and a close button only, and the border
// cannot be dragged: the window tells the window manager so in the Motif
// hints (functions and decorations) and by its fixed size. Openbox, driven
// here, honours the fixed size: it offers no maximise and no resize. It keeps
// its minimise button whatever the Motif hints say (only a toolbar or menu
// window loses it there, which would drop the window from taskbars).
TEST(TitleBar, asksForNoMinimiseNoMaximiseAndNoResizing) {
    VirtualDesktop desktop({1280, 1024}, VirtualDesktop::Manager::Openbox);
    ASSERT_TRUE(desktop.Ready());
    Program program(desktop);
    ASSERT_FALSE(program.Window().isEmpty());
    const QRect before = program.Client();

    // flags, functions, decorations, input mode, status
    const std::vector<quint32> motif = PropertyValues(desktop, program.Window(), "_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    constexpr quint32 kFunctions = 1, kDecorations = 2; // which fields
    constexpr quint32 kAll = 1, kResize = 2, kMove = 4, kMinimise = 8, kMaximise = 16,
                      kClose = 32; // functions
    constexpr quint32 kBorder = 2, kResizeHandles = 4, kTitle = 8, kMenu = 16, kMinimiseButton = 32,
                      kMaximiseButton = 64; // decorations
    EXPECT_EQ(motif[0], kFunctions | kDecorations);
    EXPECT_EQ(motif[1], kMove | kClose) << "functions " << motif[1];
    EXPECT_EQ(motif[1] & (kAll | kResize | kMinimise | kMaximise), 0u);
    EXPECT_EQ(motif[2], kBorder | kTitle | kMenu) << "decorations " << motif[2];
    EXPECT_EQ(motif[2] & (kAll | kResizeHandles | kMinimiseButton | kMaximiseButton), 0u);

    // What the window manager lets the user do, in its own words.
    const QString allowed =
        desktop.Run(QStringLiteral("xprop"), {"-id", program.Window(), "_NET_WM_ALLOWED_ACTIONS"});
    EXPECT_TRUE(allowed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << allowed.toStdString();
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_RESIZE"}) {
        EXPECT_FALSE(allowed.contains(QLatin1String(action)))
            << action << " in " << allowed.toStdString();
    }
    // A maximise asked for anyway changes nothing.
    desktop.Run(QStringLiteral("wmctrl"),
                {"-i", "-r", program.Window(), "-b", "add,maximized_vert,maximized_horz"});
    EXPECT_EQ(program.Client(), before);
    EXPECT_EQ(program.CloseAndWait(), std::optional<int>(0));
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
