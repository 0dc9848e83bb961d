#pragma once
// A drawing surface in the manner of a device context: a font, a brush, a
// copy mode for pictures and text written on an opaque background, in the
// surface's pixels with the origin at its top-left corner. Each backend draws
// on its own kind of surface; tests record or render what is drawn.

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/text.h"

namespace platform {

enum class CopyMode {
    SrcCopy, // the picture replaces what is under it
    SrcAnd,  // destination := source AND destination, pixel by pixel
};

class Canvas {
public:
    virtual ~Canvas() = default;

    Font& GetFont() { return m_font; }
    const Font& GetFont() const { return m_font; }
    void SetFont(const Font& font) { m_font = font; }
    Color BrushColor() const { return m_brush; }
    void SetBrushColor(Color color) { m_brush = color; }
    CopyMode Mode() const { return m_mode; }
    void SetCopyMode(CopyMode mode) { m_mode = mode; }

    // Fills with the brush colour.
    virtual void FillRect(const Rect& rect) = 0;
    // The picture with its top-left corner at (x, y), combined by the copy mode.
    virtual void Draw(int x, int y, const Picture& picture) = 0;
    // Text with its top-left corner at (x, y), black on the brush colour.
    virtual void TextOut(int x, int y, const Text& text) = 0;

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;

private:
    Font m_font;
    Color m_brush = kWhite;
    CopyMode m_mode = CopyMode::SrcCopy;
};

} // namespace platform
