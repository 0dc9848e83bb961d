#include "platform/win32/edit.h"

#include "platform/win32/edit_common.h"

#include <cstdlib>
#include <cwchar>
#include <oleacc.h>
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
constexpr UINT kDragIntervalMs = 50;

// A single line takes what comes before the first line break.
std::wstring_view FirstLine(std::wstring_view text) {
    return text.substr(0, std::min(text.find(L'\r'), text.find(L'\n')));
}

} // namespace

// Windows' accessible object knows only its own EDIT as text: this field
// tells a screen reader the same as it would, a text whose value is the
// field's text and can be set as WM_SETTEXT sets it. The name comes from the
// label or the window code, as for any control.
EditFieldWindow::EditFieldWindow() {
    accessible.role = ROLE_SYSTEM_TEXT;
    accessible.value = [this] { return FromWide(m_text); };
    accessible.setValue = [this](const Text& text) {
        const std::wstring wide = ToWide(text);
        SendMessageW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        return true;
    };
}

EditFieldWindow::~EditFieldWindow() = default;

void TrackLeave(HWND window) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
}

bool PaintThemedEditBorder(HWND window, HRGN region, bool focused, bool hot) {
    HTHEME theme = VisualStyles() ? OpenThemeData(window, L"EDIT") : nullptr;
    if (!theme) {
        return false;
    }
    const bool enabled = IsWindowEnabled(window) != FALSE;
    int part = EP_EDITTEXT;
    int state = !enabled ? ETS_DISABLED : focused ? ETS_FOCUSED : hot ? ETS_HOT : ETS_NORMAL;
    if (IsThemePartDefined(theme, EP_EDITBORDER_NOSCROLL, 0)) {
        part = EP_EDITBORDER_NOSCROLL;
        state = !enabled ? EPSN_DISABLED : focused ? EPSN_FOCUSED : hot ? EPSN_HOT : EPSN_NORMAL;
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -outer.left, -outer.top);
    OffsetRect(&outer, -outer.left, -outer.top);

    // The region is in screen coordinates, or 1 for the whole frame.
    HDC dc = region && region != reinterpret_cast<HRGN>(1)
                 ? GetDCEx(window, region, DCX_WINDOW | DCX_INTERSECTRGN)
                 : GetWindowDC(window);
    if (!dc) {
        dc = GetWindowDC(window);
    }
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    if (IsThemeBackgroundPartiallyTransparent(theme, part, state)) {
        DrawThemeParentBackground(window, dc, &outer);
    }
    DrawThemeBackground(theme, dc, part, state, &outer, nullptr);
    ReleaseDC(window, dc);
    CloseThemeData(theme);
    return true;
}

HWND EditFieldWindow::Create(HWND parent, DWORD style, DWORD exStyle,
                             std::unique_ptr<EditFieldWindow> state) {
    return CreateOwnWindow(kEditClass, WS_CHILD | style, exStyle, parent, {}, std::move(state));
}

HFONT EditFieldWindow::Font() const {
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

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
    const bool edge = (GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
    rect.left += kMargin + (edge ? 1 : 0);
    rect.right = std::max(rect.left, rect.right - kMargin - (edge ? 1 : 0));
    if (edge && rect.bottom - rect.top >= m_lineHeight + 2) {
        ++rect.top;
    }
    rect.bottom = rect.top + m_lineHeight;
    return rect;
}

std::size_t EditFieldWindow::CharLeft(std::size_t position) const {
    return native::CharLeft(m_text, position);
}

std::size_t EditFieldWindow::CharRight(std::size_t position) const {
    return native::CharRight(m_text, position);
}

std::size_t EditFieldWindow::WordLeft(std::size_t position) const {
    return native::WordLeft(m_text, position);
}

std::size_t EditFieldWindow::WordRight(std::size_t position) const {
    return native::WordRight(m_text, position);
}

std::size_t EditFieldWindow::PositionAt(int x) const {
    const RECT rect = TextRect();
    const int at = x - rect.left;
    if (at <= 0) {
        return m_first;
    }
    const std::vector<int> extents = Extents(m_first, kShown);
    std::size_t i = 0;
    while (i + 1 < extents.size() && (extents[i] + extents[i + 1] + 1) / 2 <= at) {
        ++i;
    }
    std::size_t position = m_first + i;
    if (position < m_text.size() && IsLowSurrogate(m_text[position])) {
        ++position;
    }
    return position;
}

std::size_t EditFieldWindow::StartBefore(std::size_t end, int room) const {
    const std::size_t from = end - std::min(end, kShown);
    const std::vector<int> extents = Extents(from, end - from);
    const int whole = extents.back();
    std::size_t start = end;
    // Back from the end while the part still fits.
    while (start > from && whole - extents[start - 1 - from] <= room) {
        --start;
    }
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
void EditFieldWindow::ScrollToCaret(bool minimal) {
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
            start = CharLeft(start);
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
    if (GetFocus() != m_hwnd) {
        return;
    }
    const RECT rect = TextRect();
    const int x = m_caret >= m_first && m_caret - m_first <= kShown
                      ? Extents(m_first, m_caret - m_first).back()
                      : -1000;
    SetCaretPos(rect.left + x, rect.top);
}

// The system's blinking caret, a line high.
void EditFieldWindow::MakeCaret() {
    MakeSystemCaret(m_hwnd, m_lineHeight);
    PlaceCaret();
    ShowCaret(m_hwnd);
}

void EditFieldWindow::Changed(bool minimalScroll) {
    ScrollToCaret(minimalScroll);
    PlaceCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void EditFieldWindow::Notify(WORD code) {
    if (HWND parent = GetParent(m_hwnd)) {
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(m_hwnd)), code),
                     reinterpret_cast<LPARAM>(m_hwnd));
    }
}

