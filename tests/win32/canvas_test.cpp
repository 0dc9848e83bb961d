// The canvas on Win32, read back from the screen: pictures combined by SRCAND
// and SRCCOPY pixel for pixel, opaque text, and paints confined to the part
// that Windows repaints.

#include "backend_support.h"
#include "platform/form.h"
#include "platform/paint_box.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A shown form whose whole client area is one paint box.
class Win32Canvas : public testing::Test {
protected:
    Win32Canvas() {
        form.SetFont({u"DejaVu Sans", 12});
        box = form.Create<platform::PaintBox>(form);
        box->SetBounds({0, 0, 200, 120});
    }
    void Show() {
        form.ShowCentred();
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(Window()); }));
        UpdateWindow(Window());
        HandlePending();
    }
    HWND Window() const { return platform::native::HwndOf(*box); }

    platform::Form form{u"Probe", {200, 120}};
    platform::PaintBox* box;
};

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

TEST_F(Win32Canvas, andCombinesEveryPixelAndCopyReplacesTheRectangle) {
    Show();
    platform::Canvas& canvas = box->GetCanvas();
    const platform::Color grounds[] = {platform::kWhite, {0x0F, 0xF0, 0x3C}, {0x80, 0x80, 0x80}};
    const platform::Picture picture = Stripes();
    int x = 10;
    for (const platform::Color ground : grounds) {
        canvas.SetBrushColor(ground);
        canvas.FillRect({x, 10, 4, 3});
        canvas.SetCopyMode(platform::CopyMode::SrcAnd);
        canvas.Draw(x, 10, picture);
        canvas.SetBrushColor(ground);
        canvas.FillRect({x, 20, 4, 3});
        canvas.SetCopyMode(platform::CopyMode::SrcCopy);
        canvas.Draw(x, 20, picture);
        x += 10;
    }
    const Pixels shot = Capture(Window());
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

// Text is black on an opaque box of the brush colour, whatever lay there.
TEST_F(Win32Canvas, textHasAnOpaqueBackgroundOfTheBrushColour) {
    Show();
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetBrushColor(platform::kBlack);
    canvas.FillRect({0, 0, 200, 120});
    canvas.SetBrushColor(platform::kWhite);
    canvas.TextOut(20, 30, u"41");
    const Pixels shot = Capture(Window());
    int white = 0;
    int black = 0;
    for (int y = 30; y < 40; ++y) {
        for (int x = 20; x < 30; ++x) {
            white += shot.At(x, y) == 0xFFFFFF;
            black += shot.At(x, y) == 0;
        }
    }
    EXPECT_GT(white, 40);           // the background, where it was black before
    EXPECT_GT(black, 5);            // the digits
    EXPECT_EQ(shot.At(19, 30), 0u); // left of the text nothing changed
}

// The canvas keeps a bitmap of each picture; a picture whose pixels are
// written anew in place, at the same address, is drawn as it is now.
TEST_F(Win32Canvas, aNewPictureAtAnOldAddressIsDrawnAsItIsNow) {
    Show();
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetCopyMode(platform::CopyMode::SrcCopy);
    platform::Picture picture{4, 3, std::vector<std::uint32_t>(12, 0xFFFF0000)};
    canvas.Draw(10, 10, picture);
    EXPECT_EQ(Capture(Window()).At(10, 10), 0xFF0000u);

    const std::uint32_t* before = picture.pixels.data();
    const std::uint32_t columns[] = {0xFF00FF80, 0xFF123456, 0xFFFFFFFF, 0xFF000000};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.pixels[static_cast<std::size_t>(y * 4 + x)] = columns[x];
        }
    }
    ASSERT_EQ(picture.pixels.data(), before);
    canvas.Draw(10, 10, picture);
    const Pixels shot = Capture(Window());
    for (int y = 10; y < 13; ++y) {
        for (int x = 10; x < 14; ++x) {
            EXPECT_EQ(shot.At(x, y), columns[x - 10] & 0xFFFFFFu) << x << "," << y;
        }
    }
}

// Only the invalidated part is painted again. Wine keeps its own copy of a
// covered window and sends no paint when it is uncovered, as Windows does:
// the uncover is therefore stood in for by invalidating a part.
TEST_F(Win32Canvas, paintIsConfinedToTheInvalidatedRegion) {
    int paints = 0;
    box->OnPaint([&] {
        ++paints;
        platform::Canvas& canvas = box->GetCanvas();
        EXPECT_EQ(canvas.BrushColor(), platform::kWhite);
        canvas.FillRect({0, 0, 200, 120});
    });
    Show();
    ASSERT_GT(paints, 0);
    // Drawn outside a paint, at once: black all over.
    platform::Canvas& canvas = box->GetCanvas();
    canvas.SetBrushColor(platform::kBlack);
    canvas.FillRect({0, 0, 200, 120});
    EXPECT_EQ(Capture(Window()).At(100, 60), 0u);

    const int before = paints;
    const RECT part{50, 20, 120, 70};
    InvalidateRect(Window(), &part, FALSE);
    UpdateWindow(Window()); // paints at once, inside the call
    EXPECT_EQ(paints, before + 1);
    const Pixels shot = Capture(Window());
    for (int y = 0; y < 120; y += 5) {
        for (int x = 0; x < 200; x += 5) {
            const bool inside =
                x >= part.left && x < part.right && y >= part.top && y < part.bottom;
            EXPECT_EQ(shot.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

// A paint starts with the box's font and a white brush, whatever the canvas
// was left with.
TEST_F(Win32Canvas, paintStartsWithTheBoxFontAndAWhiteBrush) {
    platform::Font fontInPaint;
    platform::Color brushInPaint;
    box->OnPaint([&] {
        fontInPaint = box->GetCanvas().GetFont();
        brushInPaint = box->GetCanvas().BrushColor();
    });
    box->GetCanvas().SetBrushColor(platform::kBlack);
    box->GetCanvas().SetFont({u"Courier", 20, true});
    Show();
    InvalidateRect(Window(), nullptr, FALSE);
    UpdateWindow(Window());
    EXPECT_EQ(fontInPaint, (platform::Font{u"DejaVu Sans", 12, false}));
    EXPECT_EQ(brushInPaint, platform::kWhite);
}

} // namespace
