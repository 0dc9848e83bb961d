#include "platform/win32/canvas.h"

#include "platform/scope_exit.h"

#include <cstring>
#include <stdexcept>

namespace platform::native {

GdiCanvas::GdiCanvas(HWND window) : m_window(window) {}

GdiCanvas::~GdiCanvas() {
    if (m_font) {
        DeleteObject(m_font);
    }
    for (const Bitmap& known : m_bitmaps) {
        DeleteObject(known.bitmap);
    }
}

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

HFONT GdiCanvas::CurrentFont() {
    if (!m_font || !(m_fontMade == GetFont())) {
        if (m_font) {
            DeleteObject(m_font);
        }
        m_font = MakeFont(GetFont());
        m_fontMade = GetFont();
    }
    return m_font;
}

// Each picture becomes a device-independent bitmap once; pictures are
// compared by their pixels, so that a new picture at an old address is never
// mistaken for the old one.
HBITMAP GdiCanvas::BitmapOf(const Picture& picture) {
    for (const Bitmap& known : m_bitmaps) {
        if (known.width == picture.width && known.height == picture.height &&
            known.pixels == picture.pixels) {
            return known.bitmap;
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // rows from the top, as the picture has them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        throw std::runtime_error("CreateDIBSection failed");
    }
    std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
    // A handful of pictures in all: a short list will do.
    if (m_bitmaps.size() >= 16) {
        for (const Bitmap& known : m_bitmaps) {
            DeleteObject(known.bitmap);
        }
        m_bitmaps.clear();
    }
    m_bitmaps.push_back({picture.width, picture.height, picture.pixels, bitmap});
    return bitmap;
}

void GdiCanvas::FillRect(const Rect& rect) {
    const COLORREF color = ToColorRef(BrushColor());
    OnContext([&](HDC context) {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT area{rect.left, rect.top, rect.Right(), rect.Bottom()};
        ::FillRect(context, &area, brush);
        DeleteObject(brush);
    });
}

void GdiCanvas::Draw(int x, int y, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) {
        return;
    }
    HBITMAP bitmap = BitmapOf(picture);
    const DWORD rop = Mode() == CopyMode::SrcAnd ? SRCAND : SRCCOPY;
    OnContext([&](HDC context) {
        HDC memory = CreateCompatibleDC(context);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(context, x, y, picture.width, picture.height, memory, 0, 0, rop);
        SelectObject(memory, old);
        DeleteDC(memory);
    });
}

void GdiCanvas::TextOut(int x, int y, const Text& text) {
    const std::wstring wide = ToWide(text);
    HFONT font = CurrentFont();
    const COLORREF background = ToColorRef(BrushColor());
    OnContext([&](HDC context) {
        SelectObject(context, font);
        SetTextAlign(context, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        SetTextColor(context, RGB(0, 0, 0));
        SetBkColor(context, background);
        SetBkMode(context, OPAQUE);
        ExtTextOutW(context, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
                    nullptr);
    });
}

} // namespace platform::native
