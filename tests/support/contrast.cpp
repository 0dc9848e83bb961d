/*
 * Judges rendered text by its pixels alone. MeasureTextContrast counts the colours of an area,
 * takes the commonest as background and looks for the colour with the highest ContrastRatio
 * against it, which rests on luminance with the sRGB curve undone. ExpectLegible turns the result
 * into test expectations.
 */
#include "contrast.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast MeasureTextContrast(const QImage& shot, const QRect& area) {
    // Clipping keeps pixel() inside the image. An area wholly outside leaves no counts, and the
    // result keeps its ratio of 1 and invalid colours.
    const QRect inside = area.intersected(shot.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Forcing alpha to opaque makes pixels that differ only in alpha count as one colour.
            ++counts[shot.pixel(x, y) | 0xff000000u];
        }
    }
    TextContrast result;
    if (counts.isEmpty()) {
        return result;
    }
    const auto commonest = std::max_element(counts.cbegin(), counts.cend());
    result.background = QColor(commonest.key());
    // An area of one colour never exceeds the starting ratio, so ink stays equal to background.
    result.ink = result.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = ContrastRatio(QColor(it.key()), result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = QColor(it.key());
        }
    }
    return result;
}

bool ExpectLegible(const TextContrast& measured, const std::optional<QColor>& fixedBackground) {
    EXPECT_GE(measured.ratio, 4.5)
        << measured.ink.name().toStdString() << " on " << measured.background.name().toStdString();
    if (!fixedBackground) {
        return false;
    }
    EXPECT_EQ(measured.background, *fixedBackground);
    EXPECT_EQ(measured.ink, QColor(Qt::black));
    return true;
}
