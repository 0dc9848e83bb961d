/*
 * Compares four face bitmaps, pixel by pixel, with shapes written down as coordinates: a disc with
 * its rim, a shadow below it, two eye bars and a mouth. InDisc, InShadow, OnRim and IsFeature sort
 * a pixel into these shapes, and the tests then check which colours or brightness each shape has.
 * Eyes and mouth sit differently on frowning faces, so the helpers that deal with them depend on
 * the face. Coordinates start at 0 in the top left corner.
 */
#include "indexed_image.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFaces = std::filesystem::path(RUNDREIM_SOURCE_DIR) / "circle/faces";
// The width is a multiple of 4, so the bitmap's rows need no padding bytes.
constexpr int kWidth = 28;
constexpr int kHeight = 29;
constexpr Rgb kWhite{255, 255, 255};

// Reads the file anew on each call; a picture that cannot be read ends the test with the exception
// from ReadBmp.
IndexedImage Face(const std::string& name) {
    return ReadBmp(kFaces / (name + ".bmp"));
}

// First and last column of the face disc per row.
const std::map<int, std::pair<int, int>> kDisc = [] {
    std::map<int, std::pair<int, int>> disc = {
        {1, {9, 18}},  {2, {7, 20}},  {3, {5, 22}},  {4, {4, 23}},  {5, {3, 24}},
        {6, {3, 24}},  {7, {2, 25}},  {8, {2, 25}},  {19, {2, 25}}, {20, {2, 25}},
        {21, {3, 24}}, {22, {3, 24}}, {23, {4, 23}}, {24, {5, 22}}};
    // The ten middle rows share the full width, so they are filled in here. Rows left out of the
    // map, 0 and 25 to 28, have no disc pixels.
    for (int row = 9; row <= 18; ++row) {
        disc[row] = {1, 26};
    }
    return disc;
}();

bool InDisc(int x, int y) {
    const auto row = kDisc.find(y);
    return row != kDisc.end() && x >= row->second.first && x <= row->second.second;
}
// A strip of 25 columns by 3 rows, directly below the last disc row, 24, so the two shapes never
// overlap.
bool InShadow(int x, int y) {
    return y >= 25 && y <= 27 && x >= 2 && x <= 26;
}
// A disc pixel is on the rim if one of its four direct neighbours is outside; diagonal neighbours
// do not count. So (1, 9) is rim because (0, 9) is outside, while (2, 9) is interior although (1,
// 8) is outside.
bool OnRim(int x, int y) {
    return InDisc(x, y) &&
           !(InDisc(x - 1, y) && InDisc(x + 1, y) && InDisc(x, y - 1) && InDisc(x, y + 1));
}

using Pixels = std::vector<std::pair<int, int>>;

// Lists the 14 pixels of a bar two columns wide and seven rows high, row by row from the top. The
// glint test relies on this order: the first entry is the top left pixel and the last two are the
// bottom row. A frowning bar covers rows 7 to 13, the other rows 8 to 14.
Pixels EyeBar(bool frowning, int leftColumn) {
    Pixels bar;
    const int top = frowning ? 7 : 8;
    for (int y = top; y < top + 7; ++y) {
        bar.push_back({leftColumn, y});
        bar.push_back({leftColumn + 1, y});
    }
    return bar;
}

// Maps each row to its mouth columns. The frown is highest in the middle, at row 15, with corners
// down at row 19; the smile has its corners at row 17 and its middle at row 20.
Pixels Mouth(bool frowning) {
    const std::map<int, std::vector<int>> rows =
        frowning ? std::map<int, std::vector<int>>{{15, {12, 13, 14, 15}},
                                                   {16, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
                                                   {17, {8, 9, 18, 19}},
                                                   {18, {7, 20}},
                                                   {19, {6, 21}}}
                 : std::map<int, std::vector<int>>{{17, {6, 21}},
                                                   {18, {7, 20}},
                                                   {19, {8, 9, 18, 19}},
                                                   {20, {10, 11, 12, 13, 14, 15, 16, 17}}};
    Pixels mouth;
    for (const auto& [y, columns] : rows) {
        for (const int x : columns) {
            mouth.push_back({x, y});
        }
    }
    return mouth;
}

// The names passed in must be the bare ones from kNames, as any other name counts as not frowning.
bool Frowning(const std::string& name) {
    return name == "pic2" || name == "pic4";
}

// The face's name is needed because the same pixel can be mouth on one face and plain skin on
// another: (12, 15) belongs to the frown only.
bool IsFeature(const std::string& name, int x, int y) {
    const bool frowning = Frowning(name);
    for (const Pixels& p : {EyeBar(frowning, 9), EyeBar(frowning, 17), Mouth(frowning)}) {
        for (const auto& [px, py] : p) {
            if (px == x && py == y) {
                return true;
            }
        }
    }
    return false;
}

// The usual luma weights, which add up to 1, so the result runs from 0 for black to 255 for white.
double Luminance(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

const char* const kNames[] = {"pic1", "pic2", "pic3", "pic4"};

TEST(FacePictures, areSmallUncompressedPaletteBitmaps) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const IndexedImage face = Face(name);
        // 14 bytes of file header, 40 of bitmap header, 256 palette entries of 4 bytes and 28 * 29
        // pixels: 54 + 1024 + 812 = 1890.
        EXPECT_EQ(face.file.size(), 1890u);
        EXPECT_EQ(face.width, kWidth);
        EXPECT_EQ(face.height, kHeight);
        EXPECT_EQ(face.bitsPerPixel, 8);
        EXPECT_EQ(face.compression, 0u);
        EXPECT_TRUE(face.bottomUp);
    }
}

