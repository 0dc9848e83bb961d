// The platform's window on Win32: a top-level window with a fixed border and
// the system menu, its keyboard order, and the close request that only asks
// the application to terminate.

#include "platform/form.h"

#include "platform/density.h"
#include "platform/win32/application.h"
#include "platform/win32/edit.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <vector>

namespace platform::native {

// Without WS_THICKFRAME the border cannot be dragged, and WS_CLIPCHILDREN keeps the form's
// background off its controls. The window is created with this style and measured with it in
// OuterSize, so both must go on using the one constant.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr UINT kDpiChanged = 0x02E0; // WM_DPICHANGED, Windows 8.1 on

// The outer size of a form whose client area has the given device size, with
// the frame Windows draws at that density.
SIZE OuterSize(Size client, int dpi) {
    RECT outer{0, 0, client.width, client.height};
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    // Looked up once at run time, because a direct import would keep the program from starting on
    // a Windows that lacks the function.
    static const auto adjustForDpi = reinterpret_cast<Adjust>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjustForDpi) {
        adjustForDpi(&outer, kFormStyle, FALSE, 0, static_cast<UINT>(dpi));
    } else {
        // This measures the frame without regard to `dpi`; Fit corrects the difference afterwards.
        AdjustWindowRectEx(&outer, kFormStyle, FALSE, 0);
    }
    // The rectangle grows outwards from a client area at 0,0, so left and top turn negative. With
    // a frame of 3 and a caption of 25 on top, a client of 200 by 100 becomes -3,-25,203,103,
    // which is 206 by 128.
    return {outer.right - outer.left, outer.bottom - outer.top};
}

