#include "platform/qt/paint_box.h"

#include "platform/qt/native.h"
#include "platform/scope_exit.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform::native {

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent), m_surface(1, 1, QImage::Format_RGB32), m_canvas(&m_surface) {
    m_surface.fill(Qt::white);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.SetFont(FromQFont(font()));
    m_canvas.OnChanged([this](const QRect& rect) { Show(rect); });
}

void PaintBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_canvas.SetFont(FromQFont(font()));
    }
    QWidget::changeEvent(event);
}

void PaintBox::Show(const QRect& rect) {
    if (m_painting || !isVisible()) {
        return; // the paint under way shows it, or the first paint will
    }
    m_showing = true;
    const ScopeExit shown([this] { m_showing = false; });
    repaint(rect);
}

void PaintBox::NewSurface() {
    const qreal ratio = devicePixelRatio();
    m_surface = QImage(Canvas::ToDevice(width(), ratio), Canvas::ToDevice(height(), ratio),
                       QImage::Format_RGB32);
    m_surface.setDevicePixelRatio(ratio);
    m_surface.fill(Qt::white);
}

void PaintBox::resizeEvent(QResizeEvent*) {
    NewSurface();
}

void PaintBox::paintEvent(QPaintEvent* event) {
    QRegion region = event->region();
    const bool renewed = m_surface.devicePixelRatio() != devicePixelRatio();
    if (renewed) {
        NewSurface(); // on a screen of another density: all of it afresh
        region = rect();
    }
    if ((!m_showing || renewed) && m_onPaint) {
        m_canvas.SetFont(FromQFont(font()));
        m_canvas.SetBrushColor(kWhite);
        m_painting = true;
        m_canvas.SetClip(region);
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

void PaintBox::mousePressEvent(QMouseEvent* event) {
    if (m_onMouseDown) {
        const QPoint at = event->position().toPoint();
        m_onMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    }
}

// The second press of a double-click is a press as well.
void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

} // namespace platform::native