TEST(FacePictures, haveWhiteFrameAndTheFaceSilhouette) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const IndexedImage face = Face(name);
        int white = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool isWhite = face.At(x, y) == kWhite;
                white += isWhite;
                // Works both ways: a white pixel inside the disc or shadow fails just as a
                // coloured one in the frame does.
                EXPECT_EQ(isWhite, !InDisc(x, y) && !InShadow(x, y)) << x << "," << y;
            }
        }
        // The disc has 544 pixels and the shadow 75, which leaves 812 - 619 = 193 for the frame.
        EXPECT_EQ(white, 193);
    }
}

TEST(FacePictures, eyesAreDarkBarsWithGlint) {
    for (const char* name : kNames) {
        SCOPED_TRACE(name);
        const IndexedImage face = Face(name);
        double darkestInterior = 255;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Rim and features are left out, so that the threshold is the darkest plain skin
                // and not one of the dark parts being measured against it.
                if (InDisc(x, y) && !OnRim(x, y) && !IsFeature(name, x, y)) {
                    darkestInterior = std::min(darkestInterior, Luminance(face.At(x, y)));
                }
            }
        }
        for (const int column : {9, 17}) {
            const Pixels bar = EyeBar(Frowning(name), column);
            const double top = Luminance(face.At(bar[0].first, bar[0].second));
            for (std::size_t i = 0; i < bar.size(); ++i) {
                const auto [x, y] = bar[i];
                const double lum = Luminance(face.At(x, y));
                // The last two entries are the bottom row of the bar, which must be lighter than
                // all of the plain skin.
                if (i >= bar.size() - 2) {
                    EXPECT_GT(lum, darkestInterior) << "glint at " << x << "," << y;
                } else {
                    EXPECT_LT(lum, darkestInterior) << x << "," << y;
                    // No other bar pixel may be darker than the top left one. That pixel is
                    // compared with itself too, which is why equality is allowed.
                    EXPECT_GE(lum, top) << x << "," << y;
                }
            }
        }
        for (const auto& [x, y] : Mouth(Frowning(name))) {
            EXPECT_LT(Luminance(face.At(x, y)), darkestInterior) << "mouth " << x << "," << y;
        }
    }
}

TEST(FacePictures, frowningFirstFaceDiffersOnlyInTheMiddleRows) {
    const IndexedImage pic1 = Face("pic1");
    const IndexedImage pic4 = Face("pic4");
    for (int y = 0; y < kHeight; ++y) {
        // Rows 7 to 24 reach from the top of the higher, frowning eyes to the last row of the
        // disc. Differences there are left to the other tests.
        if (y >= 7 && y <= 24) {
            continue;
        }
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(pic1.At(x, y), pic4.At(x, y)) << x << "," << y;
        }
    }
}

// Each colour of the source stands for exactly one colour of the copy, and
// different colours for different ones.
TEST(FacePictures, brightAndGreenFacesAreRecolourings) {
    for (const auto& [sourceName, copyName] :
         {std::pair{"pic1", "pic3"}, std::pair{"pic4", "pic2"}}) {
        SCOPED_TRACE(copyName);
        const IndexedImage source = Face(sourceName);
        const IndexedImage copy = Face(copyName);
        // The two maps together prove a one-to-one match: forward catches a source colour that
        // turns into two, backward catches two source colours that merge into one.
        std::map<Rgb, Rgb> forward;
        std::map<Rgb, Rgb> backward;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb a = source.At(x, y);
                const Rgb b = copy.At(x, y);
                // emplace leaves an existing entry alone and returns it, so each pixel is compared
                // with the partner recorded when its colour was first seen.
                EXPECT_EQ(forward.emplace(a, b).first->second, b) << x << "," << y;
                EXPECT_EQ(backward.emplace(b, a).first->second, a) << x << "," << y;
            }
        }
    }
}