void EditFieldWindow::Select(std::size_t anchor, std::size_t caret) {
    m_anchor = std::min(anchor, m_text.size());
    m_caret = std::min(caret, m_text.size());
    m_undo.EndTyping();
    Changed();
}

void EditFieldWindow::SelectAll() {
    Select(0, m_text.size());
}

void EditFieldWindow::MoveTo(std::size_t position, bool extend) {
    Select(extend ? m_anchor : position, position);
}

void EditFieldWindow::ReplaceSelection(std::wstring_view text, bool canUndo, bool typing) {
    const std::size_t from = SelectionStart();
    const std::size_t to = SelectionEnd();
    if (canUndo) {
        m_undo.Record(m_text, from, to, text.size(), typing);
    } else {
        m_undo.EndTyping();
    }
    m_text.replace(from, to - from, text);
    m_anchor = m_caret = from + text.size();
    m_modified = true;
    Changed();
    Notify(EN_CHANGE);
}

void EditFieldWindow::SetContents(std::wstring text) {
    m_text = std::move(text);
    m_anchor = m_caret = m_first = 0;
    m_modified = false;
    m_undo.Clear();
    Changed();
    Notify(EN_CHANGE);
}

// Puts back what the last change removed and selects it; the undo itself can
// be undone, as in Windows' field.
bool EditFieldWindow::Undo() {
    const auto restored = m_undo.Apply(m_text);
    if (!restored) {
        return false;
    }
    m_anchor = restored->first;
    m_caret = restored->second;
    m_modified = true;
    Changed();
    Notify(EN_CHANGE);
    return true;
}

void EditFieldWindow::Copy() const {
    if (HasSelection()) {
        CopyToClipboard(m_hwnd, std::wstring_view(m_text).substr(
                                    SelectionStart(), SelectionEnd() - SelectionStart()));
    }
}

void EditFieldWindow::Cut() {
    if (HasSelection()) {
        Copy();
        ReplaceSelection({}, true);
    }
}

// An empty clipboard, or one without text, pastes nothing.
void EditFieldWindow::Paste() {
    const std::wstring text(FirstLine(ClipboardText(m_hwnd)));
    if (!text.empty()) {
        ReplaceSelection(text, true);
    }
}

bool EditFieldWindow::KeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP: // one line: up and down go left and right
        if (HasSelection() && !shift && !control) {
            MoveTo(SelectionStart(), false);
        } else {
            MoveTo(control ? WordLeft(m_caret) : CharLeft(m_caret), shift);
        }
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        if (HasSelection() && !shift && !control) {
            MoveTo(SelectionEnd(), false);
        } else {
            MoveTo(control ? WordRight(m_caret) : CharRight(m_caret), shift);
        }
        return true;
    case VK_HOME:
        MoveTo(0, shift);
        return true;
    case VK_END:
        MoveTo(m_text.size(), shift);
        return true;
    case VK_DELETE:
        if (shift && !control) {
            Cut();
        } else {
            if (!HasSelection()) {
                m_anchor = control ? WordRight(m_caret) : CharRight(m_caret);
            }
            if (HasSelection()) {
                ReplaceSelection({}, true);
            }
        }
        return true;
    case VK_INSERT:
        if (shift && !control) {
            Paste();
        } else if (control && !shift) {
            Copy();
        }
        return true;
    default:
        return false;
    }
}

// Characters, and the control characters that Ctrl with a letter and
// Backspace make.
bool EditFieldWindow::Character(wchar_t typed) {
    switch (typed) {
    case 0x01: // Ctrl+A
        SelectAll();
        return true;
    case 0x03: // Ctrl+C
        Copy();
        return true;
    case 0x16: // Ctrl+V
        Paste();
        return true;
    case 0x18: // Ctrl+X
        Cut();
        return true;
    case 0x1A: // Ctrl+Z
        Undo();
        return true;
    case L'\b':
    case 0x7F: // Ctrl+Backspace: the word before
        if (!HasSelection()) {
            // Wine makes Ctrl+Backspace a Backspace.
            const bool word = typed == 0x7F || GetKeyState(VK_CONTROL) < 0;
            m_anchor = word ? WordLeft(m_caret) : CharLeft(m_caret);
        }
        if (HasSelection()) {
            ReplaceSelection({}, true);
        }
        return true;
    default:
        if (typed >= L' ') {
            ReplaceSelection(std::wstring_view(&typed, 1), true, true);
        }
        return true;
    }
}

