#pragma once
// The plain circle: the area filled with the brush, and n faces combined by
// a bitwise AND, each with its number.

#include "circle/circle_geometry.h"
#include "platform/canvas.h"

#include <cstdint>

// Refreshes the geometry for n persons on an area of the given size first.
// Leaves the canvas copying plainly.
void PaintCircle(platform::Canvas& canvas, CircleGeometry& geometry, std::int32_t n,
                 platform::Size area, const platform::Picture& face);

// Puts a picture over person i's face, replacing the whole rectangle.
void DrawFace(platform::Canvas& canvas, const CircleGeometry& geometry, std::int32_t i,
              const platform::Picture& picture);
