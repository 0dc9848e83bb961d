/*
 * Joins two windows into a number field with arrows: an outer one that draws the arrows and the
 * border and follows the mouse, and an edit field inside it that holds the text. Value() reads the
 * number back from that text, and arrow keys, mouse steps and screen readers all change it by
 * writing new text worked out by the range rules. A mouse press starts a hold, a timer repeats it,
 * and release, lost capture or lost focus ends it. The outer window must exist before the field,
 * and SetField must join them before either is used.
 */
#include "platform/win32/spin_edit.h"

#include "platform/density.h"
#include "platform/integer_text.h"
#include "platform/spin_edit.h"
#include "platform/win32/edit.h"

#include <algorithm>
#include <commctrl.h>
#include <oleacc.h>
#include <uxtheme.h>
#include <vsstyle.h>
#include <windowsx.h>

namespace platform::native {
namespace {

// The field inside the spin edit: the arrow keys step, typing is filtered,
// and leaving it brings an out-of-range number into range.
class SpinFieldWindow : public EditFieldWindow {
public:
    explicit SpinFieldWindow(SpinEditWindow& spin) : m_spin(spin) {}

    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) override {
        switch (message) {
        case WM_KEYDOWN:
            // Returning 0 keeps the edit field from also moving its caret. A key held down steps
            // again with each repeated WM_KEYDOWN.
            if (wParam == VK_UP || wParam == VK_DOWN) {
                m_spin.Step(wParam == VK_UP ? 1 : -1);
                return 0;
            }
            if (wParam == VK_PRIOR || wParam == VK_NEXT) {
                return 0;
            }
            break;
        case WM_CHAR: {
            // Ctrl+C arrives as 3, Backspace as 8 and Ctrl+V as 22, all below the blank at 32.
            // Enter is 13 and would pass with them, so it is excluded by name and goes to the
            // filter.
            const auto typed = static_cast<char16_t>(wParam);
            // Control characters (Ctrl+C, Ctrl+V, Backspace) pass, Enter does not.
            const bool control = typed < u' ' && typed != u'\r' && typed != u'\n';
            if (!control && !SpinRules::AcceptsTyped(typed, DecimalPoint())) {
                MessageBeep(MB_OK);
                return 0;
            }
            break;
        }
        case WM_KILLFOCUS: {
            // The field deals with the loss first, since Left may then rewrite its text. `wParam`
            // is the window that gets the focus, null when it is none of this thread's.
            const auto result = EditFieldWindow::Handle(window, message, wParam, lParam);
            m_spin.Left(reinterpret_cast<HWND>(wParam));
            return result;
        }
        default:
            break;
        }
        return EditFieldWindow::Handle(window, message, wParam, lParam);
    }

protected:
    // The spin edit's border is the one that shows the pointer.
    void HotChanged() override {
        // RDW_FRAME is what makes the border repaint; the field itself has not changed and is left
        // out.
        RedrawWindow(m_spin.Hwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }

private:
    // Asked for at each character, so a changed regional setting counts at once. Only the first
    // unit of the separator is used, and a full stop if the query fails.
    static char16_t DecimalPoint() {
        wchar_t point[4] = {};
        if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, point, 4) > 0) {
            return static_cast<char16_t>(point[0]);
        }
        return u'.';
    }

    // A plain reference: the spin edit's object has to outlive the field's.
    SpinEditWindow& m_spin;
};

} // namespace

// A screen reader hears a spin button with the field's text as its value,
// and the field inside under the spin edit's name. A number it sets is
// written held to the range, as the arrows write; other text is refused.
SpinEditWindow::SpinEditWindow() {
    accessible.role = ROLE_SYSTEM_SPINBUTTON;
    // Until SetField has run there is no field, and the value is an empty text. The functions may
    // capture `this` because they are stored in the same object.
    accessible.value = [this] { return m_field ? WindowText(m_field) : Text(); };
    accessible.setValue = [this](const Text& text) {
        const std::optional<std::int32_t> number = ParseIntegerText(text);
        if (!number || !m_field) {
            return false;
        }
        // With a range of 1 to 99, a reader that sets 250 gets 99 written and is told it
        // succeeded.
        SetText(m_field, rules.Clamped(*number));
        return true;
    };
}

// Call this once the outer window exists, because its handle is what names the field for a screen
// reader.
void SpinEditWindow::SetField(HWND field) {
    m_field = field;
    if (Window* state = StateOf(field)) {
        state->accessible.namedAs = m_hwnd;
    }
}

// Starts from the text as it stands, including a number typed but not yet held to the range.
void SpinEditWindow::Step(int steps) {
    const Text stepped = rules.Stepped(WindowText(m_field), steps);
    SetText(m_field, stepped);
    // Equal ends select nothing and put the caret after the last digit: for "12" both are 2.
    SendMessageW(m_field, EM_SETSEL, stepped.size(), static_cast<LPARAM>(stepped.size()));
}

