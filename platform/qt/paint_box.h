#pragma once
// A drawing area with a surface of its own. Paints that the window system
// asks for run the paint handler on the canvas and show the result; drawing
// outside a paint shows on screen at once and lasts until the next such paint.
// Before each paint the canvas takes the box's font and its colour, white.
// The surface holds device pixels at the screen's device pixel ratio, so that
// a dense screen shows the drawing sharp.

#include "platform/qt/canvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace platform::native {

class PaintBox : public QWidget {
public:
    using MouseDownHandler =
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;

    explicit PaintBox(QWidget* parent);

    Canvas& GetCanvas() { return m_canvas; }
    const QImage& Surface() const { return m_surface; }

    void OnPaint(std::function<void()> handler) { m_onPaint = std::move(handler); }
    void OnMouseDown(MouseDownHandler handler) { m_onMouseDown = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Show(const QRect& rect);
    // A white surface at the box's size and the screen's ratio.
    void NewSurface();

    QImage m_surface;
    Canvas m_canvas;
    std::function<void()> m_onPaint;
    MouseDownHandler m_onMouseDown;
    bool m_painting = false; // inside a paint the window system asked for
    bool m_showing = false;  // repainting only to show direct drawing
};

} // namespace platform::native
