#pragma once
// A font as the window asks for it; the backend finds the nearest it has.

#include "platform/text.h"

namespace platform {

struct Font {
    Text name;
    int pixelSize = 12; // the height of the letters' em square in pixels
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace platform
