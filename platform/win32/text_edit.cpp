/*
 * Holds the text, the selection and the undo record of an edit control and answers the Windows
 * messages that read or change them. Handle sorts the messages; typing, cutting, pasting and
 * deleting meet in ReplaceSelection, while SetContents and Undo change the text by ways of their
 * own. Each of the three first tells the derived class what changed (TextReplaced or ContentsSet),
 * then calls Changed to scroll, place the caret and repaint, and last sends the parent EN_CHANGE.
 * Layout, drawing and caret movement are left to virtual methods, so those must have their own
 * data up to date before Changed runs.
 */
#include "platform/win32/text_edit.h"

#include <oleacc.h>

namespace platform::native {

// Windows' accessible object knows only its own EDIT as text: this control
// tells a screen reader the same as it would, a text whose value is the
// control's text and can be set as WM_SETTEXT sets it. The name comes from
// the label or the window code, as for any control.
TextEditWindow::TextEditWindow() {
    accessible.role = ROLE_SYSTEM_TEXT;
    accessible.value = [this] { return FromWide(m_text); };
    accessible.setValue = [this](const Text& text) {
        const std::wstring wide = ToWide(text);
        // Sent as a message rather than set directly, so that a derived class that handles
        // WM_SETTEXT itself sees this change too.
        SendMessageW(m_hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        return true;
    };
}

void TextEditWindow::Changed() {
    // Scrolling comes first, since where the caret stands in the window depends on what is
    // scrolled into view.
    ScrollToCaret();
    PlaceCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void TextEditWindow::MakeCaret() {
    MakeSystemCaret(m_hwnd, m_lineHeight);
    // Windows creates a caret hidden, so it is placed before it is shown and does not flash at an
    // old position.
    PlaceCaret();
    ShowCaret(m_hwnd);
}

void TextEditWindow::Notify(WORD code) {
    if (HWND parent = GetParent(m_hwnd)) {
        // SendMessageW returns only after the parent's handler has run, and that handler may read
        // or change this control. Callers therefore notify last, when text, selection and caret
        // agree again.
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(m_hwnd)), code),
                     reinterpret_cast<LPARAM>(m_hwnd));
    }
}

void TextEditWindow::StartDrag(UINT intervalMs) {
    m_dragging = true;
    // With the capture, moves and the release of the button arrive even outside the window; the
    // timer lets DragTick go on while the pointer stands still.
    SetCapture(m_hwnd);
    SetTimer(m_hwnd, kDragTimer, intervalMs, nullptr);
}

void TextEditWindow::Select(std::size_t anchor, std::size_t caret) {
    // Positions past the end are cut to the text's length, so callers may pass more than there is.
    // The anchor may lie after the caret: code that needs the order asks SelectionStart and
    // SelectionEnd.
    m_anchor = std::min(anchor, m_text.size());
    m_caret = std::min(caret, m_text.size());
    m_undo.EndTyping();
    Changed();
}

void TextEditWindow::ReplaceSelection(std::wstring_view text, bool canUndo, bool typing) {
    const std::size_t from = SelectionStart();
    const std::size_t to = SelectionEnd();
    if (canUndo) {
        // Recorded before the replacement, while the characters about to go are still in the text.
        m_undo.Record(m_text, from, to, text.size(), typing);
    } else {
        m_undo.EndTyping();
    }
    m_text.replace(from, to - from, text);
    // With 1 to 4 selected in "hello", replacing by "xy" gives "hxyo": three characters removed at
    // 1, two inserted, and the caret goes to 3. The derived class hears of it before Changed uses
    // its layout.
    TextReplaced(from, to - from, text.size());
    m_anchor = m_caret = from + text.size();
    m_modified = true;
    Changed();
    Notify(EN_CHANGE);
}

void TextEditWindow::SetContents(std::wstring text) {
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    // Text set as a whole counts as unmodified and cannot be undone; the old undo record refers to
    // positions in a text that is gone.
    m_modified = false;
    m_undo.Clear();
    ContentsSet();
    Changed();
    Notify(EN_CHANGE);
}

