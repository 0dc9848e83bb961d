#pragma once
// Reads the 8-bit palette pictures of the program (BMP files and the single
// image of an ICO file) byte by byte, so that tests see exactly what is stored.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

struct IndexedImage {
    std::vector<std::uint8_t> file; // the whole file
    std::int32_t width = 0;
    std::int32_t height = 0; // of the picture (an ICO stores twice that)
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    bool bottomUp = false;
    std::array<Rgb, 256> palette{};
    std::vector<std::uint8_t> indices; // row-major, top row first
    std::vector<bool> transparent;     // from an ICO's mask; empty for BMP

    Rgb At(int x, int y) const { return palette[indices[static_cast<std::size_t>(y * width + x)]]; }
};

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
IndexedImage ReadBmp(const std::filesystem::path& path);
IndexedImage ReadIco(const std::filesystem::path& path);
