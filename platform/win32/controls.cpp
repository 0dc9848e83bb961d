// The platform's controls on Win32: Windows' own button, edit, list box and
// static controls, and windows of the backend's own class for panels and the
// hidden picture holders. Each is made in the control's constructor as a
// child of its parent's window, which destroys it with itself.

#include "platform/controls.h"

#include "platform/density.h"
#include "platform/list_box.h"
#include "platform/panel.h"
#include "platform/win32/application.h"
#include "platform/win32/edit.h"
#include "platform/win32/memo.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <commctrl.h>
#include <functional>

namespace platform::native {

class PanelWindow : public Window {
public:
    PanelWindow(Color color, Bevel bevel) : m_color(color), m_bevel(bevel) {}
    ~PanelWindow() override {
        if (m_brush) {
            DeleteObject(m_brush);
        }
    }

    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM, LPARAM) override {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            FillRect(dc, &client, Background());
            if (m_bevel == Bevel::Raised) {
                DrawBevel(dc, client);
            }
            EndPaint(window, &paint);
            return 0;
        }
        default:
            return std::nullopt;
        }
    }

    // Each edge fills the device pixels of the panel's outermost layout
    // pixel, up to where its children begin.
    void DrawBevel(HDC dc, const RECT& client) {
        RECT frame = client;
        DrawEdge(dc, &frame, BDR_RAISEDOUTER, BF_RECT);
        const double ratio = RatioOf(m_hwnd);
        if (ratio == 1) {
            return;
        }
        POINT origin{0, 0};
        MapWindowPoints(m_hwnd, GetAncestor(m_hwnd, GA_ROOT), &origin, 1);
        const Rect inRoot = ToLogical(Rect{origin.x, origin.y, client.right, client.bottom}, ratio);
        const int left = ToDevice(inRoot.left + 1, ratio) - origin.x;
        const int top = ToDevice(inRoot.top + 1, ratio) - origin.y;
        const int right = client.right - (ToDevice(inRoot.Right() - 1, ratio) - origin.x);
        const int bottom = client.bottom - (ToDevice(inRoot.Bottom() - 1, ratio) - origin.y);
        const struct {
            int thickness;
            UINT side;
        } edges[] = {{left, BF_LEFT}, {top, BF_TOP}, {right, BF_RIGHT}, {bottom, BF_BOTTOM}};
        for (const auto& edge : edges) {
            for (int i = 1; i < edge.thickness; ++i) {
                RECT line{client.left + (edge.side == BF_LEFT ? i : 0),
                          client.top + (edge.side == BF_TOP ? i : 0),
                          client.right - (edge.side == BF_RIGHT ? i : 0),
                          client.bottom - (edge.side == BF_BOTTOM ? i : 0)};
                DrawEdge(dc, &line, BDR_RAISEDOUTER, edge.side);
            }
        }
    }

    // With visual styles a panel shows its parent's background, which is
    // the window's button face all the way down.
    HBRUSH Background() override {
        const COLORREF shown = VisualStyles() ? GetSysColor(COLOR_BTNFACE) : ToColorRef(m_color);
        if (!m_brush || shown != m_brushColor) {
            if (m_brush) {
                DeleteObject(m_brush);
            }
            m_brush = CreateSolidBrush(shown);
            m_brushColor = shown;
        }
        return m_brush;
    }

private:
    Color m_color;
    Bevel m_bevel;
    HBRUSH m_brush = nullptr;
    COLORREF m_brushColor = 0;
};

// The label's text changes at every pause of a calculation. The static
// control would paint it at once, and fit it anew each time; and under wine
// each new text and each invalidation is a round trip to the window server,
// the most of what a pause that paints nothing costs. Here a new text is
// kept by the label alone (it answers WM_GETTEXT with it) until a pause that
// paints, the loop, or at the latest the application's timer: then it
// becomes the window's text and is invalidated, painted with that paint (at most once a frame).
// The same text is no change at all; the size follows the text at once, but
// changes only when the text's extent does.
class LabelWindow : public Window {
public:
    explicit LabelWindow(bool fitText) : m_fitText(fitText) {}

