#include "platform/qt/application.h"

#include "platform/qt/accessibility.h"
#include "platform/qt/display_watch.h"
#include "platform/qt/error_box.h"
#include "platform/qt/native.h"
#include "platform/scope_exit.h"
#include "platform/user_error.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QWidget>

namespace platform::native {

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
}

// Qt closes the display connection as the base class runs down; from here on
// nothing may look at it.
Application::~Application() {
    DisplayLeft();
}

Application* Application::Instance() {
    return static_cast<Application*>(QCoreApplication::instance());
}

void Application::SetTitle(const QString& title) {
    m_title = title;
    // The taskbar text; window titles that end in it get nothing appended.
    setApplicationDisplayName(title);
}

void Application::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Ending Qt's loops here would end every loop started afterwards as well, an
// error box's among them; notify ends the loop once the outermost dispatch,
// which every close request arrives in, has returned.
void Application::Terminate() {
    m_terminated = true;
}

void Application::Run() {
    if (!m_terminated) {
        m_running = true;
        exec();
        m_running = false;
    }
}

void Application::ShowException(const QString& message) {
    // A held button (a spin edit's, say) lets go before the box appears.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
        QEvent ungrab(QEvent::UngrabMouse);
        QCoreApplication::sendEvent(grabber, &ungrab);
    }
    ErrorBox box(m_title, ToQString(platform::ErrorText(FromQString(message))));
    box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    ++m_dispatchDepth;
    const ScopeExit dispatched([this] {
        // Control is back in the loop: a terminated program ends here.
        if (--m_dispatchDepth == 0 && m_terminated && m_running) {
            QCoreApplication::exit(0);
        }
    });
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        platform::Application::Instance()->ShowCurrentException();
    }
    return true;
}

} // namespace platform::native
