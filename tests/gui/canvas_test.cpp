#include "platform/canvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage Face(const char* name) {
    return QImage(QStringLiteral(":/faces/%1.bmp").arg(QLatin1String(name)))
        .convertToFormat(QImage::Format_RGB32);
}

TEST(Canvas, andOntoWhiteGivesThePictureAndCopyReplacesTheRectangle) {
    QImage surface(100, 100, QImage::Format_RGB32);
    surface.fill(Qt::white);
    platform::Canvas canvas(&surface);
    const QImage pic1 = Face("pic1");
    ASSERT_FALSE(pic1.isNull());

    canvas.SetCopyMode(platform::CopyMode::SrcAnd);
    canvas.Draw(10, 10, pic1);
    EXPECT_EQ(surface.copy(10, 10, 28, 29), pic1);
    canvas.Draw(10, 10, pic1); // again at the same place: nothing changes
    EXPECT_EQ(surface.copy(10, 10, 28, 29), pic1);

    // Overlapping by AND: each pixel keeps the bits both pictures have.
    canvas.Draw(20, 15, pic1);
    for (int y = 15; y < 39; ++y) {
        for (int x = 20; x < 38; ++x) {
            EXPECT_EQ(surface.pixel(x, y),
                      (pic1.pixel(x - 10, y - 10) & pic1.pixel(x - 20, y - 15)) | 0xff000000u);
        }
    }

    // A plain copy replaces the whole rectangle, white frame included.
    const QImage pic2 = Face("pic2");
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
    canvas.Draw(20, 15, pic2);
    EXPECT_EQ(surface.copy(20, 15, 28, 29), pic2);
}

TEST(Canvas, textHasAnOpaqueBackgroundAndReportsWhatChanged) {
    QImage surface(100, 40, QImage::Format_RGB32);
    surface.fill(Qt::black);
    platform::Canvas canvas(&surface);
    canvas.Font().setPixelSize(12);
    QRect changed;
    canvas.OnChanged([&](const QRect& rect) { changed = rect; });
    canvas.SetBrushColor(Qt::white);
    canvas.TextOut(5, 5, QStringLiteral("41"));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.topLeft(), QPoint(5, 5));
    int white = 0;
    int dark = 0;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        for (int x = changed.left(); x <= changed.right(); ++x) {
            (qGray(surface.pixel(x, y)) > 200 ? white : dark) += 1;
        }
    }
    EXPECT_GT(white, dark);                        // the background behind the digits is white
    EXPECT_GT(dark, 0);                            // and the digits are dark
    EXPECT_EQ(surface.pixel(4, 4), qRgb(0, 0, 0)); // nothing outside the text's box
}

} // namespace
