#include "platform/qt/application.h"

#include "platform/application.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/conversions.h"
#include "platform/qt/display_watch.h"
#include "platform/qt/error_box.h"
#include "platform/scope_exit.h"
#include "platform/user_error.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QWidget>

namespace platform {
namespace native {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    DisplayReached();
    setWindowIcon(QIcon(QStringLiteral(":/app/prundreim.png")));
    // Before any window exists, so that screen readers meet forms as frames.
    InstallAccessibility();
    // The Wayland app id: desktops match the window to its launcher by it.
    setDesktopFileName(QStringLiteral("de.rundreim.Rundreim"));
    // Closing the main window asks the application to terminate instead.
    setQuitOnLastWindowClosed(false);
    // The whole program speaks German, so Qt's own texts (context menus,
    // buttons) do too, whatever the user's locale; without the file they
    // stay English.
    if (m_platformTexts.load(QStringLiteral("qtbase_de"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&m_platformTexts);
    }
    // When no pause comes to show what a pause held back (a modal box, or
    // the end of a calculation inside another handler).
    m_heldBackTimer.setSingleShot(true);
    m_heldBackTimer.setTimerType(Qt::PreciseTimer);
    m_heldBackTimer.setInterval(
        2 * std::chrono::duration_cast<std::chrono::milliseconds>(FramePacer::kFrame).count());
    connect(&m_heldBackTimer, &QTimer::timeout, this, [this] { ShowHeldBack(); });
}

// Qt closes the display connection as the base class runs down; from here on
// nothing may look at it.
Application::~Application() {
    DisplayLeft();
}

// A calculation pauses far more often than a screen shows frames. A pause
// that does not paint takes the windows' pending repaint requests out of the
// queue before and after handling the rest; the marked areas stay marked,
// and one request per window brings them to screen later.
void Application::ProcessMessages() {
    const bool paint = m_pacer.PaintDue(FramePacer::Clock::now());
    if (paint) {
        ShowHeldBack();
    } else {
        HoldBackRepaints();
    }
    ++m_pauseDepth;
    const ScopeExit paused([this] { --m_pauseDepth; });
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!paint) {
        HoldBackRepaints();
    }
    m_pacer.PauseEnded(FramePacer::Clock::now());
}

void Application::HoldBackRepaints() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QCoreApplication::removePostedEvents(window, QEvent::UpdateRequest);
    }
    if (!m_heldBack) {
        m_heldBack = true;
        m_heldBackTimer.start();
    }
}

// The repaint manager asks for no repaint while its request is pending, so
// the held-back one is made here, at once: every area marked since is painted.
void Application::ShowHeldBack() {
    if (!m_heldBack) {
        return;
    }
    m_heldBack = false;
    m_heldBackTimer.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            QEvent request(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(window, &request);
        }
    }
    m_pacer.Painted(FramePacer::Clock::now());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (m_dispatchDepth == 0 && m_pauseDepth == 0 && !m_heldBack) {
        m_pacer.UpToDate(FramePacer::Clock::now());
    }
    ++m_dispatchDepth;
    const ScopeExit dispatched([this] {
        if (--m_dispatchDepth == 0 && m_pauseDepth == 0) {
            // Control is back in the loop: what a pause held back is shown,
            // and a terminated program ends here.
            ShowHeldBack();
            if (m_terminated && m_running) {
                QCoreApplication::exit(0);
            }
        }
    });
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        platform::Application::Instance()->ShowCurrentException();
    }
    return true;
}

} // namespace native

namespace {

// Qt keeps a reference to the argument count and the vector for the whole
// life of its application object.
int g_argc = 1;
char* g_argv[] = {nullptr, nullptr};
Application* g_instance = nullptr;

} // namespace

Application::Application(const char* programPath) {
    g_argv[0] = const_cast<char*>(programPath);
    g_argc = 1;
    m_native = std::make_unique<native::Application>(g_argc, g_argv);
    g_instance = this;
}

Application::~Application() {
    g_instance = nullptr;
}

Application* Application::Instance() {
    return g_instance;
}

void Application::SetTitle(const Text& title) {
    m_title = title;
    // The taskbar text; window titles that end in it get nothing appended.
    m_native->setApplicationDisplayName(native::ToQString(title));
}

void Application::ProcessMessages() {
    m_native->ProcessMessages();
}

// Ending Qt's loops here would end every loop started afterwards as well, an
// error box's among them; notify ends the loop once the outermost dispatch,
// which every close request arrives in, has returned.
void Application::Terminate() {
    m_native->m_terminated = true;
}

bool Application::Terminated() const {
    return m_native->m_terminated;
}

void Application::ResetTerminated() {
    m_native->m_terminated = false;
}

void Application::Run() {
    if (!m_native->m_terminated) {
        m_native->m_running = true;
        m_native->exec();
        m_native->m_running = false;
    }
}

void Application::ShowException(const Text& message) {
    // A held button (a spin edit's, say) lets go before the box appears.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
        QEvent ungrab(QEvent::UngrabMouse);
        QCoreApplication::sendEvent(grabber, &ungrab);
    }
    native::ErrorBox box(native::ToQString(m_title), native::ToQString(ErrorText(message)));
    box.exec();
}

} // namespace platform