// Called when the field loses the focus, to `next` or to nothing. The hold ends in every case; the
// text is corrected only in some.
void SpinEditWindow::Left(HWND next) {
    EndHold();
    // Only when the focus goes to another control of the same window: not
    // when the window loses it, nor to an error box.
    if (!next || GetAncestor(next, GA_ROOT) != GetAncestor(m_hwnd, GA_ROOT) || next == m_hwnd) {
        // The spin edit's own window counts as staying, because its WM_SETFOCUS hands the focus
        // straight back to the field.
        return;
    }
    if (const auto clamped = rules.Leaving(WindowText(m_field))) {
        SetText(m_field, *clamped);
    }
}

int SpinEditWindow::ArrowWidth() const {
    return ToDevice(kArrowWidth, RatioOf(m_hwnd));
}

// Gives 1 for the upper arrow, -1 for the lower and 0 elsewhere, for a point in client
// coordinates. In a client area 60 wide and 21 high with arrows 16 wide, x from 44 to 59 counts, y
// from 0 to 9 is up and 10 to 20 down. Paint divides the area the same way and must be changed
// together with this.
int SpinEditWindow::ArrowAt(POINT at) const {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    if (at.x < client.right - ArrowWidth() || at.x >= client.right || at.y < 0 ||
        at.y >= client.bottom) {
        return 0;
    }
    return at.y < client.bottom / 2 ? 1 : -1;
}

// Asks for the pointer's present place, since neither a timer nor a paint message carries one.
int SpinEditWindow::ArrowUnderPointer() const {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(m_hwnd, &at);
    return ArrowAt(at);
}

void SpinEditWindow::Layout() {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // The field gets what the arrows leave, and no negative width when the spin edit is narrower
    // than its arrows.
    MoveWindow(m_field, 0, 0, std::max(0L, client.right - ArrowWidth()), client.bottom, TRUE);
}

