#include "circle/face_bitmaps.h"
#include "gui_support.h"
#include "platform/qt/canvas.h"

#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A face picture as the program holds it, and as a Qt image to compare with.
struct Face {
    explicit Face(int number) : picture(platform::DecodeBmp(FaceBitmap(number))) {}
    platform::Picture picture;
    QImage image = ImageOf(picture);
};

// The platform's own reading of the faces gives the pixels Qt's reader gives.
TEST(FacePictures, readAsQtReadsThem) {
    for (int number = 1; number <= 4; ++number) {
        const auto bytes = FaceBitmap(number);
        const QImage qt = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")
                              .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(qt.isNull());
        EXPECT_EQ(Face(number).image, qt) << number;
    }
}

TEST(Canvas, textHasAnOpaqueBackgroundAndReportsWhatChanged) {
    QImage surface(100, 40, QImage::Format_RGB32);
    surface.fill(Qt::black);
    platform::native::Canvas canvas(&surface);
    canvas.SetFont({u"Verdana", 12});
    QRect changed;
    canvas.OnChanged([&](const QRect& rect) { changed = rect; });
    canvas.SetBrushColor(platform::kWhite);
    canvas.TextOut(5, 5, u"41");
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

namespace {

// A surface for a logical size at a device pixel ratio, as a paint box makes it.
QImage SurfaceAt(qreal ratio, QSize logical) {
    QImage surface(platform::native::Canvas::ToDevice(logical.width(), ratio),
                   platform::native::Canvas::ToDevice(logical.height(), ratio),
                   QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    return surface;
}

TEST(CanvasOnDenseScreens, logicalRectanglesTileTheDevicePixels) {
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        // Neighbouring rectangles meet without a gap or an overlap.
        for (int x = 0; x < 12; ++x) {
            const QRect left = platform::native::Canvas::ToDevice(QRect(x, 3, 7, 5), ratio);
            const QRect right = platform::native::Canvas::ToDevice(QRect(x + 7, 3, 4, 5), ratio);
            EXPECT_EQ(left.right() + 1, right.left()) << x;
            EXPECT_EQ(left.top(), right.top());
            EXPECT_NEAR(left.width(), 7 * ratio, 1);
        }
    }
    EXPECT_EQ(platform::native::Canvas::ToDevice(QRect(3, 4, 28, 29), 2.0), QRect(6, 8, 56, 58));
    EXPECT_EQ(platform::native::Canvas::ToDevice(QRect(3, 4, 28, 29), 1.0), QRect(3, 4, 28, 29));

    QImage surface = SurfaceAt(2, {20, 10});
    platform::native::Canvas canvas(&surface);
    QRect changed;
    canvas.OnChanged([&](const QRect& rect) { changed = rect; });
    canvas.SetBrushColor(platform::kBlack);
    canvas.FillRect({2, 3, 4, 5});
    EXPECT_EQ(changed, QRect(2, 3, 4, 5)); // reported in logical pixels
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            EXPECT_EQ(surface.pixel(x, y) == qRgb(0, 0, 0), QRect(4, 6, 8, 10).contains(x, y))
                << x << "," << y;
        }
    }
}

