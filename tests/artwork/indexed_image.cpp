/*
 * Reads 8-bit palette pictures from BMP and ICO files without an image library, so that tests can
 * look at the stored palette, indices and mask. ReadBmp and ReadIco load the whole file into
 * image.file, check its signature and find the bitmap header; ReadDib then decodes header, palette
 * and pixels from those bytes. Rows come out from top to bottom however they are stored. ReadIco
 * alone goes on to fill in the transparency mask.
 */
#include "indexed_image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Little-endian: the bytes 54, 4, 0, 0 give 54 + 4 * 256 = 1078. The top byte is widened first
// because shifting it by 24 as an int could overflow. at() throws if the file is too short.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | std::uint32_t{b.at(at + 3)} << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

// A BITMAPINFOHEADER with its palette and 8-bit pixels, starting at `at`.
void ReadDib(IndexedImage& image, std::size_t at, std::size_t pixelsAt, int storedHeight) {
    const auto& b = image.file;
    image.width = static_cast<std::int32_t>(U32(b, at + 4));
    const auto height = static_cast<std::int32_t>(U32(b, at + 8));
    // A positive height means the bottom row is stored first, a negative one the top row.
    image.bottomUp = height > 0;
    image.bitsPerPixel = U16(b, at + 14);
    image.compression = U32(b, at + 16);
    image.height = storedHeight;
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t p = at + 40 + 4 * i;
        // Entries take 4 bytes, in the order blue, green, red and one unused, hence the reversed
        // offsets.
        image.palette[i] = {b.at(p + 2), b.at(p + 1), b.at(p)};
    }
    // Stored rows are padded to a multiple of 4 bytes: a width of 30 takes 32, a width of 28 stays
    // 28.
    const std::size_t stride = (static_cast<std::size_t>(image.width) + 3) / 4 * 4;
    image.indices.resize(static_cast<std::size_t>(image.width * image.height));
    for (int y = 0; y < image.height; ++y) {
        // In a bottom-up picture of 29 rows, row 0 is read from stored row 28.
        const int storedRow = image.bottomUp ? image.height - 1 - y : y;
        for (int x = 0; x < image.width; ++x) {
            image.indices[static_cast<std::size_t>(y * image.width + x)] =
                b.at(pixelsAt + static_cast<std::size_t>(storedRow) * stride +
                     static_cast<std::size_t>(x));
        }
    }
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

IndexedImage ReadBmp(const std::filesystem::path& path) {
    IndexedImage image;
    image.file = ReadFileBytes(path);
    // 54 bytes are the 14 of the file header and the 40 of the bitmap header.
    if (image.file.size() < 54 || image.file[0] != 'B' || image.file[1] != 'M') {
        throw std::runtime_error("not a BMP file: " + path.string());
    }
    const auto height = static_cast<std::int32_t>(U32(image.file, 14 + 8));
    ReadDib(image, 14, U32(image.file, 10), height < 0 ? -height : height);
    return image;
}

IndexedImage ReadIco(const std::filesystem::path& path) {
    IndexedImage image;
    image.file = ReadFileBytes(path);
    if (U16(image.file, 0) != 0 || U16(image.file, 2) != 1 || U16(image.file, 4) != 1) {
        throw std::runtime_error("not an icon with one image: " + path.string());
    }
    // The only directory entry starts at byte 6, and the offset of its image is 12 bytes into it.
    const std::size_t at = U32(image.file, 6 + 12);
    const auto storedHeight = static_cast<std::int32_t>(U32(image.file, at + 8));
    const int height = storedHeight / 2; // colour rows, then mask rows
    ReadDib(image, at, at + 40 + 1024, height);
    // Needs the width that ReadDib has just set. The colour rows are counted without padding,
    // which holds for widths divisible by 4, such as 64.
    const std::size_t maskAt = at + 40 + 1024 + static_cast<std::size_t>(image.width * height);
    // The mask has one bit per pixel, with rows padded to 32 bits: a width of 64 takes 8 bytes.
    const std::size_t maskStride = (static_cast<std::size_t>(image.width) + 31) / 32 * 4;
    image.transparent.resize(static_cast<std::size_t>(image.width * height));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = maskAt + static_cast<std::size_t>(height - 1 - y) * maskStride;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t byte = image.file.at(row + static_cast<std::size_t>(x / 8));
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5. A
            // set bit means transparent.
            image.transparent[static_cast<std::size_t>(y * image.width + x)] =
                (byte >> (7 - x % 8)) & 1;
        }
    }
    return image;
}
