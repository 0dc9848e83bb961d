#pragma once
// A drawing surface in the manner of a device context: a font, a brush, a
// copy mode for pictures (plain copy or bitwise AND) and text written on an
// opaque background. It draws into a 32-bit image; whoever owns the image
// learns of each changed rectangle so that it can show it at once.
//
// Coordinates are logical pixels. The image holds device pixels at its device
// pixel ratio: rectangles map to device rectangles by rounding their edges, so
// that whatever covers a logical rectangle covers the same device pixels.
// Pictures are pixel art and grow by a whole factor only, the largest that
// fits their device rectangle, centred on their own background colour; so the
// AND and the copy stay exact operations on whole pixels. Text is written
// with the font at the device's resolution.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <functional>
#include <vector>

namespace platform::native {

enum class CopyMode {
    SrcCopy, // the picture replaces what is under it
    SrcAnd,  // destination := source AND destination, pixel by pixel
};

class Canvas {
public:
    explicit Canvas(QImage* surface);

    QFont& Font() { return m_font; }
    QColor BrushColor() const { return m_brush; }
    void SetBrushColor(const QColor& color) { m_brush = color; }
    CopyMode Mode() const { return m_mode; }
    void SetCopyMode(CopyMode mode) { m_mode = mode; }

    void FillRect(const QRect& rect);
    void Draw(int x, int y, const QImage& picture);
    // Text with its top-left corner at (x, y), black on the brush colour.
    void TextOut(int x, int y, const QString& text);

    // Drawing is confined to this region until it is cleared.
    void SetClip(const QRegion& region);
    void ClearClip() { m_deviceClip = QRegion(); }

    // Called with each rectangle that a drawing operation changed, in logical
    // pixels, grown to whole logical pixels where the ratio is fractional.
    void OnChanged(std::function<void(const QRect&)> changed) { m_changed = std::move(changed); }

    // The device pixel where a logical edge at v falls.
    static int ToDevice(int v, qreal ratio);
    static QRect ToDevice(const QRect& rect, qreal ratio);
    // A picture as it is drawn over a device rectangle of the given size.
    static QImage DevicePicture(const QImage& picture, const QSize& deviceSize);

private:
    // Draws on the surface's device pixels within the clip, then reports the
    // changed device rectangle.
    template <typename Drawing> void Paint(const QRect& changed, Drawing drawing);
    void Changed(const QRect& deviceRect);
    qreal Ratio() const { return m_surface->devicePixelRatio(); }
    const QImage& Scaled(const QImage& picture, const QSize& deviceSize);

    struct ScaledPicture {
        qint64 key;
        QImage picture;
    };

    QImage* m_surface;
    QFont m_font;
    QColor m_brush = Qt::white;
    CopyMode m_mode = CopyMode::SrcCopy;
    QRegion m_deviceClip; // the clip over the device pixels it touches
    std::function<void(const QRect&)> m_changed;
    std::vector<ScaledPicture> m_scaled;
};

} // namespace platform::native
