#pragma once
// A picture as plain pixels, and the Windows bitmap files it is read from.

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Rows from the top, each pixel 0xFFRRGGBB: the layout of a 32-bit
// top-down device-independent bitmap and of Qt's RGB32 images alike, so that
// both backends draw it without converting.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    friend bool operator==(const Picture&, const Picture&) = default;
};

// Reads an uncompressed Windows bitmap file of 1, 4, 8, 24 or 32 bits per
// pixel, stored bottom-up or top-down. Throws std::invalid_argument for
// anything else or for a file that ends too soon.
Picture DecodeBmp(std::span<const std::uint8_t> file);

} // namespace platform
