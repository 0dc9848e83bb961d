// The spin edit's border looks like the edit fields beside it: the flat
// border of the visual style where the common controls 6 draw with visual
// styles, the classic sunken edge where they do not. Built into two test
// programs, one with the program's manifest (visual styles) and one without.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/spin_edit.h"
#include "platform/win32/edit.h"
#include "platform/win32/spin_edit.h"

#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vsstyle.h>

namespace {

// The border's width: the difference between window and client area.
int BorderWidth(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    RECT client{};
    GetClientRect(window, &client);
    return (bounds.right - bounds.left - client.right) / 2;
}

// The theme's focused edit border at a window's size, as Windows' edit
// fields draw it (the border part of the EDIT class where the theme has one),
// on the window's button face.
Pixels ThemedFocusedBorder(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    OffsetRect(&bounds, -bounds.left, -bounds.top);
    Pixels pixels;
    pixels.width = bounds.right;
    pixels.height = bounds.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    FillRect(memory, &bounds, GetSysColorBrush(COLOR_BTNFACE));
    HTHEME theme = OpenThemeData(window, L"EDIT");
    EXPECT_NE(theme, nullptr);
    if (theme) {
        if (IsThemePartDefined(theme, EP_EDITBORDER_NOSCROLL, 0)) {
            DrawThemeBackground(theme, memory, EP_EDITBORDER_NOSCROLL, EPSN_FOCUSED, &bounds,
                                nullptr);
        } else {
            DrawThemeBackground(theme, memory, EP_EDITTEXT, ETS_FOCUSED, &bounds, nullptr);
        }
        CloseThemeData(theme);
    }
    GdiFlush();
    const auto* rgb = static_cast<const std::uint32_t*>(bits);
    pixels.rgb.assign(rgb, rgb + static_cast<std::size_t>(pixels.width) *
                                     static_cast<std::size_t>(pixels.height));
    for (std::uint32_t& pixel : pixels.rgb) {
        pixel &= 0xFFFFFFu;
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(window, screen);
    return pixels;
}

class Win32SpinEditBorder : public testing::Test {
protected:
    Win32SpinEditBorder() {
        form.SetFont({u"DejaVu Sans", 12});
        // The sizes of the window's spin edits and fields.
        spin->SetBounds({10, 10, 57, 22});
        edit->SetBounds({80, 10, 57, 22});
        elsewhere->SetBounds({10, 50, 60, 22});
        spin->SetRange(1, 50);
        spin->SetValue(41);
        form.ShowCentred();
        EXPECT_TRUE(WaitFor([&] { return GetActiveWindow() == platform::native::HwndOf(form); }));
        HandlePending();
    }

    platform::Form form{u"Probe", {200, 100}};
    platform::SpinEdit* spin = form.Create<platform::SpinEdit>(form);
    platform::Edit* edit = form.Create<platform::Edit>(form, u"41");
    platform::Edit* elsewhere = form.Create<platform::Edit>(form, u"");

    HWND Field() const {
        return platform::native::StateAs<platform::native::SpinEditWindow>(
                   platform::native::HwndOf(*spin))
            ->Field();
    }
};

// What a change of focus or state left to paint, painted now: the backend
// paints at most once a display frame while it handles pending messages, so
// handling them alone may leave it for later. Nothing is invalidated here.
void PaintPending(HWND window) {
    HandlePending();
    RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// The differences on the border's ring of two shots of the same size, the
// first few reported.
int RingDifferences(const Pixels& spinShot, const Pixels& editShot, int border, const char* other) {
    int differing = 0;
    for (int y = 0; y < editShot.height; ++y) {
        for (int x = 0; x < editShot.width; ++x) {
            const bool ring = x < border || y < border || x >= editShot.width - border ||
                              y >= editShot.height - border;
            if (ring && spinShot.At(x, y) != editShot.At(x, y) && ++differing <= 5) {
                ADD_FAILURE() << "at " << x << "," << y << ": spin edit " << std::hex
                              << spinShot.At(x, y) << ", " << other << " " << editShot.At(x, y);
            }
        }
    }
    return differing;
}

// The spin edit and a field of its size, each in the same state, reached by
// moving the focus as Tab does, by moving the pointer or by disabling both
// (no redraw asked for), compared pixel by pixel on the border's ring. With visual styles a focused
// field shows the focus in its themed border, as Windows' fields do: the
// focused spin edit is compared with the theme's focused border as well, so
// that a focus that shows in neither cannot pass.
TEST_F(Win32SpinEditBorder, looksLikeAnEditFieldWithAndWithoutTheFocus) {
    EXPECT_EQ(platform::native::VisualStyles(), RUNDREIM_EXPECT_VISUAL_STYLES != 0);
    HWND spinWindow = platform::native::HwndOf(*spin);
    HWND editWindow = platform::native::HwndOf(*edit);
    const int border = BorderWidth(editWindow);
    ASSERT_GT(border, 0);
    ASSERT_EQ(BorderWidth(spinWindow), border);

    const bool themed = RUNDREIM_EXPECT_VISUAL_STYLES != 0;
    const struct {
        const char* state;
        platform::Control* spinFocus;
        platform::Control* editFocus;
        bool enabled;
        bool hovered;
        bool themedFocus;
    } cases[] = {
        {"neither has the focus", elsewhere, elsewhere, true, false, false},
        {"each has the focus", spin, edit, true, false, themed},
        {"the focus went elsewhere again", elsewhere, elsewhere, true, false, false},
        {"each under the pointer", elsewhere, elsewhere, true, true, false},
        {"each focused under the pointer", spin, edit, true, true, themed},
        {"both disabled", elsewhere, elsewhere, false, false, false},
        {"both enabled again", elsewhere, elsewhere, true, false, false},
    };
    // The pointer where no control is, then over the field inside the spin
    // edit or over the field, as the case says; the fields tell when the
    // pointer has come or gone.
    const auto pointAt = [&](HWND over, bool hovered) {
        RECT bounds{};
        GetWindowRect(over, &bounds);
        POINT at{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        if (!hovered) {
            at = {170, 85};
            ClientToScreen(platform::native::HwndOf(form), &at);
        }
        SetCursorPos(at.x, at.y);
        const auto* field = platform::native::StateAs<platform::native::EditFieldWindow>(
            over == spinWindow ? Field() : over);
        EXPECT_TRUE(WaitFor([&] { return field->Hot() == hovered; }));
    };
    pointAt(spinWindow, false);
    PaintPending(spinWindow);
    const Pixels normal = CaptureWithBorder(spinWindow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EnableWindow(spinWindow, c.enabled);
        EnableWindow(editWindow, c.enabled);
        c.spinFocus->SetFocus();
        pointAt(spinWindow, c.hovered);
        PaintPending(spinWindow);
        const Pixels spinShot = CaptureWithBorder(spinWindow);
        pointAt(spinWindow, false);
        c.editFocus->SetFocus();
        pointAt(editWindow, c.hovered);
        PaintPending(editWindow);
        const Pixels editShot = CaptureWithBorder(editWindow);
        pointAt(editWindow, false);
        ASSERT_EQ(spinShot.width, editShot.width);
        ASSERT_EQ(spinShot.height, editShot.height);
        EXPECT_EQ(RingDifferences(spinShot, editShot, border, "field"), 0);
        if (c.themedFocus) {
            EXPECT_EQ(RingDifferences(spinShot, ThemedFocusedBorder(spinWindow), border,
                                      "theme's focused border"),
                      0);
            EXPECT_NE(spinShot.rgb, normal.rgb);
        }
    }
}

} // namespace
