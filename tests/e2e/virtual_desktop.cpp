/*
 * Starts an X server and, if asked, a window manager as child processes, and lets tools run
 * against that display. The constructor blocks until the display is usable or its attempts are
 * spent; failure shows only in the ready flag, so callers check it first. The display name read
 * from the server feeds the environment handed to the manager and to each tool. No event loop is
 * needed: progress comes from blocking waits and polling.
 */
#include "virtual_desktop.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace {

constexpr int kStartMs = 30000; // generous: a loaded machine starts servers slowly

// The condition is tested before the deadline, so it runs at least once; a slow condition can
// overrun the timeout.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

} // namespace

VirtualDesktop::VirtualDesktop(QSize screen, Manager manager) {
    // Now and then, on a loaded machine, a fresh server and its manager never
    // come to terms; a second start on another display does.
    constexpr int kAttempts = 3;
    for (int attempt = 1; attempt <= kAttempts && !m_ready; ++attempt) {
        if (attempt > 1) {
            // A QProcess that is still running cannot be started again, so leftovers of the failed
            // attempt must end first.
            Stop();
        }
        m_ready = Start(screen, manager);
    }
}

bool VirtualDesktop::Start(QSize screen, Manager manager) {
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // The server picks a free display itself and names it once it listens,
    // so tests running side by side never share one.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // The wait also ends when the server dies, so the second canReadLine() tells a named display
    // from an early exit.
    if (!WaitUntil(
            [&] {
                m_server.waitForReadyRead(50);
                return m_server.canReadLine() || m_server.state() != QProcess::Running;
            },
            kStartMs) ||
        !m_server.canReadLine()) {
        qWarning("virtual X server did not start: %s", m_server.readAllStandardError().constData());
        return false;
    }
    // The server prints only the number: "99\n" becomes ":99". This must precede Environment(),
    // which copies m_display.
    m_display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
    if (manager == Manager::None) {
        return true;
    }
    m_manager.setProcessEnvironment(Environment());
    m_manager.start(QStringLiteral("openbox"), {});
    // Openbox announces itself once it manages the screen.
    if (m_manager.waitForStarted() &&
        WaitUntil([&] { return !Run(QStringLiteral("wmctrl"), {"-m"}).isEmpty(); }, kStartMs)) {
        return true;
    }
    qWarning("virtual desktop %s not ready: server %d, manager %d: %s %s", qPrintable(m_display),
             int(m_server.state()), int(m_manager.state()),
             m_manager.readAllStandardError().constData(),
             m_server.readAllStandardError().constData());
    return false;
}

void VirtualDesktop::Stop() {
    // The manager goes first, while the display it is connected to still exists.
    for (QProcess* process : {&m_manager, &m_server}) {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(3000)) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
}

VirtualDesktop::~VirtualDesktop() {
    Stop();
}

void VirtualDesktop::KillServer() {
    m_server.kill();
    // Once this returns the server is gone, and a later Stop() skips it.
    m_server.waitForFinished();
}

QProcessEnvironment VirtualDesktop::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

// Only standard output is returned; a tool that cannot start yields an empty string.
QString VirtualDesktop::Run(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(tool, arguments);
    process.waitForFinished(15000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
