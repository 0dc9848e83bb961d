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
        const QRect r = rect();
        painter.setPen(QColor(255, 255, 255)); // lit edges
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(QColor(160, 160, 160)); // shaded edges
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

} // namespace platform::native
