#pragma once
// A drawing area with a canvas. Paints that the window system asks for run
// the paint handler on the canvas, confined to the part being painted, with
// the box's font and a white brush; drawing outside a paint shows on screen
// at once and lasts until the next such paint.

#include "platform/canvas.h"
#include "platform/control.h"
#include "platform/input.h"

#include <functional>

namespace platform {

class PaintBox : public Control {
public:
    using MouseDownHandler = std::function<void(MouseButton, ShiftState, int x, int y)>;

    explicit PaintBox(Control& parent);

    Canvas& GetCanvas();
    void OnPaint(std::function<void()> handler);
    // Every press, the second of a double-click included.
    void OnMouseDown(MouseDownHandler handler);
};

} // namespace platform
