#pragma once
// The plain circle: the area filled with the brush, and n faces combined by
// a bitwise AND, each with its number.

#include "circle/circle_geometry.h"
#include "platform/qt/canvas.h"

#include <QImage>
#include <QSize>
#include <cstdint>

// Refreshes the geometry for n persons on an area of the given size first.
// Leaves the canvas copying plainly.
void PaintCircle(platform::native::Canvas& canvas, CircleGeometry& geometry, std::int32_t n,
                 const QSize& area, const QImage& face);

// Puts a picture over person i's face, replacing the whole rectangle.
void DrawFace(platform::native::Canvas& canvas, const CircleGeometry& geometry, std::int32_t i,
              const QImage& picture);
