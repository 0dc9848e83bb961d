/*
 * Draws filled rectangles, pictures and text into a borrowed image that must outlive the canvas.
 * Each operation maps its logical rectangle to device pixels and hands the drawing to Paint, which
 * applies the clip and then reports the area through Changed. The ratio is read from the image at
 * every use, but the clip is stored in device pixels, so it has to be set again after the ratio
 * changes.
 */
#include "platform/qt/canvas.h"

#include "platform/density.h"
#include "platform/qt/conversions.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform::native {
namespace {

// Every pixel of the other grid that a rectangle touches, where `toOther`
// maps an edge of this grid onto the other.
template <typename Map> QRect Cover(const QRect& rect, Map toOther) {
    const int left = static_cast<int>(std::floor(toOther(rect.left())));
    const int top = static_cast<int>(std::floor(toOther(rect.top())));
    // QRect::right() is the last pixel inside, so 1 is added to get the outer edge and taken off
    // again below. At ratio 1.5 the logical pixel 1 has edges 1.5 and 3, which gives device pixels
    // 1 to 2.
    const int right = static_cast<int>(std::ceil(toOther(rect.right() + 1)));
    const int bottom = static_cast<int>(std::ceil(toOther(rect.bottom() + 1)));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect DeviceCover(const QRect& logical, qreal ratio) {
    return Cover(logical, [ratio](int edge) { return edge * ratio; });
}

QRect LogicalCover(const QRect& device, qreal ratio) {
    return Cover(device, [ratio](int edge) { return edge / ratio; });
}

// A QFont holds its size either in pixels or in points, and pixelSize() is -1 for the latter;
// whichever is set gets scaled.
QFont DeviceFont(QFont font, qreal ratio) {
    if (ratio == 1) {
        return font;
    }
    if (font.pixelSize() > 0) {
        font.setPixelSize(qRound(font.pixelSize() * ratio));
    } else {
        font.setPointSizeF(font.pointSizeF() * ratio);
    }
    return font;
}

} // namespace

Canvas::Canvas(QImage* surface) : m_surface(surface) {}

void Canvas::SetClip(const QRegion& region) {
    m_deviceClip = QRegion();
    for (const QRect& rect : region) {
        m_deviceClip += DeviceCover(rect, Ratio());
    }
}

int Canvas::ToDevice(int v, qreal ratio) {
    return platform::ToDevice(v, ratio);
}

QRect Canvas::ToDevice(const QRect& rect, qreal ratio) {
    const QPoint topLeft(ToDevice(rect.left(), ratio), ToDevice(rect.top(), ratio));
    // The far edge is rounded by itself, not the width, so neighbours meet without gap or overlap.
    // At ratio 1.25, left 1 and width 2 give edges 1.25 and 3.75, so pixels 1 to 3, and the next
    // rectangle starts at 4.
    const QPoint end(ToDevice(rect.left() + rect.width(), ratio),
                     ToDevice(rect.top() + rect.height(), ratio));
    return QRect(topLeft, end - QPoint(1, 1));
}

QImage Canvas::DevicePicture(const QImage& picture, const QSize& deviceSize) {
    // A null picture has to leave here, as it has no pixel (0, 0) to fill with below.
    if (deviceSize == picture.size() || picture.isNull()) {
        return picture;
    }
    const platform::Size size{picture.width(), picture.height()};
    const platform::Size device{deviceSize.width(), deviceSize.height()};
    // A 16 by 16 picture for 40 by 40 device pixels grows by 2 to 32 by 32, which leaves a border
    // of 4 on each side in the colour of its top left pixel.
    const int factor = platform::PictureFactor(size, device);
    QImage scaled(deviceSize, picture.format());
    scaled.fill(picture.pixel(0, 0));
    const platform::Point centred = platform::PictureOffset(size, device);
    const QPoint offset(centred.x, centred.y);
    for (int y = 0; y < picture.height() * factor; ++y) {
        for (int x = 0; x < picture.width() * factor; ++x) {
            const QPoint at = offset + QPoint(x, y);
            if (scaled.rect().contains(at)) {
                scaled.setPixel(at, picture.pixel(x / factor, y / factor));
            }
        }
    }
    return scaled;
}

const QImage& Canvas::Scaled(const Picture& picture, const QSize& deviceSize) {
    return m_scaled.Find(picture, {deviceSize.width(), deviceSize.height()},
                         [&] { return DevicePicture(PictureImage(picture), deviceSize); });
}

void Canvas::Changed(const QRect& deviceRect) {
    const QRect visible = deviceRect.intersected(m_surface->rect());
    if (m_changed && !visible.isEmpty()) {
        // Rounded outwards so that no changed pixel is missed: at ratio 1.5 device pixel 1 spans
        // 0.67 to 1.33 and is reported as logical pixels 0 and 1.
        m_changed(LogicalCover(visible, Ratio()));
    }
}

template <typename Drawing> void Canvas::Paint(const QRect& changed, Drawing drawing) {
    {
        // The surface's pixels one for one: a painter on the surface itself
        // would scale by its ratio and lose exact pixels.
        QImage pixels(m_surface->bits(), m_surface->width(), m_surface->height(),
                      m_surface->bytesPerLine(), m_surface->format());
        QPainter painter(&pixels);
        // An empty clip means no clip, the state that ClearClip leaves.
        if (!m_deviceClip.isEmpty()) {
            painter.setClipRegion(m_deviceClip);
        }
        drawing(painter);
    }
    // The painter has ended with the block above, so the callback finds the drawing finished.
    Changed(changed);
}

void Canvas::FillRect(const Rect& rect) {
    const QRect device = ToDevice(ToQRect(rect), Ratio());
    Paint(device, [&](QPainter& painter) { painter.fillRect(device, ToQColor(BrushColor())); });
}

void Canvas::Draw(int x, int y, const Picture& picture) {
    const QImage image = PictureImage(picture);
    const QRect device = ToDevice(QRect(QPoint(x, y), image.size()), Ratio());
    const QImage& shown = device.size() == image.size() ? image : Scaled(picture, device.size());
    Paint(device, [&](QPainter& painter) {
        // AND is exact on 32-bit surfaces; the picture's alpha plays no part.
        painter.setCompositionMode(Mode() == CopyMode::SrcAnd
                                       ? QPainter::RasterOp_SourceAndDestination
                                       : QPainter::CompositionMode_Source);
        painter.drawImage(device.topLeft(), shown);
    });
}

void Canvas::TextOut(int x, int y, const Text& line) {
    const QString text = ToQString(line);
    const QFont font = ToQFont(GetFont());
    const QFontMetrics metrics(font);
    // Measured with the unscaled font, in logical pixels; only the drawing below uses the font at
    // device size.
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    const QRect device = ToDevice(box, Ratio());
    Paint(device, [&](QPainter& painter) {
        painter.setFont(DeviceFont(font, Ratio()));
        painter.fillRect(device, ToQColor(BrushColor()));
        painter.setPen(Qt::black);
        painter.drawText(device, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    });
}

} // namespace platform::native
