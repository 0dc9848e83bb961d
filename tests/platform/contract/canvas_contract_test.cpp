// A paint box's canvas as every backend draws it, read back from the screen:
// pictures combined by AND and copied pixel for pixel, opaque text, and
// paints that the window system asks for.

#include "contract/probe.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/paint_box.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// A form whose whole client area is one paint box.
class Canvas : public testing::Test {
protected:
    Canvas() {
        platform::Application::Instance()->ResetTerminated();
        form.SetFont({u"DejaVu Sans", 12});
        box = form.Create<platform::PaintBox>(form);
        box->SetBounds({0, 0, 200, 120});
    }
    platform::Form form{u"Probe", {200, 120}};
    platform::PaintBox* box;
};

using PaintBox = Canvas;

// Four colours with every bit pattern that AND can tell apart.
platform::Picture Stripes() {
    platform::Picture picture{4, 3, {}};
    const std::uint32_t colours[] = {0xFFFFFFFF, 0xFF00FF80, 0xFF123456, 0xFFC0C0C0};
    for (int y = 0; y < 3; ++y) {
        for (const std::uint32_t colour : colours) {
            picture.pixels.push_back(colour);
        }
    }
    return picture;
}

TEST_F(Canvas, andCombinesEveryPixelAndCopyReplacesTheRectangle) {
    contract::Show(form);
    platform::Canvas& canvas = box->GetCanvas();
    const platform::Color grounds[] = {platform::kWhite, {0x0F, 0xF0, 0x3C}, {0x80, 0x80, 0x80}};
    const platform::Picture picture = Stripes();
    int x = 10;
    for (const platform::Color ground : grounds) {
        canvas.SetBrushColor(ground);
        canvas.FillRect({x, 10, 4, 3});
        canvas.SetCopyMode(platform::CopyMode::SrcAnd);
        canvas.Draw(x, 10, picture);
        canvas.Draw(x, 10, picture); // again at the same place: nothing changes
        canvas.SetBrushColor(ground);
        canvas.FillRect({x, 20, 4, 3});
        canvas.SetCopyMode(platform::CopyMode::SrcCopy);
        canvas.Draw(x, 20, picture);
        x += 10;
    }
    const contract::Pixels shot = contract::Capture(*box);
    x = 10;
    for (const platform::Color ground : grounds) {
        const std::uint32_t under =
            std::uint32_t{ground.red} << 16 | std::uint32_t{ground.green} << 8 | ground.blue;
        for (int py = 0; py < 3; ++py) {
            for (int px = 0; px < 4; ++px) {
                const std::uint32_t source = picture.Pixel(px, py) & 0xFFFFFF;
                EXPECT_EQ(shot.At(x + px, 10 + py), source & under) << x << "," << py;
                EXPECT_EQ(shot.At(x + px, 20 + py), source) << x << "," << py;
            }
        }
        x += 10;
    }
}

// Pictures that overlap by AND keep the bits both have; a plain copy
// replaces the whole rectangle, white pixels included.
TEST_F(Canvas, overlappingPicturesKeepTheBitsBothHave) {
    contract::Show(form);
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetBrushColor(platform::kWhite);
    canvas.FillRect({0, 0, 200, 120});
    const platform::Picture first = Stripes();
    platform::Picture second{4, 3, {}};
    for (int i = 0; i < 12; ++i) {
        second.pixels.push_back(i % 2 ? 0xFF0F0F0F : 0xFFF0A0C3);
    }
    canvas.SetCopyMode(platform::CopyMode::SrcAnd);
    canvas.Draw(10, 10, first);
    canvas.Draw(12, 11, second);
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
    canvas.Draw(40, 10, second);
    canvas.Draw(41, 10, first);
    const contract::Pixels shot = contract::Capture(*box);
    for (int y = 10; y < 14; ++y) {
        for (int x = 10; x < 16; ++x) {
            std::uint32_t expected = 0xFFFFFF;
            if (x < 14 && y < 13) {
                expected &= first.Pixel(x - 10, y - 10);
            }
            if (x >= 12 && y >= 11) {
                expected &= second.Pixel(x - 12, y - 11);
            }
            EXPECT_EQ(shot.At(x, y), expected & 0xFFFFFF) << x << "," << y;
        }
    }
    for (int y = 10; y < 13; ++y) {
        EXPECT_EQ(shot.At(40, y), second.Pixel(0, y - 10) & 0xFFFFFF) << y;
        for (int x = 41; x < 45; ++x) {
            EXPECT_EQ(shot.At(x, y), first.Pixel(x - 41, y - 10) & 0xFFFFFF) << x << "," << y;
        }
    }
}

