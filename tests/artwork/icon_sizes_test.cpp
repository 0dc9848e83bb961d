// The icon at the sizes desktops ask for: the same star as the 64-pixel
// program icon, and what the generator beside them draws.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

// Failures show the text, not its UTF-16 code units.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << texts.join(QStringLiteral(", ")).toStdString();
}

namespace {

const QString kApp = QStringLiteral(RUNDREIM_SOURCE_DIR "/app");
constexpr int kMainSize = 64;
constexpr int kMainOpaque = 64 * 64 - 2364;

QString PicturePath(const QString& folder, int size) {
    return size == kMainSize ? folder + QStringLiteral("/prundreim.png")
                             : folder + QStringLiteral("/icons/prundreim_%1.png").arg(size);
}

QImage Picture(const QString& folder, int size) {
    return QImage(PicturePath(folder, size)).convertToFormat(QImage::Format_ARGB32);
}

int Opaque(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        }
    }
    return count;
}

// How many pixels of the 64-pixel icon find nothing like them in the picture
// scaled to 64 pixels, within one pixel of where they are: a transparent pixel
// matches a transparent one, an opaque one the same colour. The tolerance lets
// edges and facet borders fall either way at another grid.
int MismatchWithMain(const QImage& picture, const QImage& main) {
    auto at = [&picture](int x, int y) {
        const int s = picture.width();
        const QColor c =
            picture.pixelColor(std::clamp((2 * x + 1) * s / (2 * kMainSize), 0, s - 1),
                               std::clamp((2 * y + 1) * s / (2 * kMainSize), 0, s - 1));
        return c.alpha() == 0 ? QColor(Qt::transparent) : c;
    };
    int mismatches = 0;
    for (int y = 0; y < kMainSize; ++y) {
        for (int x = 0; x < kMainSize; ++x) {
            QColor wanted = main.pixelColor(x, y);
            if (wanted.alpha() == 0) {
                wanted = QColor(Qt::transparent);
            }
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    found = at(x + dx, y + dy) == wanted;
                }
            }
            mismatches += found ? 0 : 1;
        }
    }
    return mismatches;
}

QImage Turned(const QImage& image, qreal degrees) {
    const QImage turned = image.transformed(QTransform().rotate(degrees));
    return turned.copy((turned.width() - image.width()) / 2, (turned.height() - image.height()) / 2,
                       image.width(), image.height());
}

struct SizeCase {
    int size;
    int maxMismatch; // of 4096; the smallest sizes have facets only a few pixels wide
};
constexpr int kFarOff = 1200; // of the star's 1732 pixels

// Names the CTest cases by size.
void PrintTo(const SizeCase& sizeCase, std::ostream* out) {
    *out << sizeCase.size << "x" << sizeCase.size;
}

class IconSize : public testing::TestWithParam<SizeCase> {};

TEST_P(IconSize, isTheStarInTheSixShadesWithAHardMask) {
    const int size = GetParam().size;
    const QImage picture = Picture(kApp, size);
    ASSERT_EQ(picture.size(), QSize(size, size)) << PicturePath(kApp, size).toStdString();

    const std::set<QRgb> shades = {qRgb(160, 64, 0), qRgb(192, 96, 0), qRgb(128, 64, 0),
                                   qRgb(96, 32, 0),  qRgb(255, 96, 0), qRgb(64, 32, 0)};
    std::set<QRgb> used;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() == 0) {
                continue;
            }
            ASSERT_EQ(c.alpha(), 255) << x << "," << y;
            used.insert(c.rgb());
        }
    }
    // Every facet keeps its colour, down to the smallest size.
    EXPECT_EQ(used, shades);

    // The star covers the same share of each picture.
    const double share = static_cast<double>(kMainOpaque) / (kMainSize * kMainSize);
    EXPECT_EQ(Opaque(picture), static_cast<int>(std::lround(share * size * size)));
}

TEST_P(IconSize, looksLikeTheProgramIcon) {
    const QImage main = Picture(kApp, kMainSize);
    const QImage picture = Picture(kApp, GetParam().size);
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(MismatchWithMain(picture, main), GetParam().maxMismatch);
    // A star turned by a twelfth of a turn, or lit from the other side, is far off.
    EXPECT_GT(MismatchWithMain(Turned(picture, 30), main), kFarOff);
    EXPECT_GT(MismatchWithMain(picture.mirrored(true, true), main), kFarOff);
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSize,
                         testing::Values(SizeCase{16, 450}, SizeCase{22, 200}, SizeCase{24, 200},
                                         SizeCase{32, 40}, SizeCase{48, 10}, SizeCase{64, 0},
                                         SizeCase{128, 10}, SizeCase{256, 10}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::to_string(info.param.size);
                         });

#ifdef RUNDREIM_PYTHON
// The committed pictures are what the generator draws today.
TEST(IconGenerator, drawsTheCommittedPictures) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcess generator;
    generator.setWorkingDirectory(kApp);
    generator.start(QStringLiteral(RUNDREIM_PYTHON),
                    {QStringLiteral("generate_icon.py"), scratch.path()});
    ASSERT_TRUE(generator.waitForFinished(300000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray ico = bytes(kApp + QStringLiteral("/prundreim.ico"));
    ASSERT_FALSE(ico.isEmpty());
    EXPECT_EQ(bytes(scratch.path() + QStringLiteral("/prundreim.ico")), ico);

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage drawn = Picture(scratch.path(), size);
        ASSERT_FALSE(drawn.isNull()) << size;
        EXPECT_EQ(drawn, Picture(kApp, size)) << size;
    }
    // Nothing more: every picture it draws is committed.
    EXPECT_EQ(QDir(scratch.path() + QStringLiteral("/icons")).entryList(QDir::Files),
              QDir(kApp + QStringLiteral("/icons")).entryList(QDir::Files));
}
#endif

} // namespace
