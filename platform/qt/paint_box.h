#pragma once
// The paint box on Qt: a widget with a surface of its own, an image that the
// canvas draws on and that each paint shows. The surface holds device pixels
// at the screen's device pixel ratio, so that a dense screen shows the
// drawing sharp.

#include "platform/paint_box.h"
#include "platform/qt/canvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform::native {

class PaintBoxWidget : public QWidget {
public:
    explicit PaintBoxWidget(QWidget* parent);

    const QImage& Surface() const { return m_surface; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class platform::PaintBox;

    void Show(const QRect& rect);
    // A white surface at the box's size and the screen's ratio.
    void NewSurface();

    QImage m_surface;
    Canvas m_canvas;
    std::function<void()> m_onPaint;
    platform::PaintBox::MouseDownHandler m_onMouseDown;
    bool m_painting = false; // inside a paint the window system asked for
    bool m_showing = false;  // repainting only to show direct drawing
};

} // namespace platform::native