// Puts back what the last change removed and selects it; the undo itself can
// be undone, as in Windows' edit.
bool TextEditWindow::Undo() {
    const std::size_t before = m_text.size();
    const auto restored = m_undo.Apply(m_text);
    if (!restored) {
        return false;
    }
    const std::size_t inserted = restored->second - restored->first;
    // The number removed follows from the lengths: before + inserted - removed = after. If a text
    // of 10 becomes 12 by putting 3 characters back, 10 + 3 - 12 = 1 was taken out.
    TextReplaced(restored->first, before + inserted - m_text.size(), inserted);
    m_anchor = restored->first;
    m_caret = restored->second;
    m_modified = true;
    Changed();
    Notify(EN_CHANGE);
    return true;
}

void TextEditWindow::Copy() const {
    if (HasSelection()) {
        CopyToClipboard(m_hwnd, std::wstring_view(m_text).substr(
                                    SelectionStart(), SelectionEnd() - SelectionStart()));
    }
}

void TextEditWindow::Cut() {
    if (HasSelection()) {
        Copy();
        ReplaceSelection({}, true);
    }
}

// An empty clipboard, or one without text, pastes nothing.
void TextEditWindow::Paste() {
    const std::wstring text = Pasted(ClipboardText(m_hwnd));
    if (!text.empty()) {
        ReplaceSelection(text, true);
    }
}

