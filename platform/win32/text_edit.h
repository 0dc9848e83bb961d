#pragma once
// What the backend's own edit field and its memo keep and answer alike: the
// text as UTF-16, the selection between anchor and caret, one step of undo,
// the modified flag, the clipboard commands, the keys and menu entries that
// mean the same in one line as in many, and the EDIT messages that do.
// Where they differ (how the text is laid out, scrolled and drawn, where the
// caret shows, what a move by character or word passes) each says so
// through the hooks below.

#include "platform/win32/edit_common.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::native {

class TextEditWindow : public Window {
public:
    static constexpr UINT_PTR kDragTimer = 1;

    TextEditWindow();

    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    const std::wstring& Contents() const { return m_text; }
    void SelectAll() { Select(0, m_text.size()); }

protected:
    // The view follows the caret, without drawing it.
    virtual void ScrollToCaret() = 0;
    // The system's caret goes where the caret is, while the control has the
    // focus.
    virtual void PlaceCaret() = 0;
    // The text, on the background already filled; `dirty` is what is
    // painted.
    virtual void PaintText(HDC dc, const RECT& dirty) = 0;
    // A tick of the drag timer while the mouse selects.
    virtual void DragTick() = 0;
    // EM_SCROLLCARET.
    virtual void ScrollCaretIntoView() {
        ScrollToCaret();
        PlaceCaret();
    }
    // After WM_CREATE took the window's text.
    virtual void Created() {}
    // The frame shows the focus and the enabled state, or not.
    virtual void RedrawFrame() {}
    // `removed` characters at `from` became `inserted` ones; the selection
    // is not yet updated.
    virtual void TextReplaced(std::size_t /*from*/, std::size_t /*removed*/,
                              std::size_t /*inserted*/) {}
    // The whole text was set anew, the selection put at its start.
    virtual void ContentsSet() {}
    // What of the clipboard's text a paste takes.
    virtual std::wstring Pasted(std::wstring clipboard) const { return clipboard; }

    // One step left or right; to the word before or after.
    virtual std::size_t Left(std::size_t position) const { return CharLeft(m_text, position); }
    virtual std::size_t Right(std::size_t position) const { return CharRight(m_text, position); }
    virtual std::size_t WordBefore(std::size_t position) const {
        return WordLeft(m_text, position);
    }
    virtual std::size_t WordAfter(std::size_t position) const {
        return WordRight(m_text, position);
    }

    // Left, Right, Delete and Insert, with Shift and Ctrl; false for any
    // other key.
    virtual bool KeyDown(WPARAM key);
    // Characters, and the control characters that Ctrl with a letter and
    // Backspace make.
    virtual void Character(wchar_t typed);
    virtual void Select(std::size_t anchor, std::size_t caret);
    virtual void ReplaceSelection(std::wstring_view text, bool canUndo, bool typing = false);

    std::size_t SelectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t SelectionEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    void MoveTo(std::size_t position, bool extend) {
        Select(extend ? m_anchor : position, position);
    }
    void SetContents(std::wstring text);

    // The view follows the caret, the caret shows where it is, and the text
    // is drawn again.
    void Changed();
    // The system's blinking caret, a line high.
    void MakeCaret();
    void Notify(WORD code);
    // The mouse selects from here on, the timer ticking every `intervalMs`.
    void StartDrag(UINT intervalMs);

    void Copy() const;
    void Cut();
    void Paste();
    bool Undo();
    void ContextMenu(LPARAM at);

    std::wstring m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    bool m_modified = false;
    UndoStep m_undo;
    int m_lineHeight = 16;
    bool m_dragging = false;

private:
    void Paint();
};

} // namespace platform::native