    std::optional<LRESULT> Handle(HWND /*window*/, UINT message, WPARAM wParam,
                                  LPARAM lParam) override {
        switch (message) {
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            SetCaption(text ? text : L"");
            return TRUE;
        }
        case WM_GETTEXTLENGTH:
            if (m_held) {
                return static_cast<LRESULT>(m_text.size());
            }
            break;
        case WM_GETTEXT:
            if (m_held) {
                auto* buffer = reinterpret_cast<wchar_t*>(lParam);
                const std::size_t room = static_cast<std::size_t>(wParam);
                if (!buffer || room == 0) {
                    return 0;
                }
                const std::size_t copied = std::min(room - 1, m_text.size());
                std::copy_n(m_text.data(), copied, buffer);
                buffer[copied] = L'\0';
                return static_cast<LRESULT>(copied);
            }
            break;
        case WM_SETFONT: {
            const LRESULT result = CallSystem(message, wParam, lParam);
            Fit();
            return result;
        }
        case Application::kShowHeld:
            ShowHeld();
            return 0;
        default:
            break;
        }
        return std::nullopt;
    }

    bool Shows(const std::wstring& text) const { return m_known && text == m_text; }

    void SetCaption(std::wstring text) {
        if (Shows(text)) {
            return;
        }
        m_text = std::move(text);
        m_known = true;
        Hold();
        Fit();
    }

    // Black text on what lies under the label: its panel.
    HBRUSH ControlColor(HDC dc) override {
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        Window* parent = StateOf(GetParent(m_hwnd));
        HBRUSH brush = parent ? parent->Background() : nullptr;
        return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
    }

    // Until then the window keeps the text it shows.
    void Hold() {
        if (m_held) {
            return;
        }
        m_held = true;
        if (Application* application = Application::Instance()) {
            application->HoldRedraw(m_hwnd);
        }
    }

    void ShowHeld() {
        if (!m_held) {
            return;
        }
        m_held = false;
        // The static control's own WM_SETTEXT would paint at once.
        DefWindowProcW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_text.c_str()));
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }

    void Fit() {
        if (!m_fitText) {
            return;
        }
        if (!m_known) {
            m_text = ToWide(WindowText(m_hwnd));
            m_known = true;
        }
        // Measured off screen: a window's device context is a round trip to
        // the window server under wine.
        static const HDC measuring = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(measuring, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
        SIZE extent{};
        GetTextExtentPoint32W(measuring, m_text.c_str(), static_cast<int>(m_text.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(measuring, &metrics);
        SelectObject(measuring, old);
        RECT now{};
        GetClientRect(m_hwnd, &now);
        if (now.right == extent.cx && now.bottom == metrics.tmHeight) {
            return;
        }
        SetWindowPos(m_hwnd, nullptr, 0, 0, extent.cx, metrics.tmHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    bool m_fitText;
    bool m_known = false; // m_text is the label's text
    bool m_held = false;  // m_text is not the window's text yet
    std::wstring m_text;
};

class ButtonWindow : public Window {
public:
    std::optional<LRESULT> Handle(HWND, UINT message, WPARAM wParam, LPARAM) override {
        // Enter clicks the focused button as Space does.
        if (message == WM_KEYDOWN && wParam == VK_RETURN) {
            Command(BN_CLICKED);
            return 0;
        }
        if (message == WM_CHAR && wParam == L'\r') {
            return 0;
        }
        return std::nullopt;
    }
    void Command(WORD code) override {
        if (code == BN_CLICKED && onClick) {
            onClick();
        }
    }

    std::function<void()> onClick;
};

class ImageWindow : public Window {};

// A visible list box repaints itself and its scroll bar for every line
// added, which makes a long listing take minutes. Its redraw is off from the
// first line added after a paint until a pause that paints (the
// application's kShowHeld), the loop, or at the latest the application's
// timer: then
// it is back on and the rows that changed are invalidated, as redraw coming
// back does not repaint by itself.
class ListBoxWindow : public Window {
public:
    std::optional<LRESULT> Handle(HWND /*window*/, UINT message, WPARAM wParam,
                                  LPARAM lParam) override {
        // The stops are dialog units of the font the list has when they are
        // set, and a new font resets the row height: both again after it.
        if (message == WM_SETFONT) {
            const LRESULT result = CallSystem(message, wParam, lParam);
            Apply();
            return result;
        }
        if (message == Application::kShowHeld) {
            ShowHeld();
            return 0;
        }
        return std::nullopt;
    }

    void Apply() {
        if (m_tabWidth > 0) {
            SendMessageW(m_hwnd, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&m_tabWidth));
        }
        if (m_itemHeight > 0) {
            const int height = ToDevice(m_itemHeight, RatioOf(m_hwnd));
            SendMessageW(m_hwnd, LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
        }
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }

    // Rows from this index on are about to change.
    void Hold(int firstChanged) {
        if (!m_held) {
            m_held = true;
            m_firstChanged = firstChanged;
            m_shrunk = false;
            m_topAtHold = static_cast<int>(CallList(LB_GETTOPINDEX, 0, 0));
            m_barAtHold = VerticalBar();
            CallList(WM_SETREDRAW, FALSE, 0);
            if (Application* application = Application::Instance()) {
                application->HoldRedraw(m_hwnd);
            }
        }
        m_firstChanged = std::min(m_firstChanged, firstChanged);
    }

    // Lines went away: the part below the last row needs the background.
    void HoldShrinking() {
        Hold(0);
        m_shrunk = true;
    }

    ~ListBoxWindow() override {
        if (s_last == this) {
            s_last = nullptr;
        }
    }

    // The list's object, looked up once for the lines of a whole calculation.
    static ListBoxWindow* Of(HWND window) {
        if (!s_last || s_last->Hwnd() != window) {
            s_last = StateAs<ListBoxWindow>(window);
        }
        return s_last;
    }

    bool Held() const { return m_held; }

    // A message straight to the list box's own procedure, past the
    // subclasses, each of which costs a property look-up (a round trip to
    // the window server under wine): for the messages of every line.
    LRESULT CallList(UINT message, WPARAM wParam, LPARAM lParam) {
        if (!m_listProc) {
            m_listProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(m_hwnd, GCLP_WNDPROC));
        }
        return CallWindowProcW(m_listProc, m_hwnd, message, wParam, lParam);
    }

    void ShowHeld() {
        if (!m_held) {
            return;
        }
        m_held = false;
        const ScrollBarState barBefore = VerticalBar();
        CallList(WM_SETREDRAW, TRUE, 0);
        const ScrollBarState barAfter = VerticalBar();
        RECT client{};
        GetClientRect(m_hwnd, &client);
        const int top = static_cast<int>(CallList(LB_GETTOPINDEX, 0, 0));
        if (m_shrunk || top != m_topAtHold) {
            InvalidateRect(m_hwnd, nullptr, TRUE);
        } else {
            // Rows are painted whole, background included: no erasing, so
            // the list never shows blank between two paints.
            const int rowHeight = static_cast<int>(CallList(LB_GETITEMHEIGHT, 0, 0));
            RECT changed = client;
            changed.top = std::max(0, m_firstChanged - top) * std::max(rowHeight, 1);
            if (changed.top < changed.bottom) {
                InvalidateRect(m_hwnd, &changed, FALSE);
            }
        }
        // The scroll bar lies outside the client area. A list box that sets
        // its range as redraw comes back has painted it then (wine's does,
        // and painting it twice is a costly part of a pause there); one whose
        // range changed while redraw was off is painted here.
        if (barAfter == barBefore && barAfter != m_barAtHold) {
            RECT bar = client;
            bar.left = client.right;
            bar.right = client.right + GetSystemMetrics(SM_CXVSCROLL);
            RedrawWindow(m_hwnd, &bar, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
        }
    }

    int m_tabWidth = 0;
    int m_itemHeight = 0;

private:
    // What the vertical scroll bar shows; read locally, without the server.
    struct ScrollBarState {
        int min = 0;
        int max = 0;
        UINT page = 0;
        int pos = 0;
        bool shown = false;
        bool operator==(const ScrollBarState&) const = default;
    };

    ScrollBarState VerticalBar() const {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        ScrollBarState state;
        if (GetScrollInfo(m_hwnd, SB_VERT, &info)) {
            state.min = info.nMin;
            state.max = info.nMax;
            state.page = info.nPage;
            state.pos = info.nPos;
        }
        state.shown = (GetWindowLongW(m_hwnd, GWL_STYLE) & WS_VSCROLL) != 0;
        return state;
    }

    static inline ListBoxWindow* s_last = nullptr;
    WNDPROC m_listProc = nullptr;
    bool m_held = false;
    bool m_shrunk = false;
    int m_firstChanged = 0;
    int m_topAtHold = 0;
    ScrollBarState m_barAtHold;
};

} // namespace platform::native

namespace platform {

using native::HwndOf;
using native::StateAs;

namespace {

HWND ParentOf(const Control& parent) {
    return HwndOf(parent);
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

} // namespace

Rect Control::Bounds() const {
    HWND window = HwndOf(*this);
    return native::LogicalBounds(window, native::RatioOf(window));
}

void Control::SetBounds(const Rect& bounds) {
    HWND window = HwndOf(*this);
    native::PlaceLogical(window, bounds, native::RatioOf(window));
}

void Control::MoveTo(int left, int top) {
    HWND window = HwndOf(*this);
    native::PlaceLogical(window, {left, top, 0, 0}, native::RatioOf(window), false);
}

void Control::Resize(int width, int height) {
    HWND window = HwndOf(*this);
    const double ratio = native::RatioOf(window);
    const Rect bounds = native::LogicalBounds(window, ratio);
    native::PlaceLogical(window, {bounds.left, bounds.top, width, height}, ratio);
}

// The name is a global atom on the window, so that a tester in another
// process finds the control by it.
void Control::SetName(const Text& name) {
    const ATOM atom = GlobalAddAtomW(native::ToWide(name).c_str());
    SetPropW(HwndOf(*this), L"Rundreim.Name",
             reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

// Told through the window's answer to WM_GETOBJECT (accessible.cpp).
void Control::SetAccessibleName(const Text& name) {
    if (native::Window* state = native::StateOf(HwndOf(*this))) {
        state->accessible.name = name;
    }
}

Panel::Panel(Control& parent, Color color, Bevel bevel)
    : Control(native::CreateOwnWindow(native::kOwnClass, kChild | WS_CLIPCHILDREN,
                                      WS_EX_CONTROLPARENT, ParentOf(parent), {},
                                      std::make_unique<native::PanelWindow>(color, bevel))),
      m_bevel(bevel) {}

Color ButtonFaceColor() {
    return native::FromColorRef(GetSysColor(COLOR_BTNFACE));
}

Label::Label(Control& parent, const Text& caption, Sizing sizing)
    : Control(native::CreateSystemControl(
          WC_STATICW, native::ToWide(caption).c_str(), kChild | SS_LEFT | SS_NOPREFIX, 0,
          ParentOf(parent), std::make_unique<native::LabelWindow>(sizing == Sizing::FitText))) {
    StateAs<native::LabelWindow>(HwndOf(*this))->Fit();
}

Text Label::Caption() const {
    return native::WindowText(HwndOf(*this));
}

// Straight to the label's object: a message would pass the subclass chain,
// a round trip to the window server for each caption under wine.
void Label::SetCaption(const Text& caption) {
    StateAs<native::LabelWindow>(HwndOf(*this))->SetCaption(native::ToWide(caption));
}

void Label::SetWordWrap(bool wrap) {
    HWND window = HwndOf(*this);
    LONG style = GetWindowLongW(window, GWL_STYLE) & ~(SS_LEFT | SS_LEFTNOWORDWRAP);
    SetWindowLongW(window, GWL_STYLE, style | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP));
    InvalidateRect(window, nullptr, TRUE);
}

// The label's text names the control to a screen reader, as it reads at the
// time of asking.
void Label::SetFocusControl(Control& control) {
    if (native::Window* state = native::StateOf(HwndOf(control))) {
        state->accessible.labelledBy = HwndOf(*this);
    }
}

Button::Button(Control& parent, const Text& caption)
    : Control(native::CreateSystemControl(WC_BUTTONW, native::ToWide(caption).c_str(),
                                          kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, ParentOf(parent),
                                          std::make_unique<native::ButtonWindow>())) {}

Text Button::Caption() const {
    return native::WindowText(HwndOf(*this));
}

void Button::SetCaption(const Text& caption) {
    native::SetText(HwndOf(*this), caption);
}

void Button::OnClick(std::function<void()> handler) {
    StateAs<native::ButtonWindow>(HwndOf(*this))->onClick = std::move(handler);
}

// The backend's own field: Windows' EDIT measures its whole text on every
// change, too slow for a long paste.
Edit::Edit(Control& parent, const Text& text)
    : Control(native::EditFieldWindow::Create(
          ParentOf(parent), WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, WS_EX_CLIENTEDGE,
          std::make_unique<native::EditFieldWindow>())) {
    SetText(text);
}

Text Edit::GetText() const {
    return native::WindowText(HwndOf(*this));
}

void Edit::SetText(const Text& text) {
    native::SetText(HwndOf(*this), text);
}

// The backend's own memo: Windows' multi-line EDIT wraps a long line in
// time that grows with its square. Without a border, like the list.
Memo::Memo(Control& parent)
    : Control(native::MemoWindow::Create(ParentOf(parent),
                                         WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
                                         std::make_unique<native::MemoWindow>())) {}

void Memo::SetColor(Color color) {
    StateAs<native::MemoWindow>(HwndOf(*this))->SetColor(color);
}

void Memo::Clear() {
    native::SetText(HwndOf(*this), Text());
}

void Memo::Append(const Text& line) {
    HWND window = HwndOf(*this);
    const int length = GetWindowTextLengthW(window);
    const std::wstring added = (length > 0 ? L"\r\n" : L"") + native::ToWide(line);
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(length), length);
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}

std::vector<Text> Memo::Lines() const {
    const Text text = native::WindowText(HwndOf(*this));
    std::vector<Text> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == Text::npos) {
            return lines;
        }
        start = end + 2;
    }
}

Image::Image(Control& parent, std::span<const std::uint8_t> bitmapFile)
    : Image(parent, DecodeBmp(bitmapFile)) {}

Image::Image(Control& parent, platform::Picture picture)
    : Control(native::CreateOwnWindow(native::kOwnClass, WS_CHILD, 0, ParentOf(parent),
                                      {0, 0, picture.width, picture.height},
                                      std::make_unique<native::ImageWindow>())),
      m_picture(std::move(picture)) {
    // In layout pixels, as every control.
    Resize(m_picture.width, m_picture.height);
}

ListBox::ListBox(Control& parent)
    : Control(native::CreateSystemControl(
          WC_LISTBOXW, L"",
          kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, 0,
          ParentOf(parent), std::make_unique<native::ListBoxWindow>())) {}

void ListBox::SetItemHeight(int pixels) {
    auto* list = StateAs<native::ListBoxWindow>(HwndOf(*this));
    list->m_itemHeight = pixels;
    list->Apply();
}

void ListBox::SetTabWidth(int dialogUnits) {
    auto* list = StateAs<native::ListBoxWindow>(HwndOf(*this));
    list->m_tabWidth = dialogUnits;
    list->Apply();
}

void ListBox::Clear() {
    HWND window = HwndOf(*this);
    // Shown with the next paint, as the lines that follow.
    StateAs<native::ListBoxWindow>(window)->HoldShrinking();
    SendMessageW(window, LB_RESETCONTENT, 0, 0);
}

void ListBox::Add(std::u16string_view line) {
    native::ListBoxWindow* list = native::ListBoxWindow::Of(HwndOf(*this));
    const std::wstring text = native::ToWide(line);
    if (!list->Held()) {
        list->Hold(static_cast<int>(list->CallList(LB_GETCOUNT, 0, 0)));
    }
    list->CallList(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ListBox::Insert(int index, std::u16string_view line) {
    native::ListBoxWindow* list = native::ListBoxWindow::Of(HwndOf(*this));
    const std::wstring text = native::ToWide(line);
    list->Hold(index);
    list->CallList(LB_INSERTSTRING, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(text.c_str()));
}

int ListBox::Count() const {
    return static_cast<int>(SendMessageW(HwndOf(*this), LB_GETCOUNT, 0, 0));
}

Text ListBox::Line(int index) const {
    HWND window = HwndOf(*this);
    const LRESULT length = SendMessageW(window, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) {
        return Text();
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(window, LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return native::FromWide(text);
}

std::vector<Text> ListBox::Lines() const {
    std::vector<Text> lines;
    const int count = Count();
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        lines.push_back(Line(i));
    }
    return lines;
}

} // namespace platform
