/*
 * Supplies the building blocks of text editing: steps by character and word, clipboard transfer, a
 * one-level undo, the context menu, the caret and the drawing of a run of text. The functions work
 * on the text, window or device context handed to them; only UndoStep keeps state between calls.
 * Positions are indexes into UTF-16 units. For painting, PrepareEditColours comes first, since
 * DrawTextRun draws unselected text in whatever colour the device context holds, at the boundaries
 * MeasureExtents returns.
 */
#include "platform/win32/edit_common.h"

#include <algorithm>
#include <cwchar>
#include <windowsx.h>

namespace platform::native {

// Steps over a surrogate pair as one character, so the caret never stops between its halves: with
// a pair at 3 and 4, position 5 goes to 3. At 0 it stays.
std::size_t CharLeft(std::wstring_view text, std::size_t position) {
    if (position == 0) {
        return 0;
    }
    --position;
    if (position > 0 && IsLowSurrogate(text[position])) {
        --position;
    }
    return position;
}

// The mirror of CharLeft: with a pair at 3 and 4, position 3 goes to 5. A position past the end
// comes back as the text's length.
std::size_t CharRight(std::wstring_view text, std::size_t position) {
    if (position >= text.size()) {
        return text.size();
    }
    ++position;
    if (position < text.size() && IsLowSurrogate(text[position])) {
        ++position;
    }
    return position;
}

// Skips blanks first, then the word before them, and so lands on a word's start: in "ab cd "
// position 6 goes to 3, and 3 to 0.
std::size_t WordLeft(std::wstring_view text, std::size_t position) {
    while (position > 0 && IsBlank(text[position - 1])) {
        --position;
    }
    while (position > 0 && !IsBlank(text[position - 1])) {
        --position;
    }
    return position;
}

// The order is the reverse of WordLeft's, word first and then blanks, so this too stops at the
// start of a word: in "ab cd" position 0 goes to 3.
std::size_t WordRight(std::wstring_view text, std::size_t position) {
    while (position < text.size() && !IsBlank(text[position])) {
        ++position;
    }
    while (position < text.size() && IsBlank(text[position])) {
        ++position;
    }
    return position;
}

// Extends both ways over units of the same kind as the one at the position: in "ab  cd" position 2
// gives {2, 4}, the blanks. At the end of the text there is no such unit and the range is empty,
// which is why the double click steps back one first.
std::pair<std::size_t, std::size_t> WordAt(std::wstring_view text, std::size_t position) {
    std::size_t start = position;
    std::size_t end = position;
    if (position < text.size()) {
        const bool blank = IsBlank(text[position]);
        while (start > 0 && IsBlank(text[start - 1]) == blank) {
            --start;
        }
        while (end < text.size() && IsBlank(text[end]) == blank) {
            ++end;
        }
    }
    return {start, end};
}

// Empty text returns before EmptyClipboard, so copying nothing keeps what the clipboard holds.
void CopyToClipboard(HWND owner, std::wstring_view text) {
    if (text.empty() || !OpenClipboard(owner)) {
        return;
    }
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (auto* copy = static_cast<wchar_t*>(GlobalLock(memory))) {
            text.copy(copy, text.size());
            copy[text.size()] = L'\0';
            GlobalUnlock(memory);
            // On success the system owns the memory and it must not be freed here; only a refused
            // block is still ours.
            if (!SetClipboardData(CF_UNICODETEXT, memory)) {
                GlobalFree(memory);
            }
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The block's size bounds the search for the terminator, so data without one is not
            // read past its end. The handle stays the clipboard's and is not freed.
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            text.assign(chars, wcsnlen(chars, most));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void UndoStep::Clear() {
    m_possible = false;
    m_typing = false;
    m_removed.clear();
}

// Must run before the text changes, as it saves what the edit is about to remove. Typing that
// continues where the last typing ended grows the same step: three characters typed at 5 leave
// m_at 5 and m_inserted 3, so a fourth at 8 joins them and one undo takes back all four. A typed
// character that replaces a selection starts a new step.
void UndoStep::Record(const std::wstring& text, std::size_t from, std::size_t to,
                      std::size_t inserted, bool typing) {
    if (typing && m_typing && m_possible && from == to && m_at + m_inserted == from) {
        m_inserted += inserted;
    } else {
        m_possible = true;
        m_at = from;
        m_inserted = inserted;
        m_removed = text.substr(from, to - from);
    }
    m_typing = typing;
}

// Swaps the inserted part with the removed one and keeps the reverse, so a second call redoes the
// edit. With "abXYc", m_at 2, m_inserted 2 and "q" removed, the text becomes "abqc", "XY" is kept
// and {2, 3} is returned, the range put back.
std::optional<std::pair<std::size_t, std::size_t>> UndoStep::Apply(std::wstring& text) {
    if (!m_possible) {
        return std::nullopt;
    }
    const std::size_t at = std::min(m_at, text.size());
    const std::size_t inserted = std::min(m_inserted, text.size() - at);
    std::wstring removed = text.substr(at, inserted);
    text.replace(at, inserted, m_removed);
    m_inserted = m_removed.size();
    m_removed = std::move(removed);
    m_typing = false;
    return std::pair{at, at + m_inserted};
}

UINT_PTR ChooseFromEditMenu(HWND window, LPARAM at, int lineHeight, bool canUndo, bool hasSelection,
                            bool canSelectAll) {
    if (GetFocus() != window) {
        SetFocus(window);
    }
    POINT where{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) { // the menu key, or Shift+F10: at the caret
        GetCaretPos(&where);
        where.y += lineHeight;
        // The caret's position is in client coordinates, while the menu wants screen ones; a
        // position from the mouse is used as it came.
        ClientToScreen(window, &where);
    }
    const auto state = [](bool enabled) { return MF_STRING | (enabled ? 0u : MF_GRAYED); };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, state(canUndo), kEditUndo, L"&Rückgängig");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, state(hasSelection), kEditCut, L"&Ausschneiden");
    AppendMenuW(menu, state(hasSelection), kEditCopy, L"&Kopieren");
    AppendMenuW(menu, state(IsClipboardFormatAvailable(CF_UNICODETEXT) != 0), kEditPaste,
                L"&Einfügen");
    AppendMenuW(menu, state(hasSelection), kEditDelete, L"&Löschen");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, state(canSelectAll), kEditSelectAll, L"Alles &markieren");
    // TPM_RETURNCMD hands the choice back as the result instead of posting a command; 0 means
    // nothing was chosen.
    const auto chosen =
        static_cast<UINT_PTR>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                             where.x, where.y, 0, window, nullptr));
    DestroyMenu(menu);
    return chosen;
}

