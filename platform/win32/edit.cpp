#include "platform/win32/edit.h"

#include <cstdlib>
#include <cwchar>
#include <uxtheme.h>
#include <vsstyle.h>
#include <windowsx.h>

namespace platform::native {
namespace {

// More characters than the field can show at once, whatever the font: only
// these are measured and drawn.
constexpr std::size_t kShown = 1024;
// What Windows' field leaves between its border and the text with this
// window's fonts (EM_GETMARGINS of an EDIT under wine: 3 and 3).
constexpr int kMargin = 3;
// One character a tick makes about 20 characters a second while a drag is held past an edge.
constexpr UINT kDragIntervalMs = 50;

// A single line takes what comes before the first line break.
std::wstring_view FirstLine(std::wstring_view text) {
    // With neither break present both finds give npos, the minimum is npos and substr takes the
    // whole text. For "ab\r\ncd" the finds give 2 and 3, so "ab" is left.
    return text.substr(0, std::min(text.find(L'\r'), text.find(L'\n')));
}

} // namespace

// Windows sends WM_MOUSELEAVE once for each request, so this has to be asked again every time the
// pointer comes back in.
void TrackLeave(HWND window) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
}

// Returns false without drawing when there are no visual styles or no theme data; the caller then
// has to draw the classic border itself.
bool PaintThemedEditBorder(HWND window, HRGN region, bool focused, bool hot) {
    HTHEME theme = VisualStyles() ? OpenThemeData(window, L"EDIT") : nullptr;
    if (!theme) {
        return false;
    }
    const bool enabled = IsWindowEnabled(window) != FALSE;
    int part = EP_EDITTEXT;
    int state = !enabled ? ETS_DISABLED : focused ? ETS_FOCUSED : hot ? ETS_HOT : ETS_NORMAL;
    // The newer border part is used where the theme has it. Its states are a separate enumeration,
    // so the state is chosen anew along with the part.
    if (IsThemePartDefined(theme, EP_EDITBORDER_NOSCROLL, 0)) {
        part = EP_EDITBORDER_NOSCROLL;
        state = !enabled ? EPSN_DISABLED : focused ? EPSN_FOCUSED : hot ? EPSN_HOT : EPSN_NORMAL;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    // Both rectangles end up relative to the window's top left corner, which is the origin of a
    // window device context. With the window at (100, 50) and its client area starting at (102,
    // 52) on screen, client starts at (2, 2) and outer at (0, 0).
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -outer.left, -outer.top);
    OffsetRect(&outer, -outer.left, -outer.top);

    // The region is in screen coordinates, or 1 for the whole frame.
    HDC dc = region && region != reinterpret_cast<HRGN>(1)
                 ? GetDCEx(window, region, DCX_WINDOW | DCX_INTERSECTRGN)
                 : GetWindowDC(window);
    // GetDCEx can fail for the region; the whole frame is drawn then.
    if (!dc) {
        dc = GetWindowDC(window);
    }
    // The theme part fills its whole rectangle, so the client area is cut out or the text would be
    // painted over.
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    // Rounded or translucent borders let the parent show through, so its background has to be
    // there first.
    if (IsThemeBackgroundPartiallyTransparent(theme, part, state)) {
        DrawThemeParentBackground(window, dc, &outer);
    }
    DrawThemeBackground(theme, dc, part, state, &outer, nullptr);
    ReleaseDC(window, dc);
    CloseThemeData(theme);
    return true;
}

// The state object passes to the window with the move. The window starts with an empty rectangle,
// and only WS_EX_CLIENTEDGE in exStyle gives it a border.
HWND EditFieldWindow::Create(HWND parent, DWORD style, DWORD exStyle,
                             std::unique_ptr<EditFieldWindow> state) {
    return CreateOwnWindow(kEditClass, WS_CHILD | style, exStyle, parent, {}, std::move(state));
}

// The fallback is a stock object, which needs no deleting; it serves until a font has been set.
HFONT EditFieldWindow::Font() const {
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Gives count + 1 running widths: x[0] is 0 and x[i] is the width of the first i characters after
// from, so back() is the width of the whole part. Two characters 7 and 5 pixels wide give 0, 7,
// 12. Both arguments are cut to the text and count to kShown, so a caller asking for more gets a
// shorter vector.
std::vector<int> EditFieldWindow::Extents(std::size_t from, std::size_t count) const {
    from = std::min(from, m_text.size());
    count = std::min({count, kShown, m_text.size() - from});
    std::vector<int> x(count + 1, 0);
    if (count == 0) {
        return x;
    }
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, Font());
    SIZE size{};
    // Without a pointer for the number that fits, the maximum width of 0 is ignored and every
    // character is measured. The widths go in from the second element, leaving the leading 0.
    GetTextExtentExPointW(dc, m_text.data() + from, static_cast<int>(count), 0, nullptr,
                          x.data() + 1, &size);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    return x;
}

