// The real program on Wayland, with no X server to fall back on: a headless
// Weston shows that the window appears and draws, and a Weston nested in a
// virtual X display lets the test press and close as a person would. Both
// compositors run with their debug protocol on, so that the window's title is
// read from the compositor's own protocol log and the screen from its
// screenshooter.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <vector>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
const QString kFaces = QStringLiteral(RUNDREIM_SOURCE_DIR "/circle/faces/");
const QString kSocket = QStringLiteral("rundreim-test");
constexpr QSize kOutput(1280, 1024);
constexpr QSize kClient(1103, 722);
// The desktop behind the window, as weston.ini sets it.
constexpr QRgb kBackground = 0x204060;
constexpr int kPersons = 41; // the circle's starting count; its step is 3
constexpr int kWinner = 31;  // who is left of 41 persons counting by 3

QImage Face(const char* name) {
    return QImage(kFaces + QLatin1String(name) + QStringLiteral(".bmp"))
        .convertToFormat(QImage::Format_RGB32);
}

bool FaceAt(const QImage& shot, const QImage& face, QPoint corner) {
    if (!QRect(QPoint(), shot.size()).contains(QRect(corner, face.size()))) {
        return false;
    }
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if ((shot.pixel(corner.x() + x, corner.y() + y) & 0xffffff) !=
                (face.pixel(x, y) & 0xffffff)) {
                return false;
            }
        }
    }
    return true;
}