bool TextEditWindow::KeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_LEFT:
        // A plain arrow key with a selection only collapses it to the side of the arrow; with
        // Shift or Ctrl the caret moves on from where it is.
        if (HasSelection() && !shift && !control) {
            MoveTo(SelectionStart(), false);
        } else {
            MoveTo(control ? WordBefore(m_caret) : Left(m_caret), shift);
        }
        return true;
    case VK_RIGHT:
        if (HasSelection() && !shift && !control) {
            MoveTo(SelectionEnd(), false);
        } else {
            MoveTo(control ? WordAfter(m_caret) : Right(m_caret), shift);
        }
        return true;
    case VK_DELETE:
        if (shift && !control) {
            Cut();
        } else {
            if (!HasSelection()) {
                // Without a selection, the anchor is moved to the far side of what is to go, so
                // that the deletion is an ordinary replacement. If it stays at the caret, there is
                // nothing to delete and neither undo nor EN_CHANGE is touched.
                m_anchor = control ? WordAfter(m_caret) : Right(m_caret);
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

void TextEditWindow::Character(wchar_t typed) {
    switch (typed) {
    case 0x01: // Ctrl+A
        SelectAll();
        break;
    case 0x03: // Ctrl+C
        Copy();
        break;
    case 0x16: // Ctrl+V
        Paste();
        break;
    case 0x18: // Ctrl+X
        Cut();
        break;
    case 0x1A: // Ctrl+Z
        Undo();
        break;
    case L'\b':
    // This case has to be named, as 0x7F is above the blank and would otherwise be typed as text
    // by the default branch.
    case 0x7F: // Ctrl+Backspace: the word before
        if (!HasSelection()) {
            // Wine makes Ctrl+Backspace a Backspace.
            const bool word = typed == 0x7F || GetKeyState(VK_CONTROL) < 0;
            m_anchor = word ? WordBefore(m_caret) : Left(m_caret);
        }
        if (HasSelection()) {
            ReplaceSelection({}, true);
        }
        break;
    default:
        // Other control characters, such as Enter and Tab, are dropped here; a derived class that
        // wants them overrides this method. A character outside the basic plane comes as two
        // UTF-16 units and so as two replacements.
        if (typed >= L' ') {
            ReplaceSelection(std::wstring_view(&typed, 1), true, true);
        }
        break;
    }
}

void TextEditWindow::ContextMenu(LPARAM at) {
    // The last argument is false when the whole text is selected already, and also for an empty
    // text, where 0 < 0 fails.
    switch (ChooseFromEditMenu(m_hwnd, at, m_lineHeight, m_undo.Possible(), HasSelection(),
                               SelectionEnd() - SelectionStart() < m_text.size())) {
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

void TextEditWindow::Paint() {
    PAINTSTRUCT paint;
    HDC screen = BeginPaint(m_hwnd, &paint);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    // Drawn off screen first: no flicker however often it changes.
    HDC dc = CreateCompatibleDC(screen);
    // At least one pixel each way, so that a client area of no size still gets a bitmap.
    HBITMAP bitmap =
        CreateCompatibleBitmap(screen, std::max(1L, client.right), std::max(1L, client.bottom));
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &client, PrepareEditColours(m_hwnd, dc));
    PaintText(dc, paint.rcPaint);
    // The whole client area is filled off screen, but only the part that Windows asked for is
    // copied.
    BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
           paint.rcPaint.bottom - paint.rcPaint.top, dc, paint.rcPaint.left, paint.rcPaint.top,
           SRCCOPY);
    // A bitmap cannot be deleted while a device context holds it, so the old one goes back first.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EndPaint(m_hwnd, &paint);
}

std::optional<LRESULT> TextEditWindow::Handle(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            create && create->lpszName) {
            // The first text is stored directly and not through SetContents: the parent gets no
            // EN_CHANGE while the control is being created.
            m_text = create->lpszName;
        }
        Created();
        return 0;
    case WM_SETTEXT:
        SetContents(lParam ? std::wstring(reinterpret_cast<const wchar_t*>(lParam)) : L"");
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_GETTEXT: {
        // The size counts the closing zero: a buffer of 5 gets at most 4 characters. A size of 0
        // must leave here, or the subtraction below would wrap round to a huge number.
        if (wParam == 0 || lParam == 0) {
            return 0;
        }
        const std::size_t copied = std::min(m_text.size(), static_cast<std::size_t>(wParam) - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        m_text.copy(buffer, copied);
        buffer[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_ERASEBKGND:
        // Nothing is erased, since Paint covers what it paints; erasing first would flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        RedrawFrame();
        return 0;
    case WM_SETFOCUS:
        // Windows has one caret for each message queue, so it is made when the focus comes and
        // destroyed when it goes.
        MakeCaret();
        InvalidateRect(window, nullptr, FALSE);
        RedrawFrame();
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        m_undo.EndTyping();
        InvalidateRect(window, nullptr, FALSE);
        RedrawFrame();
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
    case WM_TIMER:
        if (wParam == kDragTimer) {
            if (m_dragging) {
                DragTick();
            } else {
                // A tick already in the queue can still arrive after the drag has ended; it is
                // swallowed without moving the selection.
                KillTimer(window, kDragTimer);
            }
            return 0;
        }
        return std::nullopt;
    case WM_LBUTTONUP:
        if (m_dragging) {
            // Cleared before the capture is released, because ReleaseCapture sends
            // WM_CAPTURECHANGED back into this method. That case also ends a drag when another
            // window takes the capture.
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
        // The result has only 16 bits for each position, so an end of 70000 gives -1; the two
        // pointers still receive the full values.
        return end > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(start, end));
    }
    case EM_SETSEL: {
        // -1 as the start keeps the caret and drops the selection; -1 (or
        // anything past the end) as the end means the end.
        const auto start = static_cast<INT_PTR>(static_cast<int>(wParam));
        // Cut to 32 bits first, so that a -1 passed as 0xFFFFFFFF in a 64-bit parameter is still
        // negative. With a text of 12 characters, 0 and -1 select 0 to 12.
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
        ScrollCaretIntoView();
        return TRUE;
    case EM_SETLIMITTEXT:
        // No limit but memory.
        return 0;
    case EM_GETLIMITTEXT:
        return 0x7FFFFFFE;
    default:
        return std::nullopt;
    }
}

} // namespace platform::native