// Like Windows' field: the text keeps a margin from the sides, and one pixel
// from the top when the field has room for it.
RECT EditFieldWindow::TextRect() const {
    RECT rect{};
    GetClientRect(m_hwnd, &rect);
    // The client edge adds one pixel to the margin on each side: a client area 100 wide gives text
    // from 4 to 96 with it, and from 3 to 97 without.
    const bool edge = (GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
    rect.left += kMargin + (edge ? 1 : 0);
    // A field narrower than its margins gets an empty rectangle, not one with its right edge
    // before its left.
    rect.right = std::max(rect.left, rect.right - kMargin - (edge ? 1 : 0));
    if (edge && rect.bottom - rect.top >= m_lineHeight + 2) {
        ++rect.top;
    }
    rect.bottom = rect.top + m_lineHeight;
    return rect;
}

// Gives the character boundary nearest to a client x, counted in the whole text. Anything left of
// the text gives m_first, anything right of it the last boundary measured.
std::size_t EditFieldWindow::PositionAt(int x) const {
    const RECT rect = TextRect();
    const int at = x - rect.left;
    if (at <= 0) {
        return m_first;
    }
    const std::vector<int> extents = Extents(m_first, kShown);
    std::size_t i = 0;
    // A character is passed once x reaches its middle. With extents 0, 10, 20 the first middle is
    // (0 + 10 + 1) / 2 = 5, so x offset 4 gives boundary 0 and offset 5 gives boundary 1.
    while (i + 1 < extents.size() && (extents[i] + extents[i + 1] + 1) / 2 <= at) {
        ++i;
    }
    std::size_t position = m_first + i;
    if (position < m_text.size() && IsLowSurrogate(m_text[position])) {
        ++position;
    }
    return position;
}

// Finds the earliest start from which the text up to end fits in room pixels, looking back at most
// kShown characters. With extents 0, 10, 20, 30 and room 15, the last character takes 10 and fits,
// the last two take 20 and do not, so start is end - 1.
std::size_t EditFieldWindow::StartBefore(std::size_t end, int room) const {
    // Taking the minimum first keeps the unsigned subtraction from wrapping when end is less than
    // kShown.
    const std::size_t from = end - std::min(end, kShown);
    const std::vector<int> extents = Extents(from, end - from);
    const int whole = extents.back();
    std::size_t start = end;
    // Back from the end while the part still fits.
    while (start > from && whole - extents[start - 1 - from] <= room) {
        --start;
    }
    // Forward, not back: dropping the split pair keeps the part within room.
    if (start < m_text.size() && IsLowSurrogate(m_text[start])) {
        ++start;
    }
    return start;
}

// As Windows' field scrolls: a caret past the left edge goes back until it
// stands a third of the field in; past the right edge, on until it stands a
// third of the field from that edge or the end of the text shows. While the
// mouse drags, only as far as the caret needs. No room is left empty at the
// right while text lies hidden at the left.
void EditFieldWindow::Scroll(bool minimal) {
    const RECT rect = TextRect();
    const int width = rect.right - rect.left;
    const auto widthOf = [this](std::size_t from, std::size_t to) {
        return Extents(from, to - from).back();
    };
    m_first = std::min(m_first, m_text.size());
    if (m_caret < m_first) {
        const int room = minimal ? 0 : width / 3;
        std::size_t start = StartBefore(m_caret, room);
        if (start > 0 && widthOf(start, m_caret) < room) {
            start = Left(start);
        }
        m_first = start;
    } else if (m_caret - m_first > kShown || widthOf(m_first, m_caret) > width) {
        m_first = StartBefore(m_caret, minimal ? width : width - width / 3);
        if (m_text.size() - m_caret < kShown) {
            m_first = std::min(m_first, StartBefore(m_text.size(), width));
        }
    }
    if (m_first > 0 && m_text.size() - m_first <= kShown &&
        widthOf(m_first, m_text.size()) < width) {
        m_first = std::min(m_first, StartBefore(m_text.size(), width));
    }
}

void EditFieldWindow::PlaceCaret() {
    // A thread's windows share one caret, so without the focus this would move the caret of
    // another field.
    if (GetFocus() != m_hwnd) {
        return;
    }
    const RECT rect = TextRect();
    // A caret outside the measured part is put far off to the left, where it cannot be seen.
    const int x = m_caret >= m_first && m_caret - m_first <= kShown
                      ? Extents(m_first, m_caret - m_first).back()
                      : -1000;
    SetCaretPos(rect.left + x, rect.top);
}

void EditFieldWindow::DragChanged() {
    Scroll(true);
    PlaceCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

std::wstring EditFieldWindow::Pasted(std::wstring clipboard) const {
    return std::wstring(FirstLine(clipboard));
}

// One line: up and down go left and right.
bool EditFieldWindow::KeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_UP:
        return TextEditWindow::KeyDown(VK_LEFT);
    case VK_DOWN:
        return TextEditWindow::KeyDown(VK_RIGHT);
    case VK_HOME:
        MoveTo(0, shift);
        return true;
    case VK_END:
        MoveTo(m_text.size(), shift);
        return true;
    default:
        return TextEditWindow::KeyDown(key);
    }
}