// The colours that each of the four faces must show in one part; part has to be a name that
// ColoursOf knows.
struct PartColours {
    const char* part;
    std::vector<Rgb> pic1, pic2, pic3, pic4;
};

// Eyes and mouth come straight from their pixel lists, the other parts from a scan over the whole
// picture. An unknown part gives an empty set, so each colour expected of it would be reported as
// lacking.
std::set<Rgb> ColoursOf(const IndexedImage& face, const std::string& name,
                        const std::string& part) {
    std::set<Rgb> colours;
    const bool frowning = Frowning(name);
    auto add = [&](const Pixels& pixels) {
        for (const auto& [x, y] : pixels) {
            colours.insert(face.At(x, y));
        }
    };
    if (part == "eyes") {
        add(EyeBar(frowning, 9));
        add(EyeBar(frowning, 17));
        return colours;
    }
    if (part == "mouth") {
        add(Mouth(frowning));
        return colours;
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool interior = InDisc(x, y) && !OnRim(x, y) && !IsFeature(name, x, y);
            // Parts may overlap: the highlight, rows 2 and 3, is also within the upper part, rows
            // 2 to 8. Row 1 is in neither, since all its disc pixels are rim.
            const bool in = (part == "main" && interior && y >= 9 && y <= 17) ||
                            (part == "upper" && interior && y >= 2 && y <= 8) ||
                            (part == "highlight" && interior && y >= 2 && y <= 3) ||
                            (part == "lower" && interior && y >= 18) ||
                            (part == "rim" && OnRim(x, y)) || (part == "shadow" && InShadow(x, y));
            if (in) {
                colours.insert(face.At(x, y));
            }
        }
    }
    return colours;
}

// Each listed colour must occur in its part, but further colours there are allowed, so the table
// need not be complete.
TEST(FacePictures, useTheColoursOfEachPart) {
    const PartColours table[] = {
        {"main",
         {{247, 206, 0}, {247, 214, 0}},
         {{82, 181, 66}},
         {{255, 231, 0}, {255, 247, 0}},
         {{247, 206, 0}, {247, 214, 0}}},
        {"upper", {{255, 222, 0}}, {{82, 189, 74}}, {{255, 247, 0}}, {{255, 222, 0}}},
        {"highlight", {{255, 247, 165}}, {{198, 231, 189}}, {{255, 255, 181}}, {{255, 247, 165}}},
        {"lower", {{239, 189, 16}}, {{74, 173, 66}}, {{255, 206, 16}}, {{239, 181, 0}}},
        {"rim",
         {{214, 123, 0}, {214, 132, 16}},
         {{66, 156, 57}, {74, 165, 66}},
         {{247, 132, 0}, {247, 140, 16}},
         {{214, 123, 0}, {214, 132, 16}}},
        {"eyes",
         {{189, 123, 0}, {198, 132, 0}},
         {{66, 140, 57}, {57, 132, 49}},
         {{206, 132, 0}, {222, 140, 0}},
         {{189, 123, 0}, {181, 123, 0}}},
        {"mouth",
         {{148, 82, 0}, {156, 90, 0}},
         {{49, 115, 41}, {57, 132, 49}},
         {{156, 82, 0}, {165, 90, 0}},
         {{156, 90, 0}, {181, 99, 0}}},
        {"shadow",
         {{165, 189, 206}, {198, 222, 247}},
         {{214, 239, 214}, {165, 222, 156}},
         {{181, 206, 231}, {222, 255, 255}},
         {{165, 189, 206}, {198, 222, 247}}},
    };
    for (const auto& row : table) {
        for (const auto& [name, expected] :
             {std::pair{"pic1", &row.pic1}, std::pair{"pic2", &row.pic2},
              std::pair{"pic3", &row.pic3}, std::pair{"pic4", &row.pic4}}) {
            const auto colours = ColoursOf(Face(name), name, row.part);
            for (const Rgb& colour : *expected) {
                // The channels are cast to int because byte-sized values would be printed as
                // characters.
                EXPECT_TRUE(colours.count(colour))
                    << name << " " << row.part << " lacks (" << int(colour.r) << ","
                    << int(colour.g) << "," << int(colour.b) << ")";
            }
        }
    }
}

} // namespace