void MakeSystemCaret(HWND window, int height) {
    DWORD caretWidth = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caretWidth, 0);
    CreateCaret(window, nullptr, static_cast<int>(std::max<DWORD>(1, caretWidth)), height);
}

HBRUSH PrepareEditColours(HWND window, HDC dc) {
    const bool enabled = IsWindowEnabled(window) != FALSE;
    HBRUSH background = nullptr;
    if (HWND parent = GetParent(window)) {
        background = reinterpret_cast<HBRUSH>(
            SendMessageW(parent, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    }
    // Without a parent or an answer from it, the system's window colours stand in. The brush
    // belongs to the parent or the system, so the caller must not delete it.
    if (!background) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        background = GetSysColorBrush(COLOR_WINDOW);
    }
    // Comes last so that grey wins over a text colour the parent has set.
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    return background;
}

std::vector<int> MeasureExtents(HDC dc, const wchar_t* text, std::size_t count) {
    std::vector<int> x(count + 1, 0);
    if (count > 0) {
        SIZE size{};
        // With no pointer for the fitting count, the width limit of 0 is ignored and every unit is
        // measured. Writing starts at x[1], which leaves x[0] at 0.
        GetTextExtentExPointW(dc, text, static_cast<int>(count), 0, nullptr, x.data() + 1, &size);
    }
    return x;
}

void DrawTextRun(HDC dc, int x, int y, const RECT& clip, const wchar_t* text,
                 const std::vector<int>& extents, std::size_t selectedFrom, std::size_t selectedTo,
                 int lineHeight) {
    // The extents need at least one entry, as MeasureExtents always gives, or the subtraction
    // wraps around.
    const std::size_t count = extents.size() - 1;
    if (count == 0) {
        return;
    }
    std::vector<INT> advances(count);
    for (std::size_t i = 0; i < count; ++i) {
        advances[i] = extents[i + 1] - extents[i];
    }
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT shown = clip;
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &shown, text, static_cast<UINT>(count), advances.data());
    selectedFrom = std::min(selectedFrom, count);
    selectedTo = std::min(selectedTo, count);
    if (selectedFrom < selectedTo) {
        RECT selected{x + extents[selectedFrom], y, x + extents[selectedTo], y + lineHeight};
        IntersectRect(&selected, &selected, &clip);
        if (!IsRectEmpty(&selected)) {
            const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            SetBkMode(dc, OPAQUE);
            // Draws the whole run again, clipped to the selection, rather than the selected part
            // alone: with the same origin and advances the glyphs fall exactly on those of the
            // first pass.
            ExtTextOutW(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, &selected, text,
                        static_cast<UINT>(count), advances.data());
            SetTextColor(dc, oldText);
            SetBkColor(dc, oldBack);
        }
    }
    SetBkMode(dc, oldMode);
}

} // namespace platform::native