// While the mouse drags a selection past an edge, the text scrolls a
// character a tick.
void EditFieldWindow::DragTick() {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(m_hwnd, &at);
    const RECT rect = TextRect();
    if (at.x < rect.left && m_first > 0) {
        m_caret = Left(m_first);
        DragChanged();
    } else if (at.x >= rect.right) {
        m_caret = Right(PositionAt(rect.right));
        DragChanged();
    }
}

void EditFieldWindow::PaintText(HDC dc, const RECT&) {
    const RECT rect = TextRect();
    const std::vector<int> extents = Extents(m_first, kShown);
    const std::size_t count = extents.size() - 1;
    if (count > 0) {
        HGDIOBJ oldFont = SelectObject(dc, Font());
        // The selection shows while the field has the focus.
        const bool selected = HasSelection() && GetFocus() == m_hwnd;
        const std::size_t from = std::clamp(SelectionStart(), m_first, m_first + count) - m_first;
        const std::size_t to = std::clamp(SelectionEnd(), m_first, m_first + count) - m_first;
        DrawTextRun(dc, rect.left, rect.top, rect, m_text.data() + m_first, extents,
                    selected ? from : 0, selected ? to : 0, m_lineHeight);
        SelectObject(dc, oldFont);
    }
}

// With visual styles the border is the theme's edit frame, as Windows'
// field draws it; without, the window's sunken client edge.
void EditFieldWindow::PaintBorder(HRGN region) {
    // Both a window without the client edge and one without a theme fall through to the default
    // frame.
    if (!(GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ||
        !PaintThemedEditBorder(m_hwnd, region, GetFocus() == m_hwnd, m_hot)) {
        DefWindowProcW(m_hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    }
}

void EditFieldWindow::RedrawFrame() {
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void EditFieldWindow::HotChanged() {
    // RDW_FRAME takes effect only together with RDW_INVALIDATE; the border is then repainted
    // through WM_NCPAINT.
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

std::optional<LRESULT> EditFieldWindow::Handle(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETFONT: {
        HDC dc = GetDC(window);
        HGDIOBJ old = SelectObject(dc, Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(window, dc);
        m_lineHeight = metrics.tmHeight;
        if (GetFocus() == window) {
            MakeCaret();
        }
        ScrollToCaret();
        if (LOWORD(lParam)) {
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SIZE:
        Changed();
        return 0;
    case WM_NCPAINT:
        PaintBorder(reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != window) {
            SetFocus(window);
        }
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A third click soon after a double click selects everything.
        if (static_cast<UINT>(GetMessageTime() - m_doubleClickTime) <= GetDoubleClickTime() &&
            std::abs(at.x - m_doubleClickAt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
            std::abs(at.y - m_doubleClickAt.y) <= GetSystemMetrics(SM_CYDOUBLECLK)) {
            m_doubleClickTime = GetMessageTime() - static_cast<LONG>(GetDoubleClickTime()) - 1;
            SelectAll();
            return 0;
        }
        MoveTo(PositionAt(at.x), (wParam & MK_SHIFT) != 0);
        StartDrag(kDragIntervalMs);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        m_doubleClickTime = GetMessageTime();
        m_doubleClickAt = at;
        // The word under the pointer, or the blanks there.
        std::size_t position = PositionAt(at.x);
        if (position == m_text.size() && position > 0) {
            --position;
        }
        const auto [start, end] = WordAt(m_text, position);
        Select(start, end);
        return 0;
    }
    case WM_MOUSELEAVE:
        m_hot = false;
        HotChanged();
        return 0;
    case WM_MOUSEMOVE:
        if (!m_hot) {
            m_hot = true;
            TrackLeave(window);
            HotChanged();
        }
        if (m_dragging) {
            const RECT rect = TextRect();
            const int x = GET_X_LPARAM(lParam);
            if (x >= rect.left && x < rect.right) {
                m_caret = PositionAt(x);
                DragChanged();
            }
        }
        return 0;
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINEINDEX:
        return static_cast<int>(wParam) <= 0 ? 0 : -1;
    case EM_LINEFROMCHAR:
        return 0;
    case EM_LINELENGTH:
        return static_cast<LRESULT>(m_text.size());
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(m_first);
    case EM_GETLINE: {
        if (wParam != 0 || lParam == 0) {
            return 0;
        }
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        const std::size_t room = *reinterpret_cast<const WORD*>(buffer);
        const std::size_t copied = std::min(room, m_text.size());
        m_text.copy(buffer, copied);
        return static_cast<LRESULT>(copied);
    }
    case EM_GETRECT:
        if (lParam) {
            *reinterpret_cast<RECT*>(lParam) = TextRect();
        }
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(kMargin, kMargin);
    case EM_POSFROMCHAR: {
        const auto index = static_cast<std::size_t>(wParam);
        if (index < m_first || index > m_text.size() || index - m_first > kShown) {
            return -1;
        }
        const RECT rect = TextRect();
        const int x = rect.left + Extents(m_first, index - m_first).back();
        return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(rect.top));
    }
    case EM_CHARFROMPOS: {
        const std::size_t position = PositionAt(GET_X_LPARAM(lParam));
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(position & 0xFFFF), 0));
    }
    default:
        return TextEditWindow::Handle(window, message, wParam, lParam);
    }
}

} // namespace platform::native
