// Windows bitmap files read into plain pixels.

#include "platform/picture.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low byte first, as bitmap files do. The vector must already reach past the position;
// nothing here grows it.
void Put16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
// A negative number cast to unsigned comes out in two's complement: a height of -2 becomes
// 0xFFFFFFFE, stored as FE FF FF FF.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

// A bitmap file with the given header values, palette and pixel rows (rows
// as stored, padding included).
Bytes Bitmap(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
             const Bytes& rows, std::uint32_t compression = 0) {
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
    // palette entry: with four colours they start at 70.
    const std::size_t offset = 14 + 40 + 4 * palette.size();
    Bytes bytes(offset, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 10, static_cast<std::uint32_t>(offset));
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, static_cast<std::uint32_t>(bits));
    Put32(bytes, 30, compression);
    Put32(bytes, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // An entry given as 0xRRGGBB lands in the file as blue, green, red and a zero: 0xFF0000
        // becomes 00 00 FF 00.
        Put32(bytes, 54 + 4 * i, palette[i]);
    }
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    // The file size needs just its lowest byte here: the largest file built is 78 bytes long.
    bytes[2] = static_cast<std::uint8_t>(bytes.size());
    return bytes;
}

TEST(DecodeBmp, readsEachDepthBottomUpAndTopDown) {
    // The palette has no alpha; decoded pixels are expected with 0xFF on top, so entry 1 comes
    // back as 0xFFFF0000.
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, black = 0xFF000000;
    // Packed pixels start at the high end of a byte: 0x12 0x30 gives the indices 1, 2, 3, and
    // 0b101 at the top of a byte gives 1, 0, 1. In 24 bits the bytes run blue, green, red, so 01
    // 02 03 decodes to 0xFF030201, and two pixels take six bytes plus two of padding. In 32 bits
    // the fourth byte, 0x99, is dropped in favour of full alpha.
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::uint32_t> pixels; // top row first
    } cases[] = {
        // 3 x 2, 8 bits, rows padded to 4 bytes, bottom row stored first.
        {"8 bits",
         Bitmap(3, 2, 8, palette, {1, 2, 3, 0, 0, 1, 2, 0}),
         {black, red, green, red, green, blue}},
        {"8 bits top-down",
         Bitmap(3, -2, 8, palette, {1, 2, 3, 0, 0, 1, 2, 0}),
         {red, green, blue, black, red, green}},
        {"4 bits", Bitmap(3, 1, 4, palette, {0x12, 0x30, 0, 0}), {red, green, blue}},
        {"1 bit", Bitmap(3, 1, 1, palette, {0b10100000, 0, 0, 0}), {red, black, red}},
        {"24 bits",
         Bitmap(2, 1, 24, {}, {0x01, 0x02, 0x03, 0x10, 0x20, 0x30, 0, 0}),
         {0xFF030201, 0xFF302010}},
        {"32 bits", Bitmap(1, 1, 32, {}, {0x01, 0x02, 0x03, 0x99}), {0xFF030201}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Picture picture = platform::DecodeBmp(c.file);
        ASSERT_EQ(picture.width * picture.height, static_cast<int>(c.pixels.size()));
        EXPECT_EQ(picture.pixels, c.pixels);
    }
}

TEST(DecodeBmp, refusesWhatItCannotRead) {
    // The readable file that the broken ones are varied from. It must decode, or the refusals
    // below could come from some other flaw in it.
    const Bytes good = Bitmap(3, 2, 8, {0, 0xFF}, {1, 0, 1, 0, 0, 1, 0, 0});
    ASSERT_NO_THROW(platform::DecodeBmp(good));
    Bytes notBm = good;
    notBm[0] = 'X';
    // Cutting a single byte would take just the padding; cutting three leaves one byte for the
    // row's three pixels.
    const Bytes truncated(good.begin(), good.end() - 3); // into the last row's pixels
    const Bytes compressed = Bitmap(3, 2, 8, {0, 0xFF}, {1, 0, 1, 0, 0, 1, 0, 0}, 1);
    // Index 7 points past a palette of two colours.
    const Bytes pastPalette = Bitmap(3, 2, 8, {0, 0xFF}, {1, 0, 7, 0, 0, 1, 0, 0});
    const Bytes sixteenBits = Bitmap(1, 1, 16, {}, {0, 0, 0, 0});
    const Bytes empty;
    // Pointers keep the files from being copied into the list; the files outlive the loop.
    for (const Bytes* file : std::vector<const Bytes*>{&notBm, &truncated, &compressed,
                                                       &pastPalette, &sixteenBits, &empty}) {
        EXPECT_THROW(platform::DecodeBmp(*file), std::invalid_argument);
    }
}

TEST(DecodeBmp, readsTheFacePictures) {
    for (int number = 1; number <= 4; ++number) {
        const std::string path = std::string(RUNDREIM_SOURCE_DIR) + "/circle/faces/pic" +
                                 std::to_string(number) + ".bmp";
        std::ifstream in(path, std::ios::binary);
        // Stops at a missing file and names its path, rather than failing later in the decoder on
        // no bytes.
        ASSERT_TRUE(in) << path;
        const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const platform::Picture picture = platform::DecodeBmp(file);
        EXPECT_EQ(picture.width, 28);
        EXPECT_EQ(picture.height, 29);
        // Every face sits on white: the corners are white.
        EXPECT_EQ(picture.Pixel(0, 0), 0xFFFFFFFFu);
        EXPECT_EQ(picture.Pixel(27, 28), 0xFFFFFFFFu);
    }
}

} // namespace
