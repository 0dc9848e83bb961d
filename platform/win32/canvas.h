#pragma once
// The platform's canvas on a window's device context: fills with a solid
// brush, pictures by BitBlt with SRCAND or SRCCOPY, text by ExtTextOut on an
// opaque background. Inside a paint it draws on the paint's context, which
// Windows confines to the part being painted; outside it draws straight on
// the window, at once.
//
// Coordinates are pixels of the layout; the window's pixels are device pixels
// at its density. Rectangles map by rounding their edges; pictures grow by
// whole factors only, centred on their own background colour, so that the
// AND and the copy stay exact on whole pixels; text is written with the font
// made at the device's resolution.

#include "platform/canvas.h"
#include "platform/picture_cache.h"
#include "platform/win32/native.h"

#include <memory>
#include <type_traits>

namespace platform::native {

class GdiCanvas : public platform::Canvas {
public:
    explicit GdiCanvas(HWND window);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // While a paint runs, the canvas draws on its context alone.
    void BeginPaint(HDC paintContext) { m_paintContext = paintContext; }
    void EndPaint() { m_paintContext = nullptr; }

    void FillRect(const Rect& rect) override;
    void Draw(int x, int y, const Picture& picture) override;
    void TextOut(int x, int y, const Text& text) override;

    struct DeleteBitmap {
        void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
    };
    using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, DeleteBitmap>;

private:
    template <typename Drawing> void OnContext(Drawing drawing);
    HFONT CurrentFont();
    HBITMAP BitmapOf(const Picture& picture, Size device);
    double Ratio() const;

    HWND m_window;
    HDC m_paintContext = nullptr;
    HFONT m_font = nullptr;
    Font m_fontMade;
    double m_fontRatio = 1;
    PictureCache<OwnedBitmap> m_bitmaps;
};

} // namespace platform::native
