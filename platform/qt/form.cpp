#include "platform/qt/form.h"

#include "platform/qt/application.h"
#include "platform/qt/frame_extents.h"
#include "platform/qt/native.h"

#include <QCloseEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace platform::native {

Form::Form(const QString& caption, const QSize& clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    m_fixedSize = clientSize;
}

QPoint Form::CentredPosition(const QRect& screen, const QSize& outerSize) {
    const Point at =
        platform::CentredPosition(FromQRect(screen), {outerSize.width(), outerSize.height()});
    return {at.x, at.y};
}

void Form::ShowCentred() {
    if (m_onShow) {
        m_onShow();
    }
    winId(); // the native window exists, not yet mapped
    windowHandle()->installEventFilter(this);
    KeepSizeOnWayland();
    // Before the frame is asked for: it can depend on them.
    SetFixedBorderHints(*windowHandle());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before mapping, Qt knows the frame only on some platforms; on X11
        // the window manager tells it on request. The window keeps its
        // client position when framed, so the client goes inside the
        // centred outer rectangle.
        const QRect client = geometry();
        const QRect outer = frameGeometry();
        const QMargins known(client.left() - outer.left(), client.top() - outer.top(),
                             outer.right() - client.right(), outer.bottom() - client.bottom());
        const QMargins frame = FrameExtents(*windowHandle()).value_or(known);
        if (const std::optional<QSize> native = NativeSize(*windowHandle())) {
            // On a dense X11 screen the frame is in device pixels and Qt's
            // scaled coordinates reach only some device pixels: centre in
            // device pixels, and place the window there past Qt.
            const qreal ratio = windowHandle()->devicePixelRatio();
            const QRect area = screen->geometry();
            const QRect nativeArea(area.topLeft(), (QSizeF(area.size()) * ratio).toSize());
            const QPoint clientAt = CentredPosition(nativeArea, native->grownBy(frame)) +
                                    QPoint(frame.left(), frame.top());
            const QPointF scaled = QPointF(clientAt - nativeArea.topLeft()) / ratio;
            // Qt applies a hidden widget's geometry only when it shows it;
            // its window takes it at once, so that nothing comes after the
            // exact move.
            const QRect nearest(area.topLeft() + scaled.toPoint(), size());
            setGeometry(nearest);
            windowHandle()->setGeometry(nearest);
            MoveNative(*windowHandle(), clientAt);
        } else {
            const QPoint outerAt = CentredPosition(screen->geometry(), size().grownBy(frame));
            setGeometry(QRect(outerAt + QPoint(frame.left(), frame.top()), size()));
        }
    }
    show();
}

// Qt's title bar on Wayland has a maximise button that no window flag
// removes. The compositor answers a press with a maximised state that the
// window must fill exactly, or it ends the connection; so the window lets go
// of its size while the state is asked for, fills it, asks to be restored at
// once and takes its size back when it is.
void Form::KeepSizeOnWayland() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return;
    }
    connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMaximized && !m_sizeFreed) {
            m_sizeFreed = true;
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    });
}

// A state the compositor has set (and the window has taken on).
void Form::WaylandStateChanged() {
    const Qt::WindowStates states = windowHandle()->windowStates();
    if (states & Qt::WindowMaximized) {
        // Asked before the filled state is shown, the compositor would take
        // it for no change.
        m_leaveMaximised = true;
        update();
    } else if (m_sizeFreed && !(states & Qt::WindowFullScreen)) {
        m_sizeFreed = false;
        setFixedSize(m_fixedSize);
    }
}

void Form::paintEvent(QPaintEvent*) {
    if (m_leaveMaximised) {
        m_leaveMaximised = false;
        // After this paint has gone to the compositor.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const Qt::WindowStates states = windowHandle()->windowStates();
                if (states & Qt::WindowMaximized) {
                    windowHandle()->setWindowStates(states & ~Qt::WindowMaximized);
                }
            },
            Qt::QueuedConnection);
    }
}

void Form::Update() {
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

// On X11 Qt answers an uncover by copying its stored image back, which would
// bring back drawing made outside paints; every control paints the uncovered
// part instead (marking the form alone repaints none of them there).
bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange &&
        event->spontaneous() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        WaylandStateChanged();
    }
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion uncovered = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        if (!uncovered.isEmpty()) {
            for (QWidget* control : findChildren<QWidget*>()) {
                if (control->isVisible()) {
                    const QRegion local =
                        uncovered.translated(-control->mapTo(this, QPoint())) & control->rect();
                    if (!local.isEmpty()) {
                        control->update(local);
                    }
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (auto* app = Application::Instance()) {
        app->Terminate();
    }
}

} // namespace platform::native
