#include "virtual_desktop.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <functional>

namespace {

constexpr int kFirstDisplay = 140;
constexpr int kDisplaysToTry = 40;
constexpr int kStartMs = 10000;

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
    for (int number = kFirstDisplay; number < kFirstDisplay + kDisplaysToTry; ++number) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            continue;
        }
        m_display = QStringLiteral(":%1").arg(number);
        m_server.start(QStringLiteral("Xvfb"),
                       {m_display, QStringLiteral("-screen"), QStringLiteral("0"), size,
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted()) {
            return;
        }
        const bool up = WaitUntil(
            [&] {
                return m_server.state() != QProcess::Running ||
                       Run(QStringLiteral("xdpyinfo"), {}).contains(QStringLiteral("dimensions"));
            },
            kStartMs);
        if (up && m_server.state() == QProcess::Running) {
            break;
        }
        m_server.kill();
        m_server.waitForFinished();
    }
    if (m_server.state() != QProcess::Running) {
        return;
    }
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