void EditFieldWindow::ContextMenu(LPARAM at) {
    const UINT_PTR chosen =
        ChooseFromEditMenu(m_hwnd, at, m_lineHeight, m_undo.Possible(), HasSelection(),
                           SelectionEnd() - SelectionStart() < m_text.size());
    switch (chosen) {
    case kEditUndo:
        Undo();
        break;
    case kEditCut:
        Cut();
        break;
    case kEditCopy:
        Copy();
        break;
    case kEditPaste:
        Paste();
        break;
    case kEditDelete:
        if (HasSelection()) {
            ReplaceSelection({}, true);
        }
        break;
    case kEditSelectAll:
        SelectAll();
        break;
    default:
        break;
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
        m_caret = CharLeft(m_first);
        Changed(true);
    } else if (at.x >= rect.right) {
        m_caret = CharRight(PositionAt(rect.right));
        Changed(true);
    }
}

void EditFieldWindow::Paint() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(m_hwnd, &paint);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // Drawn off screen first: no flicker however often it changes.
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap =
        CreateCompatibleBitmap(screen, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &client, PrepareEditColours(m_hwnd, dc));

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
    BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
           paint.rcPaint.bottom - paint.rcPaint.top, dc, paint.rcPaint.left, paint.rcPaint.top,
           SRCCOPY);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EndPaint(m_hwnd, &paint);
}

// With visual styles the border is the theme's edit frame, as Windows'
// field draws it; without, the window's sunken client edge.
void EditFieldWindow::PaintBorder(HRGN region) {
    if (!(GetWindowLongW(m_hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) ||
        !PaintThemedEditBorder(m_hwnd, region, GetFocus() == m_hwnd, m_hot)) {
        DefWindowProcW(m_hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    }
}

void EditFieldWindow::HotChanged() {
    RedrawWindow(m_hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

std::optional<LRESULT> EditFieldWindow::Handle(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            create && create->lpszName) {
            m_text = create->lpszName;
        }
        return 0;
    case WM_GETDLGCODE:
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT:
        SetContents(lParam ? std::wstring(reinterpret_cast<const wchar_t*>(lParam)) : L"");
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) {
            return 0;
        }
        const std::size_t copied = std::min(m_text.size(), static_cast<std::size_t>(wParam) - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        m_text.copy(buffer, copied);
        buffer[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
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
        ScrollToCaret(false);
        if (LOWORD(lParam)) {
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SIZE:
        Changed();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_NCPAINT:
        PaintBorder(reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return 0;
    case WM_SETFOCUS: {
        MakeCaret();
        InvalidateRect(window, nullptr, FALSE);
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        Notify(EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS:
        DestroyCaret();
        m_undo.EndTyping();
        InvalidateRect(window, nullptr, FALSE);
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(wParam)) {
            return 0;
        }
        return std::nullopt;
    case WM_CHAR:
        Character(static_cast<wchar_t>(wParam));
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
        m_dragging = true;
        SetCapture(window);
        SetTimer(window, kDragTimer, kDragIntervalMs, nullptr);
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
                Changed(true);
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == kDragTimer) {
            if (m_dragging) {
                DragTick();
            } else {
                KillTimer(window, kDragTimer);
            }
            return 0;
        }
        return std::nullopt;
    case WM_LBUTTONUP:
        if (m_dragging) {
            m_dragging = false;
            KillTimer(window, kDragTimer);
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_dragging = false;
        KillTimer(window, kDragTimer);
        return 0;
    case WM_RBUTTONDOWN:
        if (GetFocus() != window) {
            SetFocus(window);
        }
        return 0;
    case WM_CONTEXTMENU:
        ContextMenu(lParam);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Cut();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        if (HasSelection()) {
            ReplaceSelection({}, true);
        }
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return Undo() ? TRUE : FALSE;
    case EM_CANUNDO:
        return m_undo.Possible() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m_undo.Clear();
        return 0;
    case EM_GETMODIFY:
        return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_GETSEL: {
        const std::size_t start = SelectionStart();
        const std::size_t end = SelectionEnd();
        if (wParam) {
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        }
        if (lParam) {
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        }
        return end > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(start, end));
    }
    case EM_SETSEL: {
        // -1 as the start keeps the caret and drops the selection; -1 (or
        // anything past the end) as the end means the end.
        const auto start = static_cast<INT_PTR>(static_cast<int>(wParam));
        const auto end = static_cast<INT_PTR>(static_cast<int>(lParam));
        if (start < 0) {
            Select(m_caret, m_caret);
        } else {
            Select(static_cast<std::size_t>(start),
                   end < 0 ? m_text.size() : static_cast<std::size_t>(end));
        }
        return 1;
    }
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<const wchar_t*>(lParam);
        ReplaceSelection(text ? std::wstring_view(text) : std::wstring_view(), wParam != 0);
        return 0;
    }
    case EM_SCROLLCARET:
        Changed();
        return TRUE;
    case EM_SETLIMITTEXT:
        // No limit but memory.
        return 0;
    case EM_GETLIMITTEXT:
        return 0x7FFFFFFE;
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
        return std::nullopt;
    }
}

} // namespace platform::native
