/*
 * Turns the bytes of a bitmap file into rows of opaque 32-bit pixels. The header fields are read
 * and checked first, then the palette if the depth needs one, then the pixels row by row. Each
 * read goes through a small bounds-checked reader, so a short file ends in an exception from
 * whichever step runs out of bytes.
 */
#include "platform/picture.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {
namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    // Assembled from single bytes, low byte first, so neither the host's byte order nor the
    // alignment of the data matters.
    std::uint32_t U32(std::size_t at) const { return U16(at) | std::uint32_t{U16(at + 2)} << 16; }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
    }
    std::uint8_t Byte(std::size_t at) const {
        if (at >= m_bytes.size()) {
            throw std::invalid_argument("bitmap file ends too soon");
        }
        return m_bytes[at];
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

constexpr std::size_t kFileHeaderSize = 14;

} // namespace

Picture DecodeBmp(std::span<const std::uint8_t> file) {
    const Reader read(file);
    if (read.Byte(0) != 'B' || read.Byte(1) != 'M') {
        throw std::invalid_argument("not a bitmap file");
    }
    const std::uint32_t bitsOffset = read.U32(10);
    const std::uint32_t headerSize = read.U32(kFileHeaderSize);
    if (headerSize < 40) {
        throw std::invalid_argument("bitmap header too old");
    }
    const auto width = static_cast<std::int32_t>(read.U32(kFileHeaderSize + 4));
    const auto storedHeight = static_cast<std::int32_t>(read.U32(kFileHeaderSize + 8));
    const std::uint16_t bitsPerPixel = read.U16(kFileHeaderSize + 14);
    const std::uint32_t compression = read.U32(kFileHeaderSize + 16);
    std::uint32_t paletteSize = read.U32(kFileHeaderSize + 32);
    // BI_RGB, or BI_BITFIELDS for 32 bits in the usual order.
    if (compression != 0 && !(compression == 3 && bitsPerPixel == 32)) {
        throw std::invalid_argument("compressed bitmap");
    }
    if (width <= 0 || storedHeight == 0 || width > 65536 || std::abs(storedHeight) > 65536) {
        throw std::invalid_argument("bitmap size out of range");
    }
    const bool indexed = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8;
    if (!indexed && bitsPerPixel != 24 && bitsPerPixel != 32) {
        throw std::invalid_argument("unsupported bits per pixel");
    }
    // A stored count of zero means the full palette, such as 16 entries at 4 bits.
    if (indexed && paletteSize == 0) {
        paletteSize = 1u << bitsPerPixel;
    }
    std::vector<std::uint32_t> palette;
    if (indexed) {
        // The palette follows the header, however long that is: a 40-byte header puts it at byte
        // 54.
        const std::size_t paletteAt = kFileHeaderSize + headerSize;
        // Entries beyond what the depth can index are left unread. Each takes four bytes, blue,
        // green, red and one that is ignored.
        for (std::uint32_t i = 0; i < paletteSize && i < (1u << bitsPerPixel); ++i) {
            const std::size_t entry = paletteAt + 4 * std::size_t{i};
            palette.push_back(0xFF000000u | std::uint32_t{read.Byte(entry + 2)} << 16 |
                              std::uint32_t{read.Byte(entry + 1)} << 8 | read.Byte(entry));
        }
    }

    Picture picture;
    picture.width = width;
    picture.height = std::abs(storedHeight);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    // Rows are padded to whole 32-bit words.
    const std::size_t stride = (std::size_t{bitsPerPixel} * std::size_t(width) + 31) / 32 * 4;
    for (int y = 0; y < picture.height; ++y) {
        // A positive height means the bottom row is stored first: with 3 rows, y = 0 reads stored
        // row 2.
        const int storedRow = storedHeight > 0 ? picture.height - 1 - y : y;
        const std::size_t row = bitsOffset + stride * static_cast<std::size_t>(storedRow);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (indexed) {
                const std::size_t bit = std::size_t(x) * bitsPerPixel;
                const std::uint8_t byte = read.Byte(row + bit / 8);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = 8 - bitsPerPixel - bit % 8;
                const unsigned index = byte >> shift & ((1u << bitsPerPixel) - 1);
                // The palette may be shorter than the depth allows: with 10 entries at 4 bits,
                // index 12 ends here.
                if (index >= palette.size()) {
                    throw std::invalid_argument("bitmap colour index past its palette");
                }
                pixel = palette[index];
            } else {
                const std::size_t at = row + std::size_t(x) * (bitsPerPixel / 8);
                // Stored as blue, green, red. The fourth byte of a 32-bit pixel is skipped and
                // alpha is set to opaque.
                pixel = 0xFF000000u | std::uint32_t{read.Byte(at + 2)} << 16 |
                        std::uint32_t{read.Byte(at + 1)} << 8 | read.Byte(at);
            }
            picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)] = pixel;
        }
    }
    return picture;
}

} // namespace platform
