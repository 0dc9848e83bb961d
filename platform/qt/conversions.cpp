/*
 * Converts fonts both ways and views a picture's pixels as a QImage.
 */
#include "platform/qt/conversions.h"

#include <QFontInfo>

namespace platform::native {

QFont ToQFont(const Font& font) {
    QFont qfont(ToQString(font.name));
    qfont.setPixelSize(font.pixelSize);
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    return qfont;
}

Font FromQFont(const QFont& font) {
    // A font sized in points reports -1 pixels, so QFontInfo supplies the resolved size.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return {FromQString(font.family()), pixels, font.weight() >= QFont::Bold};
}

QImage PictureImage(const Picture& picture) {
    // Rows are packed, 4 bytes a pixel; const data makes QImage copy before any write.
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, picture.width * 4, QImage::Format_RGB32);
}

} // namespace platform::native
