// The platform's window on Win32: a top-level window with a fixed border and
// the system menu, its keyboard order, and the close request that only asks
// the application to terminate.

#include "platform/form.h"

#include "platform/win32/application.h"
#include "platform/win32/edit.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <vector>

namespace platform::native {

class FormWindow : public Window {
public:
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
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) {
                    m_focus = focus;
                }
            } else if (m_focus && IsWindow(m_focus) && !HIWORD(wParam)) {
                SetFocus(m_focus);
            }
            return 0;
        case WM_DESTROY:
            if (auto* application = Application::Instance()) {
                application->FormGone(window);
            }
            break;
        default:
            break;
        }
        (void)lParam;
        return std::nullopt;
    }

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
        if (old && old != font) {
            DeleteObject(old);
        }
    }

    std::vector<HWND> tabOrder;

private:
    HWND m_focus = nullptr;
};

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
        if (order[static_cast<std::size_t>(i)] == message.hwnd ||
            IsChild(order[static_cast<std::size_t>(i)], message.hwnd)) {
            at = i;
            break;
        }
    }
    const int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    if (at < 0) {
        at = step > 0 ? -1 : 0;
    }
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step + count) % count;
        HWND next = order[static_cast<std::size_t>(at)];
        if (IsWindowVisible(next) && IsWindowEnabled(next)) {
            form->Focus(next);
            // A field that Tab enters has its text selected, as in Windows'
            // dialogs, so that typing replaces it.
            if (auto* field = StateAs<EditFieldWindow>(GetFocus())) {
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

constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

HWND MakeForm(const Text& caption, Size clientSize) {
    RECT outer{0, 0, clientSize.width, clientSize.height};
    AdjustWindowRectEx(&outer, kFormStyle, FALSE, 0);
    HWND window = native::CreateOwnWindow(
        native::kFormClass, kFormStyle, 0, nullptr,
        {CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top},
        std::make_unique<native::FormWindow>());
    native::SetText(window, caption);
    if (auto* application = native::Application::Instance()) {
        application->SetMainWindow(window);
    }
    return window;
}

native::FormWindow& FormOf(const Control& control) {
    return *native::StateAs<native::FormWindow>(HwndOf(control));
}

} // namespace

Form::Form(const Text& caption, Size clientSize) : Control(MakeForm(caption, clientSize)) {}

Form::~Form() {
    DestroyWindow(HwndOf(*this));
}

Text Form::Caption() const {
    return native::WindowText(HwndOf(*this));
}

Rect Form::ClientRect() const {
    RECT client{};
    GetClientRect(HwndOf(*this), &client);
    return {0, 0, client.right, client.bottom};
}

void Form::SetFont(const Font& font) {
    FormOf(*this).SetFont(native::MakeFont(font));
}

void Form::SetTabOrder(std::initializer_list<Control*> order) {
    std::vector<HWND>& tabOrder = FormOf(*this).tabOrder;
    tabOrder.clear();
    for (const Control* control : order) {
        tabOrder.push_back(HwndOf(*control));
    }
}

void Form::ShowCentred() {
    RunShowHandler();
    HWND window = HwndOf(*this);
    RECT outer{};
    GetWindowRect(window, &outer);
    const Rect screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const Point at = CentredPosition(screen, {outer.right - outer.left, outer.bottom - outer.top});
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

void Form::Update() {
    UpdateWindow(HwndOf(*this));
}

void Control::SetFocus() {
    HWND window = HwndOf(*this);
    if (auto* form = native::StateAs<native::FormWindow>(GetAncestor(window, GA_ROOT));
        form && form->Hwnd() != window) {
        form->Focus(window);
    } else {
        ::SetFocus(window);
    }
}

bool Control::Focused() const {
    HWND focus = GetFocus();
    HWND window = HwndOf(*this);
    return focus && (focus == window || IsChild(window, focus));
}

} // namespace platform
