#include "platform/qt/form.h"

#include "platform/application.h"
#include "platform/form.h"
#include "platform/qt/conversions.h"
#include "platform/qt/frame_extents.h"

#include <QCloseEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace platform {
namespace native {

FormWidget::FormWidget(const QString& caption, const QSize& clientSize)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    m_fixedSize = clientSize;
}

// Qt's title bar on Wayland has a maximise button that no window flag
// removes. The compositor answers a press with a maximised state that the
// window must fill exactly, or it ends the connection; so the window lets go
// of its size while the state is asked for, fills it, asks to be restored at
// once and takes its size back when it is.
void FormWidget::KeepSizeOnWayland() {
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
void FormWidget::WaylandStateChanged() {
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

void FormWidget::paintEvent(QPaintEvent*) {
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

// On X11 Qt answers an uncover by copying its stored image back, which would
// bring back drawing made outside paints; every control paints the uncovered
// part instead (marking the form alone repaints none of them there).
bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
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

void FormWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (auto* app = platform::Application::Instance()) {
        app->Terminate();
    }
}

} // namespace native

using native::FormWidget;
using native::FrameExtents;
using native::FromQRect;
using native::FromQString;
using native::MoveNative;
using native::NativeSize;
using native::SetFixedBorderHints;
using native::ToQFont;
using native::ToQString;
using native::WidgetOf;

namespace {

// Where the window's outer frame goes: centred, never at a negative place.
QPoint CentredPosition(const QRect& screen, const QSize& outerSize) {
    const Point at =
        platform::CentredPosition(FromQRect(screen), {outerSize.width(), outerSize.height()});
    return {at.x, at.y};
}

} // namespace

Form::Form(const Text& caption, Size clientSize)
    : Control(static_cast<QWidget*>(
          new FormWidget(ToQString(caption), QSize(clientSize.width, clientSize.height)))) {}

// The widget goes first, and its children with it; the controls only point
// at them.
Form::~Form() {
    delete WidgetOf<FormWidget>(*this);
}

Text Form::Caption() const {
    return FromQString(WidgetOf(*this)->windowTitle());
}

Rect Form::ClientRect() const {
    return FromQRect(WidgetOf(*this)->rect());
}

void Form::SetFont(const Font& font) {
    WidgetOf(*this)->setFont(ToQFont(font));
}

void Form::SetTabOrder(std::initializer_list<Control*> order) {
    const Control* previous = nullptr;
    for (const Control* control : order) {
        if (previous) {
            QWidget::setTabOrder(WidgetOf(*previous), WidgetOf(*control));
        }
        previous = control;
    }
    if (order.size() > 1) {
        QWidget::setTabOrder(WidgetOf(*previous), WidgetOf(**order.begin()));
    }
}

void Form::ShowCentred() {
    RunShowHandler();
    FormWidget& form = *WidgetOf<FormWidget>(*this);
    form.winId(); // the native window exists, not yet mapped
    form.windowHandle()->installEventFilter(&form);
    form.KeepSizeOnWayland();
    // Before the frame is asked for: it can depend on them.
    SetFixedBorderHints(*form.windowHandle());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Before mapping, Qt knows the frame only on some platforms; on X11
        // the window manager tells it on request. The window keeps its
        // client position when framed, so the client goes inside the
        // centred outer rectangle.
        const QRect client = form.geometry();
        const QRect outer = form.frameGeometry();
        const QMargins known(client.left() - outer.left(), client.top() - outer.top(),
                             outer.right() - client.right(), outer.bottom() - client.bottom());
        const QMargins frame = FrameExtents(*form.windowHandle()).value_or(known);
        if (const std::optional<QSize> native = NativeSize(*form.windowHandle())) {
            // On a dense X11 screen the frame is in device pixels and Qt's
            // scaled coordinates reach only some device pixels: centre in
            // device pixels, and place the window there past Qt.
            const qreal ratio = form.windowHandle()->devicePixelRatio();
            const QRect area = screen->geometry();
            const QRect nativeArea(area.topLeft(), (QSizeF(area.size()) * ratio).toSize());
            const QPoint clientAt = CentredPosition(nativeArea, native->grownBy(frame)) +
                                    QPoint(frame.left(), frame.top());
            const QPointF scaled = QPointF(clientAt - nativeArea.topLeft()) / ratio;
            // Qt applies a hidden widget's geometry only when it shows it;
            // its window takes it at once, so that nothing comes after the
            // exact move.
            const QRect nearest(area.topLeft() + scaled.toPoint(), form.size());
            form.setGeometry(nearest);
            form.windowHandle()->setGeometry(nearest);
            MoveNative(*form.windowHandle(), clientAt);
        } else {
            const QPoint outerAt = CentredPosition(screen->geometry(), form.size().grownBy(frame));
            form.setGeometry(QRect(outerAt + QPoint(frame.left(), frame.top()), form.size()));
        }
    }
    form.show();
}

void Form::Update() {
    QCoreApplication::sendPostedEvents(WidgetOf(*this), QEvent::UpdateRequest);
}

} // namespace platform
