#include "platform/application.h"

#include <QIcon>
#include <QMessageBox>
#include <QWidget>
#include <exception>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QIcon(QStringLiteral(":/app/prundreim.png")));
    setDesktopFileName(QStringLiteral("de.rundreim.Rundreim"));
    // Closing the main window asks the application to terminate instead.
    setQuitOnLastWindowClosed(false);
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

void Application::Terminate() {
    m_terminated = true;
    QCoreApplication::exit(0);
}

int Application::Run() {
    if (!m_terminated) {
        exec();
    }
    return 0;
}

QString ErrorText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void Application::ShowException(const QString& message) {
    // A held button (a spin edit's, say) lets go before the box appears.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
        QEvent ungrab(QEvent::UngrabMouse);
        QCoreApplication::sendEvent(grabber, &ungrab);
    }
    QMessageBox box(QMessageBox::Critical, m_title, ErrorText(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unbekannter Fehler"));
    }
    return true;
}

} // namespace platform
