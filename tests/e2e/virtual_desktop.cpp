#include "virtual_desktop.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace {

constexpr int kStartMs = 30000; // generous: a loaded machine starts servers slowly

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
    const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // The server picks a free display itself and names it once it listens,
    // so tests running side by side never share one.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!WaitUntil(
            [&] {
                m_server.waitForReadyRead(50);
                return m_server.canReadLine() || m_server.state() != QProcess::Running;
            },
            kStartMs) ||
        !m_server.canReadLine()) {
        qWarning("virtual X server did not start: %s", m_server.readAllStandardError().constData());
        return;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
    if (manager == Manager::Openbox) {
        m_manager.setProcessEnvironment(Environment());
        m_manager.start(QStringLiteral("openbox"), {});
        // Openbox announces itself once it manages the screen.
        m_ready =
            m_manager.waitForStarted() &&
            WaitUntil([&] { return !Run(QStringLiteral("wmctrl"), {"-m"}).isEmpty(); }, kStartMs);
    } else {
        m_ready = true;
    }
    if (!m_ready) {
        qWarning("virtual desktop %s not ready: server %d, manager %d: %s", qPrintable(m_display),
                 int(m_server.state()), int(m_manager.state()),
                 m_manager.readAllStandardError().constData());
    }
}

VirtualDesktop::~VirtualDesktop() {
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

void VirtualDesktop::KillServer() {
    m_server.kill();
    m_server.waitForFinished();
}

QProcessEnvironment VirtualDesktop::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QString VirtualDesktop::Run(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(tool, arguments);
    process.waitForFinished(15000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
