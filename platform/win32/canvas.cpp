/*
 * Draws rectangles, pictures and text through GDI, scaling logical coordinates to device pixels by
 * the window's ratio. Drawing goes through OnContext, which uses the paint context while one is
 * set and otherwise borrows the window's own. The font and the picture bitmaps are kept between
 * calls, so that repeated painting need not make them again.
 */
#include "platform/win32/canvas.h"

#include "platform/density.h"
#include "platform/scope_exit.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace platform::native {

namespace {

// The picture as a bitmap of the device size.
GdiCanvas::OwnedBitmap MakeBitmap(const Picture& picture, Size device) {
    // At the picture's own size its pixels are used unchanged.
    std::vector<std::uint32_t> shown = picture.pixels;
    if (device != Size{picture.width, picture.height}) {
        // Enlarged by a whole factor, centred on the picture's background.
        const Size size{picture.width, picture.height};
        const int factor = PictureFactor(size, device);
        const Point offset = PictureOffset(size, device);
        // The top left pixel counts as the background and fills whatever the enlarged picture
        // leaves uncovered.
        shown.assign(static_cast<std::size_t>(device.width) *
                         static_cast<std::size_t>(device.height),
                     picture.Pixel(0, 0));
        for (int y = 0; y < picture.height * factor; ++y) {
            for (int x = 0; x < picture.width * factor; ++x) {
                const int atX = offset.x + x;
                const int atY = offset.y + y;
                // Enlarged pixels that fall outside the device area are dropped, which keeps the
                // index below within shown.
                if (atX >= 0 && atY >= 0 && atX < device.width && atY < device.height) {
                    // Integer division repeats each source pixel: with factor 2, x of 0 and 1 both
                    // read column 0.
                    shown[static_cast<std::size_t>(atY) * static_cast<std::size_t>(device.width) +
                          static_cast<std::size_t>(atX)] = picture.Pixel(x / factor, y / factor);
                }
            }
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = device.width;
    info.bmiHeader.biHeight = -device.height; // rows from the top, as the picture has them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        throw std::runtime_error("CreateDIBSection failed");
    }
    // Rows of 32-bit pixels need no padding, so one copy fills the bitmap. It relies on shown
    // holding exactly width times height pixels.
    std::memcpy(bits, shown.data(), shown.size() * sizeof(std::uint32_t));
    GdiFlush();
    return GdiCanvas::OwnedBitmap(bitmap);
}

} // namespace

GdiCanvas::GdiCanvas(HWND window) : m_window(window) {}

GdiCanvas::~GdiCanvas() {
    if (m_font) {
        DeleteObject(m_font);
    }
}

// On the paint context the saved state undoes the font and colours a drawing selects, so they
// don't leak into later painting. The guards restore or release the context even when the drawing
// throws.
template <typename Drawing> void GdiCanvas::OnContext(Drawing drawing) {
    if (m_paintContext) {
        const int saved = SaveDC(m_paintContext);
        const ScopeExit restore([&] { RestoreDC(m_paintContext, saved); });
        drawing(m_paintContext);
        return;
    }
    HDC context = GetDC(m_window);
    const ScopeExit release([&] { ReleaseDC(m_window, context); });
    drawing(context);
}

double GdiCanvas::Ratio() const {
    return RatioOf(m_window);
}

HFONT GdiCanvas::CurrentFont() {
    const double ratio = Ratio();
    // The canvas owns the font. A handle returned earlier is no longer valid once a changed font
    // or ratio replaces it, so callers fetch it for each drawing.
    if (!m_font || !(m_fontMade == GetFont()) || m_fontRatio != ratio) {
        if (m_font) {
            DeleteObject(m_font);
        }
        m_font = MakeFont(GetFont(), ratio);
        m_fontMade = GetFont();
        m_fontRatio = ratio;
    }
    return m_font;
}

// Each picture becomes a device-independent bitmap once for each device
// size (PictureCache finds it again by its pixels).
HBITMAP GdiCanvas::BitmapOf(const Picture& picture, Size device) {
    // The cache keeps ownership of the bitmap; callers select it but must not delete it.
    return m_bitmaps.Find(picture, device, [&] { return MakeBitmap(picture, device); }).get();
}

void GdiCanvas::FillRect(const Rect& rect) {
    const COLORREF color = ToColorRef(BrushColor());
    const Rect device = ToDevice(rect, Ratio());
    OnContext([&](HDC context) {
        HBRUSH brush = CreateSolidBrush(color);
        // GDI leaves out the right and bottom edges, so adjoining rectangles do not overlap.
        const RECT area{device.left, device.top, device.Right(), device.Bottom()};
        ::FillRect(context, &area, brush);
        DeleteObject(brush);
    });
}

void GdiCanvas::Draw(int x, int y, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    const Rect device = ToDevice(Rect{x, y, picture.width, picture.height}, Ratio());
    HBITMAP bitmap = BitmapOf(picture, device.Extent());
    // SRCAND combines the picture with what is already there: white pixels leave it as it is,
    // black ones turn it black.
    const DWORD rop = Mode() == CopyMode::SrcAnd ? SRCAND : SRCCOPY;
    OnContext([&](HDC context) {
        HDC memory = CreateCompatibleDC(context);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(context, device.left, device.top, device.width, device.height, memory, 0, 0, rop);
        // The cached bitmap must be deselected before the next use, as GDI allows a bitmap in only
        // one memory context at a time.
        SelectObject(memory, old);
        DeleteDC(memory);
    });
}

void GdiCanvas::TextOut(int x, int y, const Text& text) {
    const std::wstring wide = ToWide(text);
    HFONT font = CurrentFont();
    const double ratio = Ratio();
    const int left = ToDevice(x, ratio);
    const int top = ToDevice(y, ratio);
    const COLORREF background = ToColorRef(BrushColor());
    OnContext([&](HDC context) {
        SelectObject(context, font);
        // The given point is the upper left corner of the text, and the context's current position
        // plays no part.
        SetTextAlign(context, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SetTextColor(context, RGB(0, 0, 0));
        SetBkColor(context, background);
        // Opaque mode fills the cells behind the characters with the brush colour, covering older
        // text there.
        SetBkMode(context, OPAQUE);
        // The length is passed explicitly, so a NUL inside the text does not end it.
        ExtTextOutW(context, left, top, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
                    nullptr);
    });
}

} // namespace platform::native
