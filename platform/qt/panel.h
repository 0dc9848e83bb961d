#pragma once
// A panel's widget: its colour and an optional raised one-pixel bevel. Where
// its children go is the platform's own arithmetic (platform/panel.h).

#include "platform/panel.h"

#include <QColor>
#include <QWidget>

namespace platform::native {

class Panel : public QWidget {
public:
    Panel(QWidget* parent, const QColor& color, Bevel bevel = Bevel::None);

    QColor Color() const { return m_color; }
    Bevel Edge() const { return m_raised ? Bevel::Raised : Bevel::None; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    bool m_raised;
};

} // namespace platform::native
