// The paint box on Win32: a child window without keyboard focus whose paints
// run the paint handler on the paint's own context, confined by Windows to
// the part being painted, with the box's font and a white brush.

#include "platform/paint_box.h"

#include "platform/density.h"
#include "platform/scope_exit.h"
#include "platform/win32/canvas.h"
#include "platform/win32/native.h"

#include <windowsx.h>

namespace platform::native {

class PaintBoxWindow : public Window {
public:
    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) override {
        switch (message) {
        case WM_ERASEBKGND:
            return 1; // every paint fills what it paints
        case WM_SETFONT:
            if (canvas) {
                canvas->SetFont(FontOf(m_font, RatioOf(window)));
            }
            return std::nullopt;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC context = ::BeginPaint(window, &paint);
            const ScopeExit painted([&] {
                canvas->EndPaint();
                ::EndPaint(window, &paint);
            });
            if (onPaint) {
                canvas->SetFont(FontOf(m_font, RatioOf(window)));
                canvas->SetBrushColor(kWhite);
                canvas->BeginPaint(context);
                onPaint();
            }
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            if (onMouseDown) {
                const MouseButton button = message == WM_LBUTTONDOWN   ? MouseButton::Left
                                           : message == WM_RBUTTONDOWN ? MouseButton::Right
                                           : message == WM_MBUTTONDOWN ? MouseButton::Middle
                                                                       : MouseButton::Other;
                const ShiftState shift{(wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0,
                                       GetKeyState(VK_MENU) < 0};
                // In the layout's pixels, as the canvas draws.
                const double ratio = RatioOf(window);
                onMouseDown(button, shift, LogicalPixelAt(GET_X_LPARAM(lParam), ratio),
                            LogicalPixelAt(GET_Y_LPARAM(lParam), ratio));
            }
            return message == WM_XBUTTONDOWN ? TRUE : 0;
        default:
            return std::nullopt;
        }
    }

    std::unique_ptr<GdiCanvas> canvas;
    std::function<void()> onPaint;
    PaintBox::MouseDownHandler onMouseDown;
};

} // namespace platform::native

namespace platform {

using native::HwndOf;
using native::PaintBoxWindow;
using native::StateAs;

// Without CS_DBLCLKS in its class, the second press of a double-click comes
// as a press as well.
PaintBox::PaintBox(Control& parent)
    : Control(native::CreateOwnWindow(native::kOwnClass, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                                      HwndOf(parent), {}, std::make_unique<PaintBoxWindow>())) {
    auto* box = StateAs<PaintBoxWindow>(HwndOf(*this));
    box->canvas = std::make_unique<native::GdiCanvas>(HwndOf(*this));
    box->canvas->SetFont(native::FontOf(box->GetFont(), native::RatioOf(HwndOf(*this))));
}

Canvas& PaintBox::GetCanvas() {
    auto* box = StateAs<PaintBoxWindow>(HwndOf(*this));
    return *box->canvas;
}

void PaintBox::OnPaint(std::function<void()> handler) {
    StateAs<PaintBoxWindow>(HwndOf(*this))->onPaint = std::move(handler);
}

void PaintBox::OnMouseDown(MouseDownHandler handler) {
    StateAs<PaintBoxWindow>(HwndOf(*this))->onMouseDown = std::move(handler);
}

} // namespace platform
