// Panels on Qt: a widget that paints the panel's colour and its bevel. Where
// its children go is the platform's own arithmetic (platform/panel.cpp).

#include "platform/panel.h"

#include "platform/qt/conversions.h"

#include <QApplication>
#include <QPainter>

namespace platform {
namespace native {
namespace {

class PanelWidget : public QWidget {
public:
    // The colour is the widget's own window colour; the bevel the panel's.
    PanelWidget(QWidget* parent, const QColor& color, const platform::Panel& panel)
        : QWidget(parent), m_panel(panel) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, color);
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        if (m_panel.Edge() == Bevel::Raised) {
            // Each edge fills the panel's outermost pixel as a whole: at a
            // fractional scale a one-pixel line drawn along the edge falls on
            // the device pixels that the children cover.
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

private:
    const platform::Panel& m_panel;
};

} // namespace
} // namespace native

Panel::Panel(Control& parent, Color color, Bevel bevel)
    : Control(static_cast<QWidget*>(
          new native::PanelWidget(native::WidgetOf(parent), native::ToQColor(color), *this))),
      m_bevel(bevel) {}

Color ButtonFaceColor() {
    return native::FromQColor(QApplication::palette().color(QPalette::Button));
}

} // namespace platform
