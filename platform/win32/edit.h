#pragma once
// A single-line edit field of the backend's own that stays quick with text of
// any length: Windows' EDIT measures its whole text on every change, so a
// paste of a million characters would stop the window for minutes. This one
// keeps the text as UTF-16 and measures and draws only the part around what
// is in view. Outside it answers as an EDIT does (WM_GETTEXT, EM_GETSEL,
// EM_SETSEL, EM_REPLACESEL, the clipboard messages), so that other code,
// readers in other processes and the standard accessibility proxy for edits
// serve it alike.

#include "platform/win32/native.h"
#include "platform/win32/text_edit.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::native {

// Draws a window's border as Windows' edit fields draw theirs with visual
// styles: the theme's border part of the EDIT class where the theme has one,
// its EDITTEXT part otherwise: disabled, focused, under the pointer (hot) or
// normal, in this order. False where visual styles are off (the system's
// sunken edge is the border then).
bool PaintThemedEditBorder(HWND window, HRGN region, bool focused, bool hot);
// Asks for WM_MOUSELEAVE once the pointer leaves the window's client area.
void TrackLeave(HWND window);

class EditFieldWindow : public TextEditWindow {
public:
    std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // A field as a child of `parent`; the style adds to WS_CHILD, the extended
    // style decides the border (WS_EX_CLIENTEDGE: the edit fields' own).
    static HWND Create(HWND parent, DWORD style, DWORD exStyle,
                       std::unique_ptr<EditFieldWindow> state);

    // The first character shown at the left edge.
    std::size_t FirstShown() const { return m_first; }
    // Whether the pointer is over the field.
    bool Hot() const { return m_hot; }

protected:
    // The pointer came or went: the border shows it.
    virtual void HotChanged();

private:
    // The x of each boundary from `from` on, relative to the first: x[0] = 0,
    // x[i] the width of the i characters from `from`. At most kShown of them.
    std::vector<int> Extents(std::size_t from, std::size_t count) const;
    RECT TextRect() const;
    HFONT Font() const;
    std::size_t PositionAt(int x) const;
    // The smallest start from which the text up to `end` fits into `room`.
    std::size_t StartBefore(std::size_t end, int room) const;
    // Only as far as the caret needs when `minimal`.
    void Scroll(bool minimal);
    // While the mouse drags: the view moves only as far as the caret needs.
    void DragChanged();
    void PaintBorder(HRGN region);

    void ScrollToCaret() override { Scroll(false); }
    void PlaceCaret() override;
    void PaintText(HDC dc, const RECT& dirty) override;
    void DragTick() override;
    // The field's scrolling draws nothing by itself.
    void ScrollCaretIntoView() override { Changed(); }
    void RedrawFrame() override;
    void ContentsSet() override { m_first = 0; }
    std::wstring Pasted(std::wstring clipboard) const override;

    bool KeyDown(WPARAM key) override;

    std::size_t m_first = 0;
    bool m_hot = false;
    LONG m_doubleClickTime = 0;
    POINT m_doubleClickAt{};
};

} // namespace platform::native
