#include "platform/paint_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {
namespace {

// Sets a flag for the length of a scope, also when a handler throws.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

PaintBox::PaintBox(QWidget* parent)
    : QWidget(parent), m_surface(1, 1, QImage::Format_RGB32), m_canvas(&m_surface) {
    m_surface.fill(Qt::white);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.Font() = font();
    m_canvas.OnChanged([this](const QRect& rect) { Show(rect); });
}

void PaintBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_canvas.Font() = font();
    }
    QWidget::changeEvent(event);
}

void PaintBox::Show(const QRect& rect) {
    if (m_painting || !isVisible()) {
        return; // the paint under way shows it, or the first paint will
    }
    FlagScope showing(m_showing);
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
        m_canvas.Font() = font();
        m_canvas.SetBrushColor(Qt::white);
        FlagScope painting(m_painting);
        m_canvas.SetClip(region);
        struct ClipReset {
            Canvas& canvas;
            ~ClipReset() { canvas.ClearClip(); }
        } reset{m_canvas};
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

} // namespace platform
