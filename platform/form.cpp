#include "platform/form.h"

#include "platform/application.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

Form::Form(const QString& caption, const QSize& clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
}

QPoint Form::CentredPosition(const QRect& screen, const QSize& outerSize) {
    const int left = (screen.width() - outerSize.width()) / 2;
    const int top = (screen.height() - outerSize.height()) / 2;
    return screen.topLeft() + QPoint(std::max(left, 0), std::max(top, 0));
}

void Form::ShowCentred() {
    if (m_onShow) {
        m_onShow();
    }
    winId(); // the native window exists, so its frame is known where the platform tells it
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        move(CentredPosition(screen->geometry(), frameGeometry().size()));
    }
    show();
}

void Form::Update() {
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (auto* app = Application::Instance()) {
        app->Terminate();
    }
}

} // namespace platform
