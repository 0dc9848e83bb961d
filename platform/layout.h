#pragma once
// The layout arithmetic of windows, the same on every backend: where the
// controls aligned on a panel go, and where a window is centred.

#include "platform/geometry.h"

#include <vector>

namespace platform {

class Control;

enum class Align { None, Top, Left, Right, Client };
enum class Bevel { None, Raised };

struct Placement {
    Control* control;
    Align align;
};

// Where each placed control goes inside `client`, given its present size:
// top-aligned ones first, each across the full width, then left- and
// right-aligned ones over the height that is left, then the client-aligned
// one in the rest; a control's size along its aligned edge is kept. Controls
// aligned to none get an empty rectangle and stay where they are.
std::vector<Rect> ArrangeRects(const Rect& client, const std::vector<Placement>& placed,
                               const std::vector<Size>& sizes);

// Where a window's outer frame goes on a screen: centred, never at a
// negative place.
Point CentredPosition(const Rect& screen, Size outerSize);

} // namespace platform
