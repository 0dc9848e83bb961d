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

void Panel::Place(QWidget* child, Align align) {
    m_placed.push_back({child, align});
}

QRect Panel::ClientRect() const {
    const int inset = m_raised ? 1 : 0;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void Panel::Arrange() {
    QRect rest = ClientRect();
    for (const Align pass : {Align::Top, Align::Left, Align::Right, Align::Client}) {
        for (const auto& [child, align] : m_placed) {
            if (align != pass) {
                continue;
            }
            switch (align) {
            case Align::Top:
                child->setGeometry(rest.left(), rest.top(), rest.width(), child->height());
                rest.setTop(rest.top() + child->height());
                break;
            case Align::Left:
                child->setGeometry(rest.left(), rest.top(), child->width(), rest.height());
                rest.setLeft(rest.left() + child->width());
                break;
            case Align::Right:
                child->setGeometry(rest.right() + 1 - child->width(), rest.top(), child->width(),
                                   rest.height());
                rest.setRight(rest.right() - child->width());
                break;
            case Align::Client:
                child->setGeometry(rest);
                break;
            case Align::None:
                break;
            }
        }
    }
    for (const auto& placement : m_placed) {
        if (auto* panel = dynamic_cast<Panel*>(placement.child)) {
            panel->Arrange();
        }
    }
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
