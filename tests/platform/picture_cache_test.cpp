/*
 * Checks that a picture cache finds a made result by pixel content, picture size and device size,
 * and calls the maker only on a miss. The tests hand the cache a maker that numbers its calls, so
 * the number found tells which call made the result. Order matters within a test, since its
 * lookups share one cache and one count.
 */
#include "platform/picture_cache.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

platform::Picture Filled(int width, int height, std::uint32_t colour) {
    return {width, height,
            std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

// Each call to make is counted, and what it made carries that count.
struct Counted {
    int made = 0;
    int Make() { return ++made; }
};

TEST(PictureCache, findsAPictureByItsPixelsAndSize) {
    // The cases build on one another: red at 4 x 3 makes 1, red at 8 x 6 makes 2, and wide makes
    // 3, though it holds the same 12 pixel values as red.
    platform::PictureCache<int> cache;
    Counted maker;
    const auto make = [&] { return maker.Make(); };
    const platform::Picture red = Filled(4, 3, 0xFFFF0000);
    const platform::Picture redCopy = red; // other pixels' address, same pixels
    const platform::Picture wide = Filled(6, 2, 0xFFFF0000);
    const struct {
        const char* what;
        const platform::Picture& picture;
        platform::Size device;
        int expected; // which make's result is found
    } cases[] = {
        {"first time", red, {4, 3}, 1},
        {"again", red, {4, 3}, 1},
        {"the same pixels elsewhere", redCopy, {4, 3}, 1},
        {"another device size", red, {8, 6}, 2},
        {"the first size again", red, {4, 3}, 1},
        {"as many pixels in another shape", wide, {4, 3}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cache.Find(c.picture, c.device, make), c.expected) << c.what;
    }
    EXPECT_EQ(maker.made, 3);
}

TEST(PictureCache, aNewPictureAtAnOldAddressIsMadeAnew) {
    platform::PictureCache<int> cache;
    Counted maker;
    const auto make = [&] { return maker.Make(); };
    platform::Picture picture = Filled(4, 3, 0xFFFF0000);
    EXPECT_EQ(cache.Find(picture, {8, 6}, make), 1);
    // Writing one pixel in place keeps the buffer's address, so a cache that compared addresses
    // would wrongly return 1 again.
    const std::uint32_t* before = picture.pixels.data();
    picture.pixels[5] = 0xFF00FF00;
    ASSERT_EQ(picture.pixels.data(), before);
    EXPECT_EQ(cache.Find(picture, {8, 6}, make), 2);
    EXPECT_EQ(cache.Find(picture, {8, 6}, make), 2);
}

TEST(PictureCache, startsOverWhenFull) {
    platform::PictureCache<int> cache;
    Counted maker;
    const auto make = [&] { return maker.Make(); };
    for (std::uint32_t i = 0; i < platform::PictureCache<int>::kCapacity; ++i) {
        cache.Find(Filled(2, 2, i), {2, 2}, make);
    }
    EXPECT_EQ(cache.Count(), 16u);
    // Pictures 0 to 15 took makes 1 to 16. Picture 99 finds the cache full, empties it and is then
    // its single entry, so picture 0 needs make 18.
    EXPECT_EQ(cache.Find(Filled(2, 2, 0), {2, 2}, make), 1); // still there
    EXPECT_EQ(cache.Find(Filled(2, 2, 99), {2, 2}, make), 17);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Find(Filled(2, 2, 0), {2, 2}, make), 18); // made again
}

} // namespace
