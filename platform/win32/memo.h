#pragma once
// The memo of the backend's own: a multi-line edit that stays quick with a
// line of any length. Windows' multi-line EDIT analyses the whole rest of a
// paragraph again for every line it wraps, which stops the window for
// minutes on a long line without blanks. This one measures each paragraph
// once, keeps where its lines begin, wraps again only the lines an edit
// touches, and draws only the lines in view. Outside it answers as a
// multi-line EDIT does (WM_GETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL,
// EM_GETLINECOUNT, the clipboard messages, EN_CHANGE), so that the rest of
// the backend, readers in other processes and screen readers serve it alike.

#include "platform/win32/native.h"
#include "platform/win32/text_edit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::native {

class MemoWindow : public TextEditWindow {
public:
    MemoWindow();
    ~MemoWindow() override;

    // A memo as a child of `parent`, without a border, with its vertical
    // scroll bar; the style adds to WS_CHILD | WS_VSCROLL.
    static HWND Create(HWND parent, DWORD style, std::unique_ptr<MemoWindow> state);

    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Black text on the memo's own colour, once it has one.
    HBRUSH ControlColor(HDC dc) override;
    void SetColor(Color color);

    // Where each line on screen begins, wrapped lines counted.
    const std::vector<std::size_t>& LineStarts() const { return m_lines; }
    std::size_t TopLine() const { return m_top; }

private:
    // The text of a line without its line break, and the x of each of its
    // boundaries from the line's left (at most kMeasured of them).
    std::size_t LineEnd(std::size_t line) const;
    std::size_t ContentEnd(std::size_t line) const;
    bool Wrapped(std::size_t line) const;
    std::vector<int> LineExtents(std::size_t line) const;
    std::size_t LineOf(std::size_t position, bool afterWrap) const;
    std::size_t ParagraphStart(std::size_t position) const;
    std::size_t ParagraphContentEnd(std::size_t position) const;

    RECT FormatRect() const;
    int VisibleLines() const;
    void FontChanged();
    // Lines again from the one before `from` until they meet the old ones
    // past the change; `removed` characters at `from` became `inserted`.
    void Rewrap(std::size_t from, std::size_t removed, std::size_t inserted);
    void WrapAll();
    int WidthBefore(wchar_t c, wchar_t next) const;
    std::size_t NextLineStart(std::size_t start) const;

    POINT PointOf(std::size_t position, bool afterWrap) const;
    // The boundary nearest to a point, and whether it stands at the end of
    // a wrapped line.
    std::pair<std::size_t, bool> PositionAt(POINT at) const;
    std::pair<std::size_t, bool> PositionInLine(std::size_t line, int x) const;

    void ScrollTo(std::ptrdiff_t top);
    // A line or a page up or down (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
    // SB_PAGEDOWN); false for any other code.
    bool ScrollByStep(WPARAM code);
    void UpdateScrollBar();
    void Wheel(int delta);
    // The caret shows at the end of a wrapped line with `afterWrap`.
    void Select(std::size_t anchor, std::size_t caret, bool afterWrap);
    void MoveTo(std::size_t position, bool extend, bool afterWrap = false);

    void ScrollToCaret() override;
    void PlaceCaret() override;
    void PaintText(HDC dc, const RECT& dirty) override;
    void DragTick() override;
    void Created() override;
    void TextReplaced(std::size_t from, std::size_t removed, std::size_t inserted) override;
    void ContentsSet() override;

    std::size_t Left(std::size_t position) const override;
    std::size_t Right(std::size_t position) const override;
    std::size_t WordBefore(std::size_t position) const override;
    std::size_t WordAfter(std::size_t position) const override;
    bool KeyDown(WPARAM key) override;
    void Character(wchar_t typed) override;
    void Select(std::size_t anchor, std::size_t caret) override { Select(anchor, caret, false); }
    void ReplaceSelection(std::wstring_view text, bool canUndo, bool typing = false) override;

    std::vector<std::size_t> m_lines{0};
    std::size_t m_top = 0;
    bool m_afterWrap = false; // the caret shows at the end of its wrapped line

    // Measured off screen with the memo's font: a window's device context
    // is a round trip to the window server under wine.
    HDC m_measuring = nullptr;
    int m_charWidth = 7; // the font's average
    int m_tabWidth = 56; // eight average characters of the alphabet
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_wrapWidth = 0; // the width the lines were wrapped at
    // Each character's width before another (0: alone), as shaped.
    mutable std::unordered_map<std::uint32_t, int> m_widths;

    int m_wheelRest = 0;
    HBRUSH m_brush = nullptr;
    COLORREF m_color = 0;
};

} // namespace platform::native