TEST(CanvasOnDenseScreens, picturesGrowByWholePixelsAndStayExact) {
    const Face face1(1);
    const Face face2(2);
    const QImage& pic1 = face1.image;
    const QImage& pic2 = face2.image;
    const struct {
        qreal ratio;
        int factor;      // how many device pixels a picture pixel takes each way
        QPoint position; // logical
        QPoint corner;   // device: where the grown picture begins
    } cases[] = {
        {2.0, 2, {10, 7}, {20, 14}},
        {3.0, 3, {10, 7}, {30, 21}},
        // 28 x 29 pixels cover 42 x 43 or 44 device pixels: the picture at its
        // own size, centred in them.
        {1.5, 1, {10, 7}, {15 + 7, 11 + 7}},
        {1.5, 1, {11, 8}, {17 + 7, 12 + 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ratio << " at " << c.position.x());
        QImage surface = SurfaceAt(c.ratio, {60, 60});
        platform::native::Canvas canvas(&surface);
        const QRect device =
            platform::native::Canvas::ToDevice(QRect(c.position, pic1.size()), c.ratio);
        auto expectPicture = [&](const QImage& picture, auto expected) {
            for (int y = device.top(); y <= device.bottom(); ++y) {
                for (int x = device.left(); x <= device.right(); ++x) {
                    const QPoint inPicture((x - c.corner.x()) / c.factor,
                                           (y - c.corner.y()) / c.factor);
                    const bool inside = x >= c.corner.x() && y >= c.corner.y() &&
                                        picture.rect().contains(inPicture);
                    const QRgb own = inside ? picture.pixel(inPicture) : qRgb(255, 255, 255);
                    ASSERT_EQ(surface.pixel(x, y), expected(own, x, y)) << x << "," << y;
                }
            }
        };
        canvas.SetCopyMode(platform::CopyMode::SrcAnd);
        canvas.Draw(c.position.x(), c.position.y(), face1.picture);
        expectPicture(pic1, [](QRgb own, int, int) { return own; });
        const QImage once = surface.copy();
        // AND with a picture one logical pixel further: each device pixel
        // keeps the bits of both.
        canvas.Draw(c.position.x() + 1, c.position.y() + 1, face2.picture);
        QImage alone = SurfaceAt(c.ratio, {60, 60});
        platform::native::Canvas(&alone).Draw(c.position.x() + 1, c.position.y() + 1,
                                              face2.picture);
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                ASSERT_EQ(surface.pixel(x, y), (once.pixel(x, y) & alone.pixel(x, y)) | 0xff000000u)
                    << x << "," << y;
            }
        }
        // A plain copy at the first place replaces its whole device rectangle.
        canvas.SetCopyMode(platform::CopyMode::SrcCopy);
        canvas.Draw(c.position.x(), c.position.y(), face2.picture);
        expectPicture(pic2, [](QRgb own, int, int) { return own; });
    }
}

// Ink rows of a text: at a dense ratio the digits are drawn with a font of
// that many device pixels, not a small one stretched.
TEST(CanvasOnDenseScreens, textIsWrittenAtTheDeviceResolution) {
    auto inkHeight = [](const QImage& surface) {
        int top = surface.height();
        int bottom = -1;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                if (qGray(surface.pixel(x, y)) < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom - top + 1;
    };
    auto written = [](qreal ratio) {
        QImage surface = SurfaceAt(ratio, {60, 30});
        platform::native::Canvas canvas(&surface);
        canvas.SetFont({u"Verdana", 12});
        canvas.TextOut(5, 5, u"48");
        return surface;
    };
    const int plain = inkHeight(written(1));
    ASSERT_GT(plain, 5);
    for (const qreal ratio : {1.5, 2.0}) {
        EXPECT_NEAR(inkHeight(written(ratio)), plain * ratio, 2) << ratio;
    }
    // Stretched digits would be made of 2 x 2 blocks; sharp ones are not.
    const QImage sharp = written(2);
    int mixedBlocks = 0;
    for (int y = 0; y + 1 < sharp.height(); y += 2) {
        for (int x = 0; x + 1 < sharp.width(); x += 2) {
            const QRgb p = sharp.pixel(x, y);
            mixedBlocks += sharp.pixel(x + 1, y) != p || sharp.pixel(x, y + 1) != p ||
                           sharp.pixel(x + 1, y + 1) != p;
        }
    }
    EXPECT_GT(mixedBlocks, 0);
}

// The canvas keeps each enlarged picture; a picture whose pixels are written
// anew in place, at the same address, is drawn as it is now, not as it was.
TEST(CanvasOnDenseScreens, aNewPictureAtAnOldAddressIsDrawnAsItIsNow) {
    QImage surface = SurfaceAt(2, {20, 20});
    platform::native::Canvas canvas(&surface);
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
    platform::Picture picture{4, 3, std::vector<std::uint32_t>(12, 0xFFFF0000)};
    canvas.Draw(5, 5, picture);
    EXPECT_EQ(surface.pixel(10, 10), qRgb(255, 0, 0));

    const std::uint32_t* before = picture.pixels.data();
    const std::uint32_t columns[] = {0xFF00FF80, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.pixels[static_cast<std::size_t>(y * 4 + x)] = columns[x];
        }
    }
    ASSERT_EQ(picture.pixels.data(), before);
    canvas.Draw(5, 5, picture);
    // At ratio 2 the 4 x 3 picture at (5, 5) covers device pixels (10, 10)
    // to (17, 15), each of its pixels two by two.
    for (int y = 10; y < 16; ++y) {
        for (int x = 10; x < 18; ++x) {
            ASSERT_EQ(surface.pixel(x, y), columns[(x - 10) / 2]) << x << "," << y;
        }
    }
}

} // namespace