// The hold is cancelled before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at
// once, and its handler then finds nothing held. Without a hold the calls do no harm beyond a
// repaint.
void SpinEditWindow::EndHold() {
    KillTimer(m_hwnd, kRepeatTimer);
    m_held.Cancel();
    if (GetCapture() == m_hwnd) {
        ReleaseCapture();
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void SpinEditWindow::Paint() {
    PAINTSTRUCT paint;
    HDC context = BeginPaint(m_hwnd, &paint);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int middle = client.bottom / 2;
    RECT up{client.right - ArrowWidth(), 0, client.right, middle};
    RECT down{client.right - ArrowWidth(), middle, client.right, client.bottom};
    const int held = m_held.Held();
    // An arrow looks pressed only while the pointer is on the one being held; off it the arrow
    // comes up again, though the hold goes on.
    const int pointed = held != 0 ? ArrowUnderPointer() : 0;
    // Without visual styles, or when the theme has no data for this class, the classic arrows are
    // drawn instead. The theme is opened for each paint and closed again.
    if (HTHEME theme = VisualStyles() ? OpenThemeData(m_hwnd, L"SPIN") : nullptr) {
        DrawThemeBackground(theme, context, SPNP_UP,
                            held == 1 && pointed == 1 ? UPS_PRESSED : UPS_NORMAL, &up, nullptr);
        DrawThemeBackground(theme, context, SPNP_DOWN,
                            held == -1 && pointed == -1 ? DNS_PRESSED : DNS_NORMAL, &down, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(context, &up, DFC_SCROLL,
                         DFCS_SCROLLUP | (held == 1 && pointed == 1 ? DFCS_PUSHED : 0));
        DrawFrameControl(context, &down, DFC_SCROLL,
                         DFCS_SCROLLDOWN | (held == -1 && pointed == -1 ? DFCS_PUSHED : 0));
    }
    EndPaint(m_hwnd, &paint);
}

// The border is the edit fields' own: with visual styles the theme's, in
// the state a field would show (the system draws the classic sunken edge of
// WS_EX_CLIENTEDGE otherwise).
bool SpinEditWindow::PaintThemedBorder(HRGN region) {
    const auto* field = StateAs<EditFieldWindow>(m_field);
    // Moving from the arrows into the field counts as leaving the outer window, so the border asks
    // both whether the pointer is over them.
    return PaintThemedEditBorder(m_hwnd, region, GetFocus() == m_field || GetFocus() == m_hwnd,
                                 m_hot || (field && field->Hot()));
}

std::optional<LRESULT> SpinEditWindow::Handle(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCPAINT:
        if (PaintThemedBorder(reinterpret_cast<HRGN>(wParam))) {
            return 0;
        }
        // Nothing returned leaves the border to Windows.
        return std::nullopt;
    case WM_COMMAND:
        // The field's focus shows in the themed border.
        if (reinterpret_cast<HWND>(lParam) == m_field &&
            (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == EN_KILLFOCUS)) {
            RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        }
        return std::nullopt;
    case WM_ENABLE:
        // Disabled as a whole, as a field is: its text grey, its border too.
        EnableWindow(m_field, static_cast<BOOL>(wParam));
        RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
        SetFocus(m_field);
        return 0;
    case WM_SETFONT:
        // The outer window draws no text, so the font matters only to the field.
        SendMessageW(m_field, WM_SETFONT, wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const int arrow = ArrowAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (arrow != 0) {
            // The focus moves first, so that what another control does on losing it, such as a
            // spin edit correcting its number, is over before the hold begins.
            SetFocus(m_field);
            // With the capture, the release arrives here even when the button comes up outside the
            // window.
            SetCapture(m_hwnd);
            // Press gives the delay before the first repeat. The number does not change yet; a
            // step comes from the timer or from the release.
            SetTimer(m_hwnd, kRepeatTimer, static_cast<UINT>(m_held.Press(arrow)), nullptr);
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (!m_hot) {
            m_hot = true;
            // Windows reports a leave once per request, so it is asked for anew each time the
            // pointer enters.
            TrackLeave(m_hwnd);
            RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        }
        if (m_held.Held() != 0) {
            // The pressed look depends on where the pointer is, so each move during a hold
            // repaints the arrows.
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_MOUSELEAVE:
        m_hot = false;
        RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            const HeldArrow::Repeat repeat = m_held.Fire(ArrowUnderPointer());
            // The same timer number replaces the running timer, so each repeat can have its own
            // delay, and it goes on even when this one brings no step. It is set before Step: if
            // the new text ends the hold, the timer is stopped with it, whereas setting it
            // afterwards would start it again.
            SetTimer(m_hwnd, kRepeatTimer, static_cast<UINT>(repeat.nextDelayMs), nullptr);
            if (repeat.step != 0) {
                Step(repeat.step);
            }
            return 0;
        }
        return std::nullopt;
    case WM_LBUTTONUP:
        if (m_held.Held() != 0) {
            KillTimer(m_hwnd, kRepeatTimer);
            // The release is judged by where the button came up, and the result may be 0 for no
            // step.
            const int step = m_held.Release(ArrowAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            if (GetCapture() == m_hwnd) {
                ReleaseCapture();
            }
            InvalidateRect(m_hwnd, nullptr, FALSE);
            if (step != 0) {
                // The step comes last, with the timer stopped and the capture given up, so
                // whatever the new text sets off finds no hold under way.
                Step(step);
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Taken away (an error box, say): the hold ends without a step.
        if (m_held.Held() != 0) {
            KillTimer(m_hwnd, kRepeatTimer);
            m_held.Cancel();
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace platform::native

namespace platform {

using native::HwndOf;
using native::SpinEditWindow;

namespace {

// The outer window comes first, being the field's parent. Its object now belongs to the window, so
// the plain pointer taken before the move is used to join the two. WS_CLIPCHILDREN keeps Paint
// from drawing over the field.
HWND MakeSpinEdit(const Control& parent) {
    auto state = std::make_unique<SpinEditWindow>();
    SpinEditWindow* spin = state.get();
    HWND window = native::CreateOwnWindow(
        native::kOwnClass, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
        WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, HwndOf(parent), {}, std::move(state));
    HWND field = native::EditFieldWindow::Create(window, WS_VISIBLE, 0,
                                                 std::make_unique<native::SpinFieldWindow>(*spin));
    spin->SetField(field);
    return window;
}

// The control must be a spin edit whose window still exists, as the result is not checked.
SpinEditWindow& SpinOf(const Control& control) {
    return *native::StateAs<SpinEditWindow>(HwndOf(control));
}

} // namespace

SpinEdit::SpinEdit(Control& parent) : Control(MakeSpinEdit(parent)) {
    SetValue(0);
}

std::int32_t SpinEdit::MinValue() const {
    return SpinOf(*this).rules.MinValue();
}

std::int32_t SpinEdit::MaxValue() const {
    return SpinOf(*this).rules.MaxValue();
}

// The text is left as it is, so a number now outside the range stays until it is next clamped, for
// instance on leaving the field.
void SpinEdit::SetRange(std::int32_t minValue, std::int32_t maxValue) {
    SpinOf(*this).rules.SetRange(minValue, maxValue);
}

Text SpinEdit::GetText() const {
    return native::WindowText(SpinOf(*this).Field());
}

// Written as given, without the filter or the range; SetValue is the way to a number held to the
// range.
void SpinEdit::SetText(const Text& text) {
    native::SetText(SpinOf(*this).Field(), text);
}

std::int32_t SpinEdit::Value() const {
    return SpinOf(*this).rules.Value(GetText());
}

// Takes 64 bits so that a large number is clamped and does not wrap: 3000000000 forced into 32
// bits would become -1294967296 and end up at the wrong end of the range.
void SpinEdit::SetValue(std::int64_t value) {
    SetText(SpinOf(*this).rules.Clamped(value));
}

} // namespace platform
