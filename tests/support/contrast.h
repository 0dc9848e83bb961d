#pragma once
// Legibility of text as a person sees it: the contrast ratio of WCAG 2
// between the colours of rendered pixels.

#include <QColor>
#include <QImage>
#include <QRect>
#include <optional>

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

struct TextContrast {
    QColor background; // the commonest colour of the area
    QColor ink;        // the pixel that stands out most from it
    double ratio = 1;
};

// How the most distinct pixel of an area stands out from the area's commonest
// colour. An area without any text measures 1.
TextContrast MeasureTextContrast(const QImage& shot, const QRect& area);

// Expects text that stands out (a ratio of 4.5 at least) and, on a surface
// whose colour is fixed, black ink on exactly that colour. Tells whether the
// surface was a fixed one, so that the caller checks the themed ones.
bool ExpectLegible(const TextContrast& measured, const std::optional<QColor>& fixedBackground);