// Top-left corners of every place where the face stands, clockwise from the
// topmost one: on the circle that is person 1, 2, 3 and so on.
std::vector<QPoint> FacesInCircle(const QImage& shot, const QImage& face) {
    std::vector<QPoint> corners;
    const QRgb first = face.pixel(0, 0) & 0xffffff;
    for (int y = 0; y + face.height() <= shot.height(); ++y) {
        for (int x = 0; x + face.width() <= shot.width(); ++x) {
            if ((shot.pixel(x, y) & 0xffffff) == first && FaceAt(shot, face, {x, y})) {
                corners.emplace_back(x, y);
            }
        }
    }
    if (corners.empty()) {
        return corners;
    }
    QPointF centre;
    for (const QPoint& corner : corners) {
        centre += corner;
    }
    centre /= static_cast<qreal>(corners.size());
    const auto angle = [&](QPoint corner) {
        // Clockwise on screen from straight up, y growing downward.
        const double a = std::atan2(corner.x() - centre.x(), centre.y() - corner.y());
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    std::sort(corners.begin(), corners.end(),
              [&](QPoint a, QPoint b) { return angle(a) < angle(b); });
    const auto top = std::min_element(corners.begin(), corners.end(),
                                      [](QPoint a, QPoint b) { return a.y() < b.y(); });
    std::rotate(corners.begin(), top, corners.end());
    return corners;
}

// The window with its decoration: the rows and columns of the screen that the
// desktop shows through in too few places to be anything but the window.
QRect FrameOf(const QImage& shot) {
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < shot.height(); ++y) {
        int covered = 0;
        for (int x = 0; x < shot.width(); ++x) {
            covered += (shot.pixel(x, y) & 0xffffff) != kBackground;
        }
        if (covered >= kClient.width()) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    for (int x = 0; x < shot.width(); ++x) {
        int covered = 0;
        for (int y = 0; y < shot.height(); ++y) {
            covered += (shot.pixel(x, y) & 0xffffff) != kBackground;
        }
        if (covered >= kClient.height()) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return top < 0 || left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The close button at the right end of the title bar: the dark strokes of its
// cross, right of everything else drawn dark in the bar. Until the window is
// active its buttons are drawn light grey and none is found: the first dark
// thing from the right would be the icon at the other end.
std::optional<QPoint> CloseButtonOf(const QImage& shot, const QRect& frame) {
    constexpr int kCrossReach = 40; // from the frame's right edge
    const int border = (frame.width() - kClient.width()) / 2;
    const int titleBottom = frame.bottom() - border - kClient.height();
    if (border < 0 || titleBottom <= frame.top()) {
        return std::nullopt;
    }
    const auto dark = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 100; };
    int rightmost = -1;
    for (int x = frame.right() - border; x > frame.left() && rightmost < 0; --x) {
        for (int y = frame.top(); y <= titleBottom; ++y) {
            if (dark(x, y)) {
                rightmost = x;
                break;
            }
        }
    }
    if (rightmost < 0 || rightmost < frame.right() - kCrossReach) {
        return std::nullopt;
    }
    QRect cross;
    for (int x = rightmost - 20; x <= rightmost; ++x) {
        for (int y = frame.top(); y <= titleBottom; ++y) {
            if (dark(x, y)) {
                cross |= QRect(x, y, 1, 1);
            }
        }
    }
    return cross.center();
}

QString RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(15000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(100);
    }
    return true;
}

// Whether the process still runs, as it stands now.
bool Running(QProcess& process) {
    return !process.waitForFinished(0) && process.state() == QProcess::Running;
}

void Stop(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
}

class OnWeston : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("weston-screenshooter")).isEmpty()) {
            GTEST_SKIP() << "Weston is not installed (Debian package weston)";
        }
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqwayland-generic.so");
        if (!QFile::exists(plugin)) {
            GTEST_SKIP() << "Qt's Wayland platform plugin is not installed ("
                         << plugin.toStdString() << ", Debian package qt6-wayland)";
        }
        ASSERT_TRUE(m_runtime.isValid());
        // Wayland refuses a runtime directory that others may read.
        ASSERT_TRUE(QFile::setPermissions(m_runtime.path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile config(m_runtime.filePath(QStringLiteral("weston.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[core]\nidle-time=0\n"
                     "[shell]\npanel-position=none\nbackground-color=0xff204060\n"
                     "locking=false\nanimation=none\nstartup-animation=none\n");
        config.close();

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_environment.remove(QStringLiteral("DISPLAY"));
    }

    void TearDown() override {
        Stop(m_program);
        Stop(m_weston);
        Stop(m_xserver);
    }

    // A virtual X display for a nested Weston; its number as Xvfb chose it.
    void StartXServer() {
        m_xserver.start(QStringLiteral("Xvfb"),
                        {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1400x1100x24"});
        ASSERT_TRUE(m_xserver.waitForStarted()) << "Xvfb (Debian package xvfb) did not start";
        ASSERT_TRUE(WaitFor(
            [&] {
                m_xserver.waitForReadyRead(100);
                return m_xserver.canReadLine();
            },
            15000))
            << "Xvfb named no display";
        m_xDisplay = QLatin1Char(':') + QString::fromLatin1(m_xserver.readLine()).trimmed();
    }

    // "headless" or "x11"; the nested one draws into a window on m_xDisplay.
    void StartWeston(const QString& backend) {
        QProcessEnvironment environment = m_environment;
        if (!m_xDisplay.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), m_xDisplay);
        }
        m_weston.setProcessEnvironment(environment);
        m_weston.setStandardOutputFile(m_runtime.filePath(QStringLiteral("weston.out")));
        m_weston.setStandardErrorFile(m_runtime.filePath(QStringLiteral("weston.out")));
        m_weston.start(QStringLiteral("weston"),
                       {"--backend=" + backend + "-backend.so", "--use-pixman",
                        QStringLiteral("--width=%1").arg(kOutput.width()),
                        QStringLiteral("--height=%1").arg(kOutput.height()), "--debug",
                        "--config=" + m_runtime.filePath(QStringLiteral("weston.ini")),
                        "--socket=" + kSocket, "--logger-scopes=log,proto", "--log=" + LogPath()});
        ASSERT_TRUE(m_weston.waitForStarted());
        // The shell's own client draws the desktop; the screen is ready once
        // that client says so.
        ASSERT_TRUE(WaitFor([&] { return Log().contains(".desktop_ready("); }, 20000))
            << "Weston did not come up:\n"
            << Log().toStdString();
        m_environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    }

    void StartProgram() {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.remove(QStringLiteral("QT_WAYLAND_DISABLE_WINDOWDECORATION"));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::ForwardedChannels);
        m_program.start(kProgram, {});
        ASSERT_TRUE(m_program.waitForStarted());
    }

    QString LogPath() const { return m_runtime.filePath(QStringLiteral("weston.log")); }
    QString Log() const {
        QFile file(LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The compositor's side of the program's window titles.
    QStringList TitlesSet() const {
        static const QRegularExpression pattern(
            QStringLiteral(R"re(xdg_toplevel@\d+\.set_title\("([^"]*)"\))re"));
        QStringList titles;
        for (auto it = pattern.globalMatch(Log()); it.hasNext();) {
            titles << it.next().captured(1);
        }
        return titles;
    }

    // The whole output as Weston composed it.
    QImage Screenshot() {
        QDir shots(m_runtime.filePath(QStringLiteral("shots")));
        shots.removeRecursively();
        shots.mkpath(QStringLiteral("."));
        QProcess shooter;
        shooter.setProcessEnvironment(m_environment);
        shooter.setWorkingDirectory(shots.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        shooter.waitForFinished(15000);
        const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
        return files.isEmpty()
                   ? QImage()
                   : QImage(shots.filePath(files.first())).convertToFormat(QImage::Format_RGB32);
    }

    // Screenshots until one shows the faces at their places, or the time is up.
    QImage ScreenshotShowing(const std::function<bool(const QImage&)>& condition) {
        QImage shot;
        WaitFor(
            [&] {
                shot = Screenshot();
                return !shot.isNull() && condition(shot);
            },
            20000);
        return shot;
    }

    void X(const QStringList& arguments) {
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("DISPLAY"), m_xDisplay);
        RunTool(QStringLiteral("xdotool"), arguments, environment);
    }
    // Output coordinates: Weston's window sits at the X screen's origin.
    // Weston's X backend moves its pointer by the differences between X
    // motion events, counted from where the pointer last entered its window;
    // entering afresh from outside makes the place exact.
    void MoveTo(QPoint at) {
        const QPoint outside(kOutput.width() + 10, kOutput.height() + 10);
        X({"mousemove", "--sync", QString::number(outside.x()), QString::number(outside.y())});
        X({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }
    void ClickAt(QPoint at) {
        MoveTo(at);
        X({"click", "1"});
    }

    QTemporaryDir m_runtime;
    QProcessEnvironment m_environment;
    QString m_xDisplay;
    QProcess m_xserver;
    QProcess m_weston;
    QProcess m_program;
};

TEST_F(OnWeston, headlessShowsTheTitledWindowWithItsCircle) {
    StartWeston(QStringLiteral("headless"));
    StartProgram();

    EXPECT_TRUE(WaitFor([&] { return !TitlesSet().isEmpty(); }, 20000));
    EXPECT_EQ(TitlesSet(), QStringList{QStringLiteral("Rundreim-Problem")});
    const QImage pic1 = Face("pic1");
    const QImage shot = ScreenshotShowing(
        [&](const QImage& s) { return FacesInCircle(s, pic1).size() == kPersons; });
    ASSERT_FALSE(shot.isNull()) << "weston-screenshooter gave no picture";
    EXPECT_EQ(FacesInCircle(shot, pic1).size(), std::size_t{kPersons});
    const QRect frame = FrameOf(shot);
    EXPECT_GE(frame.width(), kClient.width());
    EXPECT_GE(frame.height(), kClient.height());
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(OnWeston, nestedInXPlaysTheGameOnAPressAndEndsWithCodeZeroWhenClosed) {
    StartXServer();
    ASSERT_FALSE(m_xDisplay.isEmpty());
    StartWeston(QStringLiteral("x11"));
    StartProgram();
    // The pointer stays out of the circle, so that its picture hides no face.
    MoveTo(QPoint(kOutput.width() - 1, 0));

    EXPECT_TRUE(WaitFor([&] { return !TitlesSet().isEmpty(); }, 20000));
    EXPECT_EQ(TitlesSet(), QStringList{QStringLiteral("Rundreim-Problem")});
    const QImage pic1 = Face("pic1");
    const QImage before = ScreenshotShowing(
        [&](const QImage& s) { return FacesInCircle(s, pic1).size() == kPersons; });
    const std::vector<QPoint> persons = FacesInCircle(before, pic1);
    ASSERT_EQ(persons.size(), std::size_t{kPersons});

    // Press on the winner: every other face frowns, the chosen one smiles on.
    const QPoint face(pic1.width() / 2, pic1.height() / 2);
    ClickAt(persons[kWinner - 1] + face);
    MoveTo((persons.front() + persons[kPersons / 2]) / 2 + face); // the circle's middle
    const QImage pic2 = Face("pic2");
    const QImage pic3 = Face("pic3");
    const auto played = [&](const QImage& shot) {
        for (int i = 0; i < kPersons; ++i) {
            if (!FaceAt(shot, i == kWinner - 1 ? pic3 : pic2, persons[i])) {
                return false;
            }
        }
        return true;
    };
    const QImage after = ScreenshotShowing(played);
    for (int i = 0; i < kPersons; ++i) {
        EXPECT_TRUE(FaceAt(after, i == kWinner - 1 ? pic3 : pic2, persons[i]))
            << "person " << i + 1;
    }

    const QRect frame = FrameOf(after);
    ASSERT_TRUE(frame.isValid());
    const std::optional<QPoint> close = CloseButtonOf(after, frame);
    ASSERT_TRUE(close.has_value()) << "no close button in the title bar";
    ClickAt(*close);
    ASSERT_TRUE(m_program.waitForFinished(10000)) << "the window did not close";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}

// Qt's title bar offers maximise and minimise whatever the window says. A
// press on maximise has the compositor configure the maximised state, which
// the window must fill exactly or lose its connection; it fills it, asks to
// be restored and is back at its own size, still running.
TEST_F(OnWeston, nestedInXComesBackToItsSizeAfterAPressOnMaximise) {
    StartXServer();
    ASSERT_FALSE(m_xDisplay.isEmpty());
    StartWeston(QStringLiteral("x11"));
    StartProgram();
    const QPoint aside(kOutput.width() - 1, 0);
    MoveTo(aside);
    const QImage pic1 = Face("pic1");
    const auto circleShown = [&](const QImage& shot) {
        return FacesInCircle(shot, pic1).size() == kPersons;
    };
    const QImage before = ScreenshotShowing([&](const QImage& shot) {
        return circleShown(shot) && CloseButtonOf(shot, FrameOf(shot)).has_value();
    });
    const QRect frame = FrameOf(before);
    ASSERT_TRUE(frame.isValid());
    const std::optional<QPoint> close = CloseButtonOf(before, frame);
    ASSERT_TRUE(close.has_value()) << "no close button in the title bar";

    // Maximise stands one button (18 pixels and 5 between) left of close.
    ClickAt(*close - QPoint(23, 0));
    MoveTo(aside);
    ASSERT_TRUE(WaitFor([&] { return Log().contains(QStringLiteral(".set_maximized(")); }, 20000))
        << "the press asked for no maximised state\n"
        << Log().right(4000).toStdString();
    // The compositor restores the window once it asks.
    EXPECT_TRUE(
        WaitFor([&] { return Log().contains(QStringLiteral(".unset_maximized(")); }, 20000));
    const QImage after = ScreenshotShowing([&](const QImage& shot) {
        return circleShown(shot) && FrameOf(shot).size() == frame.size() &&
               CloseButtonOf(shot, FrameOf(shot)).has_value();
    });
    ASSERT_TRUE(Running(m_program)) << "ended with code " << m_program.exitCode() << "\n"
                                    << Log().right(2000).toStdString();
    // The maximised state (the whole output, no panel here) was filled, and
    // the compositor found nothing wrong.
    EXPECT_TRUE(Log().contains(QStringLiteral(".set_window_geometry(0, 0, %1, %2)")
                                   .arg(kOutput.width())
                                   .arg(kOutput.height())));
    EXPECT_FALSE(Log().contains(QStringLiteral(".error(")));
    EXPECT_EQ(FrameOf(after).size(), frame.size());
    EXPECT_EQ(FacesInCircle(after, pic1).size(), std::size_t{kPersons});

    const std::optional<QPoint> closeAfter = CloseButtonOf(after, FrameOf(after));
    ASSERT_TRUE(closeAfter.has_value());
    ClickAt(*closeAfter);
    ASSERT_TRUE(m_program.waitForFinished(10000)) << "the window did not close";
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_program.exitCode(), 0);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
