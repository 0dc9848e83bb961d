/*
 * Keeps the drawing in an image of device pixels and copies it to the screen at each paint.
 * Drawing done outside a paint arrives in Show through the canvas's change callback and is shown
 * by a repaint that skips the program's paint handler; any other paint runs the handler first,
 * clipped to the region asked for. The flags m_painting and m_showing keep these two ways apart. A
 * new size or density replaces the image with a white one.
 */
#include "platform/qt/paint_box.h"

#include "platform/qt/conversions.h"
#include "platform/scope_exit.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {
namespace native {
namespace {

MouseButton FromQt(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

ShiftState FromQt(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

} // namespace

PaintBoxWidget::PaintBoxWidget(QWidget* parent)
    : QWidget(parent), m_surface(1, 1, QImage::Format_RGB32), m_canvas(&m_surface) {
    m_surface.fill(Qt::white);
    setFocusPolicy(Qt::NoFocus);
    // Qt clears nothing behind this widget before a paint, so the surface has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.SetFont(FromQFont(font()));
    m_canvas.OnChanged([this](const QRect& rect) { Show(rect); });
}

void PaintBoxWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_canvas.SetFont(FromQFont(font()));
    }
    QWidget::changeEvent(event);
}

void PaintBoxWidget::Show(const QRect& rect) {
    if (m_painting || !isVisible()) {
        return; // the paint under way shows it, or the first paint will
    }
    // repaint() runs paintEvent before it returns, so the flag is still set there; a deferred
    // update() would find it cleared.
    m_showing = true;
    const ScopeExit shown([this] { m_showing = false; });
    repaint(rect);
}

void PaintBoxWidget::NewSurface() {
    const qreal ratio = devicePixelRatio();
    // Assigned into the same member, because the canvas was given its address at construction.
    m_surface = QImage(Canvas::ToDevice(width(), ratio), Canvas::ToDevice(height(), ratio),
                       QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    m_surface.fill(Qt::white);
}

void PaintBoxWidget::resizeEvent(QResizeEvent*) {
    NewSurface();
}

void PaintBoxWidget::paintEvent(QPaintEvent* event) {
    QRegion region = event->region();
    const bool renewed = m_surface.devicePixelRatio() != devicePixelRatio();
    if (renewed) {
        NewSurface(); // on a screen of another density: all of it afresh
        region = rect();
    }
    // A renewed surface is blank, so the handler runs even if the repaint was only meant to show
    // direct drawing.
    if ((!m_showing || renewed) && m_onPaint) {
        // Each run of the handler starts from the widget's font and a white brush, whatever
        // earlier drawing left set.
        m_canvas.SetFont(FromQFont(font()));
        m_canvas.SetBrushColor(kWhite);
        m_painting = true;
        m_canvas.SetClip(region);
        // Undone even if the handler throws: with m_painting left set, Show would ignore all later
        // direct drawing.
        const ScopeExit painted([this] {
            m_canvas.ClearClip();
            m_painting = false;
        });
        m_onPaint();
    }
    // The painter is confined to the region; the image maps one for one onto
    // the device pixels, as it has their ratio.
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_surface);
}

void PaintBoxWidget::mousePressEvent(QMouseEvent* event) {
    if (m_onMouseDown) {
        const QPoint at = event->position().toPoint();
        m_onMouseDown(FromQt(event->button()), FromQt(event->modifiers()), at.x(), at.y());
    }
}

// The second press of a double-click is a press as well.
void PaintBoxWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace native

using native::PaintBoxWidget;
using native::WidgetOf;

PaintBox::PaintBox(Control& parent)
    : Control(static_cast<QWidget*>(new PaintBoxWidget(WidgetOf(parent)))) {}

Canvas& PaintBox::GetCanvas() {
    return WidgetOf<PaintBoxWidget>(*this)->m_canvas;
}

// A new handler replaces the former one, and an empty one turns the call off, since paintEvent
// tests it first.
void PaintBox::OnPaint(std::function<void()> handler) {
    WidgetOf<PaintBoxWidget>(*this)->m_onPaint = std::move(handler);
}

void PaintBox::OnMouseDown(MouseDownHandler handler) {
    WidgetOf<PaintBoxWidget>(*this)->m_onMouseDown = std::move(handler);
}

} // namespace platform