// Text is black on an opaque box of the brush colour, whatever lay there.
TEST_F(Canvas, textHasAnOpaqueBackgroundOfTheBrushColour) {
    contract::Show(form);
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetBrushColor(platform::kBlack);
    canvas.FillRect({0, 0, 200, 120});
    canvas.SetBrushColor(platform::kWhite);
    canvas.TextOut(20, 30, u"41");
    const contract::Pixels shot = contract::Capture(*box);
    int white = 0;
    int dark = 0;
    for (int y = 30; y < 40; ++y) {
        for (int x = 20; x < 30; ++x) {
            const std::uint32_t p = shot.At(x, y);
            const int grey = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3;
            white += p == 0xFFFFFF;
            dark += grey < 100;
        }
    }
    EXPECT_GT(white, 40);           // the background, where it was black before
    EXPECT_GT(dark, 5);             // the digits
    EXPECT_EQ(shot.At(19, 30), 0u); // left of the text nothing changed
    EXPECT_EQ(shot.At(20, 29), 0u); // nor above it
}

// The canvas may keep what it made of a picture; a picture whose pixels are
// written anew in place, at the same address, is drawn as it is now.
TEST_F(Canvas, aNewPictureAtAnOldAddressIsDrawnAsItIsNow) {
    contract::Show(form);
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
    platform::Picture picture{4, 3, std::vector<std::uint32_t>(12, 0xFFFF0000)};
    canvas.Draw(10, 10, picture);
    EXPECT_EQ(contract::Capture(*box).At(10, 10), 0xFF0000u);

    const std::uint32_t* before = picture.pixels.data();
    const std::uint32_t columns[] = {0xFF00FF80, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.pixels[static_cast<std::size_t>(y * 4 + x)] = columns[x];
        }
    }
    ASSERT_EQ(picture.pixels.data(), before);
    canvas.Draw(10, 10, picture);
    const contract::Pixels shot = contract::Capture(*box);
    for (int y = 10; y < 13; ++y) {
        for (int x = 10; x < 14; ++x) {
            EXPECT_EQ(shot.At(x, y), columns[x - 10] & 0xFFFFFFu) << x << "," << y;
        }
    }
}

// A paint the window system asks for runs the paint handler confined to the
// part being painted: drawing outside a paint lasts everywhere else.
TEST_F(PaintBox, aPaintIsConfinedToThePartBeingPainted) {
    int paints = 0;
    box->OnPaint([&] {
        ++paints;
        platform::Canvas& canvas = box->GetCanvas();
        EXPECT_EQ(canvas.BrushColor(), platform::kWhite);
        canvas.FillRect({0, 0, 200, 120});
    });
    contract::Show(form);
    ASSERT_GT(paints, 0);
    // Drawn outside a paint, at once: black all over.
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetBrushColor(platform::kBlack);
    canvas.FillRect({0, 0, 200, 120});
    EXPECT_EQ(contract::Capture(*box).At(100, 60), 0u);

    const int before = paints;
    const platform::Rect part{50, 20, 70, 50};
    contract::RepaintPart(*box, part);
    EXPECT_EQ(paints, before + 1);
    const contract::Pixels shot = contract::Capture(*box);
    for (int y = 0; y < 120; y += 5) {
        for (int x = 0; x < 200; x += 5) {
            const bool inside =
                x >= part.left && x < part.Right() && y >= part.top && y < part.Bottom();
            EXPECT_EQ(shot.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

// A paint starts with the box's font and a white brush, whatever the canvas
// was left with.
TEST_F(PaintBox, aPaintStartsWithTheBoxFontAndAWhiteBrush) {
    platform::Font fontInPaint;
    platform::Color brushInPaint;
    int paints = 0;
    box->OnPaint([&] {
        ++paints;
        fontInPaint = box->GetCanvas().GetFont();
        brushInPaint = box->GetCanvas().BrushColor();
    });
    contract::Show(form);
    box->GetCanvas().SetBrushColor(platform::kBlack);
    box->GetCanvas().SetFont({u"Courier", 20, true});
    const int before = paints;
    contract::RepaintPart(*box, {0, 0, 200, 120});
    ASSERT_EQ(paints, before + 1);
    EXPECT_EQ(fontInPaint, (platform::Font{u"DejaVu Sans", 12, false}));
    EXPECT_EQ(brushInPaint, platform::kWhite);
}

// A paint handler that throws still ends its paint: no endless stream of
// paints follows, and the error box shows once.
TEST_F(PaintBox, aFailingPaintStillEndsItsPaint) {
    int paints = 0;
    box->OnPaint([&] {
        ++paints;
        throw std::runtime_error("paint failed");
    });
    contract::BoxWatcher boxes;
    form.ShowCentred();
    ASSERT_TRUE(contract::WaitFor([&] { return !boxes.Seen().empty(); }));
    EXPECT_EQ(boxes.Seen().front().text, u"Interner Fehler.");
    // Whatever is still due is painted now; nothing is.
    for (int i = 0; i < 5; ++i) {
        contract::HandlePending();
    }
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(boxes.Seen().size(), 1u);
}

} // namespace
