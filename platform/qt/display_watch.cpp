#include "platform/qt/display_watch.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>
#include <xcb/xcb.h>

namespace platform::native {
namespace {

// A message Qt gave while starting, kept whole until it may be shown.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex g_mutex;
const char* g_program = nullptr;
QtMessageHandler g_qtHandler = nullptr;
bool g_reached = false;
std::vector<HeldMessage> g_held;
std::atomic<xcb_connection_t*> g_x11{nullptr};

// The display variables that are set, as the user would write them.
QByteArray NamedDisplays() {
    QStringList named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            named << QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name);
        }
    }
    return named.join(QStringLiteral(", ")).toLocal8Bit();
}

[[noreturn]] void EndUnreached() {
    std::fprintf(stderr,
                 "%s: kein Bildschirm erreichbar (%s); auf einem virtuellen Bildschirm starten "
                 "mit: xvfb-run -a %s\n",
                 g_program, NamedDisplays().constData(), g_program);
    std::fflush(stderr);
    // Qt is half started: nothing of it may run down.
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void EndLost() {
    std::fprintf(stderr, "%s: die Verbindung zum Bildschirm ist abgebrochen (%s)\n", g_program,
                 NamedDisplays().constData());
    std::fflush(stderr);
    // Nothing can be drawn or closed any more on a dead connection.
    std::_Exit(EXIT_FAILURE);
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    {
        const std::lock_guard lock(g_mutex);
        if (!g_reached) {
            // While starting, Qt gives up on a display it cannot reach with a
            // fatal message (and an abort after it).
            if (type == QtFatalMsg) {
                EndUnreached();
            }
            g_held.push_back(
                {type, context.file, context.line, context.function, context.category, text});
            return;
        }
    }
    // Qt reports a broken X connection and ends the process itself.
    if (xcb_connection_t* x11 = g_x11.load(); x11 && xcb_connection_has_error(x11)) {
        EndLost();
    }
    g_qtHandler(type, context, text);
}

} // namespace

void WatchDisplay(const char* program) {
    const std::lock_guard lock(g_mutex);
    g_program = program;
    g_qtHandler = qInstallMessageHandler(&Handle);
}

void DisplayReached() {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard lock(g_mutex);
        if (g_program == nullptr || g_reached) {
            return;
        }
        if (auto* x11 =
                qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            g_x11 = x11->connection();
        }
        g_reached = true;
        held.swap(g_held);
    }
    const auto text = [](const QByteArray& bytes) {
        return bytes.isNull() ? nullptr : bytes.constData();
    };
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(text(message.file), message.line, text(message.function),
                                         text(message.category));
        g_qtHandler(message.type, context, message.text);
    }
}

void DisplayLeft() {
    g_x11 = nullptr;
}

} // namespace platform::native
