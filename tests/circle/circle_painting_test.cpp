// What the circle asks of a canvas, recorded without any display: the order
// of the operations, their places and the copy mode of each picture.

#include "circle/circle_painting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One call on the canvas together with the state it was made under. Members that a kind of call
// does not use keep their defaults.
struct Operation {
    std::string kind; // "fill", "draw", "text"
    int x = 0;
    int y = 0;
    int width = 0; // of the fill
    int height = 0;
    platform::CopyMode mode = platform::CopyMode::SrcCopy;
    // Only the address, to tell which picture was drawn; it must not be followed once that picture
    // is gone, as with a temporary passed to PaintCircle.
    const platform::Picture* picture = nullptr;
    platform::Text text;
    platform::Font font;
    platform::Color brush;
};

// Draws nothing: an override notes its own arguments, and Record adds the mode, font and brush.
class RecordingCanvas : public platform::Canvas {
public:
    void FillRect(const platform::Rect& r) override {
        Operation op = At("fill", r.left, r.top);
        op.width = r.width;
        op.height = r.height;
        Record(op);
    }
    void Draw(int x, int y, const platform::Picture& picture) override {
        Operation op = At("draw", x, y);
        op.picture = &picture;
        Record(op);
    }
    void TextOut(int x, int y, const platform::Text& text) override {
        Operation op = At("text", x, y);
        op.text = text;
        Record(op);
    }
    std::vector<Operation> operations;

private:
    static Operation At(const char* kind, int x, int y) {
        Operation op;
        op.kind = kind;
        op.x = x;
        op.y = y;
        return op;
    }
    // Reads the canvas state at the moment of the call, so a later change of mode or font does not
    // alter what is already recorded.
    void Record(Operation op) {
        op.mode = Mode();
        op.font = GetFont();
        op.brush = BrushColor();
        operations.push_back(op);
    }
};

// A picture in a single colour. Its sides differ, 28 and 29, so taking the wrong one as the face
// width would show.
platform::Picture Face(std::uint32_t colour) {
    return {28, 29, std::vector<std::uint32_t>(28 * 29, colour)};
}

TEST(PaintCircle, fillsThenAndsEachFaceAndWritesItsNumber) {
    RecordingCanvas canvas;
    // A font other than the expected one, so that Verdana below can only come from the painting
    // itself.
    canvas.SetFont({u"Arial", 12});
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
    CircleGeometry geometry;
    const platform::Picture face = Face(0xFFFFFFFF);
    PaintCircle(canvas, geometry, 41, {615, 640}, face);

    // The geometry is refreshed for this area first.
    EXPECT_EQ(geometry.CenterX, 307);
    EXPECT_EQ(geometry.CenterY, 320);
    EXPECT_EQ(geometry.FaceWidth, 28);

    const auto& ops = canvas.operations;
    // One fill, then a face and a number for each person: 83 operations. The assertion ends the
    // test on another count, since the loop below indexes up to 82.
    ASSERT_EQ(ops.size(), 1u + 2 * 41);
    EXPECT_EQ(ops[0].kind, "fill");
    EXPECT_EQ(ops[0].width, 615);
    EXPECT_EQ(ops[0].height, 640);
    EXPECT_EQ(ops[0].brush, platform::kWhite);
    for (int i = 0; i < 41; ++i) {
        SCOPED_TRACE(i);
        // Behind the fill at 0 the pairs start at 1: person index 0 has its face at 1 and its
        // number at 2, index 40 at 81 and 82.
        const Operation& draw = ops[1 + 2 * i];
        const Operation& text = ops[2 + 2 * i];
        EXPECT_EQ(draw.kind, "draw");
        EXPECT_EQ(draw.picture, &face);
        // Combining by AND leaves the background as it was wherever the face is white.
        EXPECT_EQ(draw.mode, platform::CopyMode::SrcAnd);
        EXPECT_EQ(draw.x, geometry.FaceTopLeft(i).x);
        EXPECT_EQ(draw.y, geometry.FaceTopLeft(i).y);
        EXPECT_EQ(text.kind, "text");
        EXPECT_EQ(text.text, platform::ToText(i + 1));
        EXPECT_EQ(text.x, geometry.NumberTopLeft(i).x);
        EXPECT_EQ(text.y, geometry.NumberTopLeft(i).y);
        EXPECT_EQ(text.font.name, u"Verdana"); // the numbers name their font
    }
    // Pictures drawn afterwards replace what is under them.
    EXPECT_EQ(canvas.Mode(), platform::CopyMode::SrcCopy);
}

// The count is again 1 + 2n, so 50 persons give 101. An area of 0 x 0 skips nothing: 7 persons
// still give 15.
TEST(PaintCircle, oneFaceAndNoneOnAnEmptyArea) {
    const struct {
        int n;
        platform::Size area;
        std::size_t operations;
    } cases[] = {{1, {615, 640}, 3}, {50, {615, 640}, 101}, {7, {0, 0}, 15}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        CircleGeometry geometry;
        PaintCircle(canvas, geometry, c.n, c.area, Face(0xFFFFFFFF));
        EXPECT_EQ(canvas.operations.size(), c.operations) << c.n;
    }
}

// PaintCircle comes first because it fills in the geometry from which DrawFace takes the place.
// Its operations are then cleared, leaving the one under test.
TEST(DrawFace, replacesTheRectangleOfThatFace) {
    RecordingCanvas canvas;
    CircleGeometry geometry;
    PaintCircle(canvas, geometry, 41, {615, 640}, Face(0xFFFFFFFF));
    canvas.operations.clear();
    const platform::Picture gone = Face(0xFF000000);
    // Index 30 is the face of person 31. It has to be copied, not combined by AND, or dark pixels
    // of the old face would remain under lighter ones of the new.
    DrawFace(canvas, geometry, 30, gone);
    ASSERT_EQ(canvas.operations.size(), 1u);
    const Operation& op = canvas.operations.front();
    EXPECT_EQ(op.picture, &gone);
    EXPECT_EQ(op.mode, platform::CopyMode::SrcCopy);
    EXPECT_EQ(op.x, geometry.FaceTopLeft(30).x);
    EXPECT_EQ(op.y, geometry.FaceTopLeft(30).y);
}

} // namespace
