#include "platform/qt/panel.h"

#include <QPainter>

namespace platform::native {

Panel::Panel(QWidget* parent, const QColor& color, Bevel bevel)
    : QWidget(parent), m_color(color), m_raised(bevel == Bevel::Raised) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    if (m_raised) {
        // Each edge fills the panel's outermost pixel as a whole: at a
        // fractional scale a one-pixel line drawn along the edge falls on the
        // device pixels that the children cover.
        const qreal w = width();
        const qreal h = height();
        const QColor lit(255, 255, 255);
        const QColor shaded(160, 160, 160);
        painter.fillRect(QRectF(0, 0, w, 1), lit);
        painter.fillRect(QRectF(0, 0, 1, h), lit);
        painter.fillRect(QRectF(0, h - 1, w, 1), shaded);
        painter.fillRect(QRectF(w - 1, 0, 1, h), shaded);
    }
}

} // namespace platform::native
