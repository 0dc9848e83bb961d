#pragma once
// What every control of a window has: a place on its parent, a name, the
// keyboard focus. The backend creates the control's own object and alone
// looks inside it (Native()); the window code sees only these calls.

#include "platform/geometry.h"
#include "platform/text.h"

namespace platform {

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // In the parent's client coordinates.
    Rect Bounds() const;
    void SetBounds(const Rect& bounds);
    void MoveTo(int left, int top);
    void Resize(int width, int height);
    int Width() const { return Bounds().width; }
    int Height() const { return Bounds().height; }

    void SetFocus();
    // The name a tester looks the control up by.
    void SetName(const Text& name);
    // What a screen reader calls a control that has no label of its own.
    void SetAccessibleName(const Text& name);

    // The backend's object behind the control (a widget, a window handle).
    void* Native() const { return m_native; }

protected:
    explicit Control(void* native) : m_native(native) {}

private:
    void* m_native;
};

} // namespace platform
