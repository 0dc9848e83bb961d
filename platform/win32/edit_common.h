#pragma once
// What the backend's own edit field and its memo do alike: moves by
// character and word, the clipboard, one step of undo, the context menu with
// Windows' German entries, the caret, and the colours and runs of text they
// paint.

#include "platform/win32/native.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::native {

inline bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

inline bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// One character left or right, a surrogate pair as one.
std::size_t CharLeft(std::wstring_view text, std::size_t position);
std::size_t CharRight(std::wstring_view text, std::size_t position);
// Ctrl+Left: to the start of the word before; Ctrl+Right: to the start of
// the next word, past the blanks after this one.
std::size_t WordLeft(std::wstring_view text, std::size_t position);
std::size_t WordRight(std::wstring_view text, std::size_t position);
// The word at a character, or the run of blanks there: [first, second).
std::pair<std::size_t, std::size_t> WordAt(std::wstring_view text, std::size_t position);

// Puts text on the clipboard; nothing for no text.
void CopyToClipboard(HWND owner, std::wstring_view text);
// The clipboard's text, empty when it holds none.
std::wstring ClipboardText(HWND owner);

// One step of undo, as Windows' own field keeps it: where the last change
// was, how much it inserted and what it removed; typing adds to it.
class UndoStep {
public:
    bool Possible() const { return m_possible; }
    void Clear();
    // Typing that follows starts a step of its own.
    void EndTyping() { m_typing = false; }
    // Before `text`'s [from, to) is replaced by `inserted` characters.
    void Record(const std::wstring& text, std::size_t from, std::size_t to, std::size_t inserted,
                bool typing);
    // Puts back what the last change removed, in `text`; the undo itself
    // can be undone. The range put back, or nothing.
    std::optional<std::pair<std::size_t, std::size_t>> Apply(std::wstring& text);

private:
    bool m_possible = false;
    bool m_typing = false;
    std::size_t m_at = 0;
    std::size_t m_inserted = 0;
    std::wstring m_removed;
};

// The commands of the context menu.
enum EditCommand : UINT_PTR {
    kEditUndo = 1,
    kEditCut,
    kEditCopy,
    kEditPaste,
    kEditDelete,
    kEditSelectAll,
};
// Shows Windows' menu of an edit field at a point of the screen (`at` of
// WM_CONTEXTMENU; -1 for the menu key: below the caret, `lineHeight` down)
// and returns the entry chosen, or 0.
UINT_PTR ChooseFromEditMenu(HWND window, LPARAM at, int lineHeight, bool canUndo, bool hasSelection,
                            bool canSelectAll);

// The system's blinking caret, as wide as the system says, `height` high.
void MakeSystemCaret(HWND window, int height);

// The parent chooses the colours, as for Windows' field; its default is the
// system's window colours, grey text when disabled. Sets the text colours
// of `dc` and returns the background's brush.
HBRUSH PrepareEditColours(HWND window, HDC dc);

// The x of each boundary of `count` characters, relative to the first: x[0]
// = 0, x[i] the width of the first i.
std::vector<int> MeasureExtents(HDC dc, const wchar_t* text, std::size_t count);

// Draws a run of characters at their extents from (x, y) within `clip`, the
// part [selectedFrom, selectedTo) of it in the system's highlight.
void DrawTextRun(HDC dc, int x, int y, const RECT& clip, const wchar_t* text,
                 const std::vector<int>& extents, std::size_t selectedFrom, std::size_t selectedTo,
                 int lineHeight);

} // namespace platform::native