class FormWindow : public Window {
public:
    // The form owns the one font that it shares with its controls; WM_SETFONT hands out the handle
    // without passing on ownership.
    ~FormWindow() override {
        if (m_font) {
            DeleteObject(m_font);
        }
    }

    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) override {
        switch (message) {
        case WM_CLOSE:
            // The window stays until the loop has ended.
            if (auto* application = Application::Instance()) {
                application->Terminate();
            }
            // Answering here keeps DefWindowProc from its own reply to WM_CLOSE, which is to
            // destroy the window.
            return 0;
        // Remembers which control had the focus when the form is deactivated and gives it back on
        // activation. Returning 0 also skips DefWindowProc, which would put the focus on the form
        // itself.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) {
                    m_focus = focus;
                }
            } else if (m_focus && IsWindow(m_focus) && !HIWORD(wParam)) {
                // The remembered control may have been destroyed meanwhile, hence IsWindow; a
                // nonzero high word means the form is minimised and should take no focus yet.
                SetFocus(m_focus);
            }
            return 0;
        case WM_DESTROY:
            if (auto* application = Application::Instance()) {
                application->FormGone(window);
            }
            break;
        case kDpiChanged:
            // The low word is the new density. Of the rectangle Windows suggests only the position
            // is used, as Fit works out the size from the layout.
            SetDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
        }
        return std::nullopt;
    }

    int Dpi() const override { return m_dpi; }
    Size ClientSize() const { return m_clientSize; }

    // The form's client area in layout pixels, at the density of its screen.
    void Fit(Size clientSize, int dpi) {
        // Both are stored before the window is resized, because SetWindowPos sends messages before
        // it returns and Dpi() must answer them with the new density.
        m_clientSize = clientSize;
        m_dpi = dpi;
        const double ratio = RatioOfDpi(dpi);
        // At 144 dpi the ratio is 1.5, so a layout of 400 by 300 needs a client area of 600 by 450
        // device pixels.
        const Size device{ToDevice(clientSize.width, ratio), ToDevice(clientSize.height, ratio)};
        SIZE outer = OuterSize(device, dpi);
        SetWindowPos(m_hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Where the frame Windows draws is not the one of that density's
        // metrics, the client area tells by how much.
        RECT client{};
        GetClientRect(m_hwnd, &client);
        if (client.right != device.width || client.bottom != device.height) {
            // If 600 pixels were wanted and the client area came out at 596, the frame took 4 more
            // than reckoned and the outer width grows by 4.
            outer.cx += device.width - client.right;
            outer.cy += device.height - client.bottom;
            SetWindowPos(m_hwnd, nullptr, 0, 0, outer.cx, outer.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // The font in layout pixels, made for the form's density.
    void SetLayoutFont(const Font& font) {
        m_layoutFont = font;
        m_hasFont = true;
        SetFont(MakeFont(font, RatioOfDpi(m_dpi)));
    }

    // On a screen of another density the same layout again: each control's
    // place as read at the old density, then the frame, the places and the
    // font at the new one.
    void SetDpi(int dpi, const RECT* suggested) {
        // Fit sets m_dpi before it resizes, so a change message for that same density arriving
        // meanwhile ends here.
        if (dpi <= 0 || dpi == m_dpi) {
            return;
        }
        struct Laid {
            HWND window;
            int depth;
            Rect bounds;
            bool size;
        };
        std::vector<Laid> laid;
        const double oldRatio = RatioOfDpi(m_dpi);
        // EnumChildWindows visits descendants at every level, not just direct children. The depth
        // counts the parents above a window: 1 for a control on the form, 2 for one in a panel on
        // it.
        EnumChildWindows(
            m_hwnd,
            [](HWND child, LPARAM list) {
                if (LaidOut(child)) {
                    int depth = 0;
                    for (HWND up = GetParent(child); up; up = GetParent(up)) {
                        ++depth;
                    }
                    reinterpret_cast<std::vector<Laid>*>(list)->push_back(
                        {child, depth, {}, SizedInLayout(child)});
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&laid));
        // All places are read before anything moves, since edges are rounded from the form's
        // client origin and a moved parent would falsify its children's.
        for (Laid& control : laid) {
            control.bounds = LogicalBounds(control.window, oldRatio);
        }
        // Parents come before their children, so that each control is placed in a parent that
        // already stands where it belongs.
        std::stable_sort(laid.begin(), laid.end(),
                         [](const Laid& a, const Laid& b) { return a.depth < b.depth; });
        // The layout size stays the same; only the device size follows the density.
        Fit(m_clientSize, dpi);
        if (suggested) {
            SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const double ratio = RatioOfDpi(dpi);
        for (const Laid& control : laid) {
            PlaceLogical(control.window, control.bounds, ratio, control.size);
        }
        if (m_hasFont) {
            SetLayoutFont(m_layoutFont);
        }
        // Windows may carry a moved window's old pixels along, so the whole tree is drawn again.
        RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }

    // In an inactive form the control is only remembered, and WM_ACTIVATE focuses it later;
    // calling SetFocus at once would activate the form.
    void Focus(HWND control) {
        m_focus = control;
        if (GetActiveWindow() == m_hwnd) {
            SetFocus(control);
        }
    }

    // Replaces the form's font on the form and on every control in it.
    void SetFont(HFONT font) {
        HFONT old = m_font;
        SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EnumChildWindows(
            m_hwnd,
            [](HWND child, LPARAM handle) {
                SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(handle), TRUE);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(font));
        // Setting the same handle again must not delete the font now in use.
        if (old && old != font) {
            DeleteObject(old);
        }
    }

    // The controls Tab visits, in order; the handles are borrowed.
    std::vector<HWND> tabOrder;

private:
    HWND m_focus = nullptr;
    int m_dpi = USER_DEFAULT_SCREEN_DPI;
    Size m_clientSize;
    Font m_layoutFont;
    bool m_hasFont = false;
};

// Returns true when the key has been used up and must not be dispatched. Tab with Ctrl or Alt down
// is left alone; GetKeyState is negative while a key is down.
bool HandleTabKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0 ||
        GetKeyState(VK_MENU) < 0) {
        return false;
    }
    auto* form = StateAs<FormWindow>(GetAncestor(message.hwnd, GA_ROOT));
    if (!form || form->tabOrder.empty()) {
        return false;
    }
    const std::vector<HWND>& order = form->tabOrder;
    const auto count = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        // IsChild finds a compound control such as the spin edit, where the focus is in a field
        // inside the listed window.
        if (order[static_cast<std::size_t>(i)] == message.hwnd ||
            IsChild(order[static_cast<std::size_t>(i)], message.hwnd)) {
            at = i;
            break;
        }
    }
    const int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    if (at < 0) {
        // For a window outside the order, the start is chosen so that the first step lands on an
        // end: with 4 controls, forwards gives (-1 + 1 + 4) % 4 = 0 and backwards (0 - 1 + 4) % 4
        // = 3.
        at = step > 0 ? -1 : 0;
    }
    // One round at most, passing over hidden and disabled controls. If none can take the focus it
    // stays put, yet the key still counts as handled.
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step + count) % count;
        HWND next = order[static_cast<std::size_t>(at)];
        if (IsWindowVisible(next) && IsWindowEnabled(next)) {
            form->Focus(next);
            // A field that Tab enters has its text selected, as in Windows'
            // dialogs, so that typing replaces it.
            if (auto* field = StateAs<EditFieldWindow>(GetFocus())) {
                // The focus is asked for afresh because the spin edit passes it on to its inner
                // field.
                field->SelectAll();
            }
            break;
        }
    }
    return true;
}

} // namespace platform::native

