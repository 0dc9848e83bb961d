#pragma once
// The spin edit on Win32: an edit field with a pair of arrow buttons of the
// backend's own, since Windows' up-down control steps at the press, repeats
// on its own timing and reads the field by its own rules. Keys, presses,
// timer ticks and focus changes go through the shared rules.

#include "platform/spin_rules.h"
#include "platform/win32/native.h"

namespace platform::native {

class SpinEditWindow : public Window {
public:
    static constexpr int kArrowWidth = 15;
    static constexpr UINT_PTR kRepeatTimer = 1;

    SpinEditWindow();

    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    void Step(int steps);
    // +1 over the up arrow, -1 over the down arrow, 0 elsewhere; client
    // coordinates of the spin edit.
    int ArrowAt(POINT at) const;
    HWND Field() const { return m_field; }
    void SetField(HWND field);
    // The focus went from the field to `next`.
    void Left(HWND next);

    SpinRules rules;

private:
    // The arrows' width in device pixels.
    int ArrowWidth() const;
    void Paint();
    bool PaintThemedBorder(HRGN region);
    void Layout();
    void EndHold();
    int ArrowUnderPointer() const;

    HWND m_field = nullptr;
    HeldArrow m_held;
    // The pointer is over the arrows (over the field: the field knows).
    bool m_hot = false;
};

} // namespace platform::native
