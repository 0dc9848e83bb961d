#pragma once
// The canvas on Qt: it draws into a 32-bit image; whoever owns the image
// learns of each changed rectangle so that it can show it at once.
//
// Coordinates are logical pixels. The image holds device pixels at its device
// pixel ratio: rectangles map to device rectangles by rounding their edges, so
// that whatever covers a logical rectangle covers the same device pixels.
// Pictures are pixel art and grow by a whole factor only, the largest that
// fits their device rectangle, centred on their own background colour; so the
// AND and the copy stay exact operations on whole pixels. Text is written
// with the font at the device's resolution.

#include "platform/canvas.h"
#include "platform/picture_cache.h"

#include <QImage>
#include <QRegion>
#include <functional>

namespace platform::native {

class Canvas : public platform::Canvas {
public:
    explicit Canvas(QImage* surface);

    void FillRect(const Rect& rect) override;
    void Draw(int x, int y, const Picture& picture) override;
    void TextOut(int x, int y, const Text& text) override;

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
    const QImage& Scaled(const Picture& picture, const QSize& deviceSize);

    QImage* m_surface;
    QRegion m_deviceClip; // the clip over the device pixels it touches
    std::function<void(const QRect&)> m_changed;
    PictureCache<QImage> m_scaled;
};

} // namespace platform::native