namespace platform {

using native::HwndOf;

namespace {

// The screen's density is known only once the window exists, so it is created at its 96-dpi size
// and then fitted. The plain pointer is taken before the state moves into the window.
HWND MakeForm(const Text& caption, Size clientSize) {
    const SIZE outer = native::OuterSize(clientSize, USER_DEFAULT_SCREEN_DPI);
    auto state = std::make_unique<native::FormWindow>();
    native::FormWindow* form = state.get();
    HWND window = native::CreateOwnWindow(native::kFormClass, native::kFormStyle, 0, nullptr,
                                          {CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy},
                                          std::move(state));
    form->Fit(clientSize, native::ScreenDpiOf(window));
    native::SetText(window, caption);
    if (auto* application = native::Application::Instance()) {
        application->SetMainWindow(window);
    }
    return window;
}

// The control must be a form whose window still exists; the result is not checked for null.
native::FormWindow& FormOf(const Control& control) {
    return *native::StateAs<native::FormWindow>(HwndOf(control));
}

} // namespace

Form::Form(const Text& caption, Size clientSize) : Control(MakeForm(caption, clientSize)) {}

// Destroying the window takes its child windows along and sends WM_DESTROY, by which FormWindow
// reports to the application.
Form::~Form() {
    DestroyWindow(HwndOf(*this));
}

Text Form::Caption() const {
    return native::WindowText(HwndOf(*this));
}

Rect Form::ClientRect() const {
    RECT client{};
    GetClientRect(HwndOf(*this), &client);
    const double ratio = native::RatioOf(HwndOf(*this));
    return {0, 0, ToLogical(client.right, ratio), ToLogical(client.bottom, ratio)};
}

void Form::SetFont(const Font& font) {
    FormOf(*this).SetLayoutFont(font);
}

// Replaces the earlier order. List a control once only: HandleTabKey takes the first match, so
// from a repeated one it would always go on from its first place.
void Form::SetTabOrder(std::initializer_list<Control*> order) {
    std::vector<HWND>& tabOrder = FormOf(*this).tabOrder;
    tabOrder.clear();
    for (const Control* control : order) {
        tabOrder.push_back(HwndOf(*control));
    }
}

void Form::ShowCentred() {
    // The handler runs before the window is measured, so that a size it changes is the one
    // centred.
    RunShowHandler();
    HWND window = HwndOf(*this);
    RECT outer{};
    GetWindowRect(window, &outer);
    // The outer frame in device pixels, on the part of the screen that
    // the task bar leaves.
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    // The work area is in coordinates of the whole desktop and may start at a negative left or top
    // on a second screen, so its origin is passed on too.
    const Rect screen{work.left, work.top, work.right - work.left, work.bottom - work.top};
    const Point at = CentredPosition(screen, {outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

// Paints what is pending at once, without waiting for the message loop.
void Form::Update() {
    UpdateWindow(HwndOf(*this));
}

// Goes through the form where there is one, so that an inactive form remembers the choice. The
// form itself, or a window outside any form, takes the focus directly.
void Control::SetFocus() {
    HWND window = HwndOf(*this);
    if (auto* form = native::StateAs<native::FormWindow>(GetAncestor(window, GA_ROOT));
        form && form->Hwnd() != window) {
        form->Focus(window);
    } else {
        ::SetFocus(window);
    }
}

} // namespace platform
