/*
 * Checks the program icon in its two forms and the manifest next to it. The ICO file is read with
 * ReadIco, which gives palette, pixels and mask, and these are compared with known colours and
 * counts and then with the PNG as Qt decodes it. The manifest is parsed as XML, and the program's
 * own identity is kept apart from that of the library it depends on.
 */
#include "indexed_image.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

const std::filesystem::path kApp = std::filesystem::path(RUNDREIM_SOURCE_DIR) / "app";

TEST(MainIcon, isA64PixelPaletteIconWithMask) {
    const IndexedImage icon = ReadIco(kApp / "prundreim.ico");
    EXPECT_EQ(icon.width, 64);
    EXPECT_EQ(icon.height, 64);
    EXPECT_EQ(icon.bitsPerPixel, 8);

    // Every combination of 8 red, 8 green and 4 blue levels.
    const int rg[] = {0, 32, 64, 96, 128, 160, 192, 255};
    // Eight red, eight green and four blue levels make 8 * 8 * 4 = 256 colours, as many as an
    // 8-bit index can address.
    const int b[] = {0, 64, 128, 255};
    std::set<Rgb> expected;
    for (int r : rg) {
        for (int g : rg) {
            for (int bl : b) {
                expected.insert(Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                    static_cast<std::uint8_t>(bl)});
            }
        }
    }
    // Comparing as sets ignores the order of the palette, but a missing or additional colour
    // fails.
    EXPECT_EQ(std::set<Rgb>(icon.palette.begin(), icon.palette.end()), expected);

    const std::set<Rgb> mainColours = {{160, 64, 0}, {192, 96, 0}, {128, 64, 0},
                                       {96, 32, 0},  {255, 96, 0}, {64, 32, 0}};
    int transparent = 0;
    std::set<Rgb> used;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The mask is a flat list, row by row from the top, so (3, 2) is entry 2 * 64 + 3 =
            // 131.
            if (icon.transparent[static_cast<std::size_t>(y * 64 + x)]) {
                ++transparent;
            } else {
                used.insert(icon.At(x, y));
            }
        }
    }
    // This leaves 4096 - 2364 = 1732 opaque pixels, and together they must use all six colours and
    // no other.
    EXPECT_EQ(transparent, 2364);
    EXPECT_EQ(used, mainColours);
}

TEST(MainIcon, pngMatchesTheIcon) {
    const IndexedImage icon = ReadIco(kApp / "prundreim.ico");
    const QImage png(QString::fromStdString((kApp / "prundreim.png").string()));
    ASSERT_EQ(png.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c = png.pixelColor(x, y);
            // For a masked pixel only the alpha counts, as a colour hidden beneath full
            // transparency is never seen.
            if (icon.transparent[static_cast<std::size_t>(y * 64 + x)]) {
                EXPECT_EQ(c.alpha(), 0) << x << "," << y;
            } else {
                const Rgb rgb = icon.At(x, y);
                // A QColor made from three channels has alpha 255, so this also demands that the
                // PNG pixel is fully opaque.
                EXPECT_EQ(c, QColor(rgb.r, rgb.g, rgb.b)) << x << "," << y;
            }
        }
    }
}

TEST(Manifest, asksForCommonControlsVersion6) {
    QFile file(QString::fromStdString((kApp / "prundreim.manifest").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QXmlStreamAttributes own;
    QXmlStreamAttributes dependency;
    QString description;
    QString manifestVersion;
    // The assemblyIdentity element is used for both the program and its dependency. This flag
    // tells them apart; it is set at dependentAssembly and stays set, so the program's own
    // identity has to come first in the file.
    bool inDependency = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"assembly") {
                manifestVersion = xml.attributes().value("manifestVersion").toString();
            } else if (xml.name() == u"dependentAssembly") {
                inDependency = true;
            } else if (xml.name() == u"assemblyIdentity") {
                (inDependency ? dependency : own) = xml.attributes();
            } else if (xml.name() == u"description") {
                // readElementText moves the reader on to the closing tag, so the loop carries on
                // after the description.
                description = xml.readElementText();
            }
        }
    }
    // The loop also ends when the XML is malformed, so the error has to be ruled out before the
    // collected values mean anything.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(manifestVersion, "1.0");
    EXPECT_EQ(own.value("type"), u"win32");
    // Any architecture: a 64-bit program that names "x86" gets the classic controls.
    EXPECT_EQ(own.value("processorArchitecture"), u"*");
    EXPECT_EQ(own.value("version"), u"5.1.0.0");
    EXPECT_FALSE(own.value("name").isEmpty());
    EXPECT_EQ(description, "Windows Shell");
    EXPECT_EQ(dependency.value("name"), u"Microsoft.Windows.Common-Controls");
    EXPECT_EQ(dependency.value("type"), u"win32");
    EXPECT_EQ(dependency.value("version"), u"6.0.0.0");
    EXPECT_EQ(dependency.value("processorArchitecture"), u"*");
    EXPECT_EQ(dependency.value("publicKeyToken"), u"6595b64144ccf1df");
    EXPECT_EQ(dependency.value("language"), u"*");
}

} // namespace
