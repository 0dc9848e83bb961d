// The Windows program's window on a dense screen, run under wine at the
// density that RUNDREIM_DPI names (wine's LogPixels, set by
// run_at_density.sh) with the program's own manifest: the layout in pixels
// of a 96-dpi screen, every rectangle scaled from it, the faces enlarged by
// whole factors, text and raised edges at the device's resolution, the frame
// centred on the work area, and the same again after a change of density.

#include "backend_support.h"
#include "platform/density.h"
#include "platform/win32/spin_edit.h"
#include "window/urundreim.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The suite sets this before it shows the window and clears it once the window is deleted.
TFrundreim* Frundreim = nullptr;

namespace {

using platform::Rect;
using platform::ToDevice;

constexpr UINT kDpiChanged = 0x02E0; // WM_DPICHANGED

// Gives 0 when the variable is missing, and atoi also gives 0 for text without a number, so the
// first test's check for a density above 0 covers both.
int ExpectedDpi() {
    const char* dpi = std::getenv("RUNDREIM_DPI");
    return dpi ? std::atoi(dpi) : 0;
}

// Each control's rectangle in its parent, and where that lies in the client
// area, in pixels of the 96-dpi layout. Labels that size themselves to their
// text have only a place.
const struct Placed {
    const char* name;
    Rect inParent;
    // The places of the parents are added up: SpinEdit1 is at 112 in Panel5, which is at 1 in
    // Panel6, which is at 350, so its left is 350 + 1 + 112 = 463. Device positions are scaled
    // from this sum, since rounding the parts one by one can end on another pixel.
    Rect inClient;
    // The zero extents of such a row are not compared; the size is measured from the label's text
    // instead.
    bool fitsText;
} kLayout[] = {
    {"Panel2", {0, 0, 1103, 722}, {0, 0, 1103, 722}, false},
    {"Panel3", {0, 0, 1103, 722}, {0, 0, 1103, 722}, false},
    {"rundreim", {0, 0, 1103, 722}, {0, 0, 1103, 722}, false},
    {"Panel4", {0, 0, 350, 722}, {0, 0, 350, 722}, false},
    {"Panel1", {1, 1, 348, 80}, {1, 1, 348, 80}, false},
    {"Label2", {16, 20, 0, 0}, {17, 21, 0, 0}, true},
    {"Label3", {16, 52, 0, 0}, {17, 53, 0, 0}, true},
    {"Edit1", {112, 16, 60, 22}, {113, 17, 60, 22}, false},
    {"Edit2", {112, 48, 60, 22}, {113, 49, 60, 22}, false},
    {"Button1", {184, 16, 97, 25}, {185, 17, 97, 25}, false},
    {"Label1", {214, 52, 0, 0}, {215, 53, 0, 0}, true},
    {"Panel7", {1, 81, 12, 640}, {1, 81, 12, 640}, false},
    {"Liste", {13, 81, 336, 640}, {13, 81, 336, 640}, false},
    {"Panel6", {350, 0, 753, 722}, {350, 0, 753, 722}, false},
    {"Panel5", {1, 1, 751, 80}, {351, 1, 751, 80}, false},
    {"Label4", {16, 20, 0, 0}, {367, 21, 0, 0}, true},
    {"Label5", {16, 52, 0, 0}, {367, 53, 0, 0}, true},
    {"SpinEdit1", {112, 16, 57, 23}, {463, 17, 57, 23}, false},
    {"SpinEdit2", {112, 48, 57, 23}, {463, 49, 57, 23}, false},
    {"Button2", {184, 16, 129, 25}, {535, 17, 129, 25}, false},
    {"Label6", {184, 48, 360, 41}, {535, 49, 360, 41}, false},
    {"pic1", {360, 16, 28, 29}, {711, 17, 28, 29}, false},
    {"pic2", {400, 8, 28, 29}, {751, 9, 28, 29}, false},
    {"pic3", {432, 24, 28, 29}, {783, 25, 28, 29}, false},
    {"pic4", {480, 40, 28, 29}, {831, 41, 28, 29}, false},
    {"Memo1", {616, 81, 136, 640}, {966, 81, 136, 640}, false},
    {"Paintbox", {1, 81, 615, 640}, {351, 81, 615, 640}, false},
};

// One window serves the whole suite, so a test that changes the density or the spin edit's value
// puts it back before it ends. ExpectFacesAt relies on that, as it demands 41 persons.
class DenseScreen : public testing::Test {
protected:
    static void SetUpTestSuite() {
        window = new TFrundreim;
        Frundreim = window;
        window->ShowCentred();
        ASSERT_TRUE(WaitFor([] { return IsWindowVisible(Hwnd(*window)); }));
        // The first test may capture pixels, so the outstanding paint is forced and pending
        // messages are handled before the set-up ends.
        UpdateWindow(Hwnd(*window));
        HandlePending();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
        Frundreim = nullptr;
    }

    static HWND Hwnd(const platform::Control& control) { return platform::native::HwndOf(control); }
    // Looks the name up among the window's members, read afresh at each call. An unknown name
    // gives nullptr, which ExpectLayoutAt reports before it uses the control.
    static platform::Control* ByName(const std::string& name) {
        TFrundreim& w = *window;
        const std::pair<const char*, platform::Control*> controls[] = {
            {"Panel2", w.Panel2},       {"Panel3", w.Panel3},   {"rundreim", w.rundreim},
            {"Panel4", w.Panel4},       {"Panel1", w.Panel1},   {"Label2", w.Label2},
            {"Label3", w.Label3},       {"Edit1", w.Edit1},     {"Edit2", w.Edit2},
            {"Button1", w.Button1},     {"Label1", w.Label1},   {"Panel7", w.Panel7},
            {"Liste", w.Liste},         {"Panel6", w.Panel6},   {"Panel5", w.Panel5},
            {"Label4", w.Label4},       {"Label5", w.Label5},   {"SpinEdit1", w.SpinEdit1},
            {"SpinEdit2", w.SpinEdit2}, {"Button2", w.Button2}, {"Label6", w.Label6},
            {"pic1", w.pic1},           {"pic2", w.pic2},       {"pic3", w.pic3},
            {"pic4", w.pic4},           {"Memo1", w.Memo1},     {"Paintbox", w.Paintbox}};
        for (const auto& [known, control] : controls) {
            if (name == known) {
                return control;
            }
        }
        return nullptr;
    }
    // Asks the window rather than RUNDREIM_DPI, so the result follows a change of density.
    static double Ratio() { return platform::RatioOfDpi(platform::native::DpiOf(Hwnd(*window))); }

    // The window laid out for the given density: client area, font, every
    // control's device rectangle and the rectangle it reports.
    static void ExpectLayoutAt(int dpi) {
        // At 144 dpi the ratio is 144 / 96 = 1.5, and the layout's height of 722 becomes 1083
        // device pixels.
        const double ratio = platform::RatioOfDpi(dpi);
        HWND form = Hwnd(*window);
        EXPECT_EQ(platform::native::DpiOf(form), dpi);
        RECT client{};
        GetClientRect(form, &client);
        EXPECT_EQ(client.right, ToDevice(1103, ratio));
        EXPECT_EQ(client.bottom, ToDevice(722, ratio));
        // The window reports its client area in layout pixels, so the expected value does not
        // depend on the density.
        EXPECT_EQ(window->ClientRect(), (Rect{0, 0, 1103, 722}));

        HFONT font = reinterpret_cast<HFONT>(SendMessageW(form, WM_GETFONT, 0, 0));
        LOGFONTW description{};
        ASSERT_TRUE(font && GetObjectW(font, sizeof description, &description));
        // A negative lfHeight asks GDI for the em height and not for the height of the whole
        // character cell. Twelve layout pixels at a ratio of 1.5 give -18.
        EXPECT_EQ(description.lfHeight, -ToDevice(12, ratio));
        EXPECT_EQ(std::wstring(description.lfFaceName), L"Verdana");

        for (const Placed& placed : kLayout) {
            SCOPED_TRACE(placed.name);
            platform::Control* control = ByName(placed.name);
            ASSERT_NE(control, nullptr);
            HWND hwnd = Hwnd(*control);
            RECT outer{};
            GetWindowRect(hwnd, &outer);
            // The rectangle is passed as two corner points and goes from screen coordinates to
            // those of the form's client area, in which inClient is measured.
            MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&outer), 2);
            const Rect device{outer.left, outer.top, outer.right - outer.left,
                              outer.bottom - outer.top};
            const Rect expected = ToDevice(placed.inClient, ratio);
            const Rect bounds = control->Bounds();
            EXPECT_EQ(device.left, expected.left);
            EXPECT_EQ(device.top, expected.top);
            // The control answers in layout pixels relative to its parent, so the position must
            // come back exactly even where the device position was rounded.
            EXPECT_EQ(bounds.TopLeft(), placed.inParent.TopLeft());
            if (!placed.fitsText) {
                EXPECT_EQ(device.Extent(), expected.Extent());
                EXPECT_EQ(bounds, placed.inParent);
                continue;
            }
            // A label as large as its text in the font at device resolution.
            const std::wstring text = platform::native::ToWide(platform::native::WindowText(hwnd));
            HDC dc = GetDC(hwnd);
            // A fresh device context holds the system font, so measuring without this would give
            // the size of other letters.
            HGDIOBJ old = SelectObject(dc, font);
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(hwnd, dc);
            EXPECT_EQ(device.width, extent.cx);
            EXPECT_EQ(device.height, metrics.tmHeight);
            EXPECT_EQ(bounds.width, platform::ToLogical(extent.cx, ratio));
        }
    }

    // Every face of the starting circle, pixel for pixel: enlarged by the
    // largest whole factor that fits its device rectangle, centred on white.
    static void ExpectFacesAt(double ratio) {
        TFrundreim& w = *window;
        HWND box = Hwnd(*w.Paintbox);
        // The box is painted at once, so the capture shows the present density and not an earlier
        // picture.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HandlePending();
        const Pixels shot = Capture(box);
        // The box runs from 351 to 351 + 615 = 966. Its width is the distance between the two
        // scaled edges, which can differ by a pixel from 615 scaled alone.
        ASSERT_EQ(shot.width, ToDevice(966, ratio) - ToDevice(351, ratio));
        const platform::Picture& face = w.pic1->Picture();
        const CircleGeometry& geometry = urundreim::Geometry;
        const int n = w.SpinEdit1->Value();
        // A count left behind by another test ends the check here, before the pixels of a
        // different circle are compared.
        ASSERT_EQ(n, 41);
        std::vector<Rect> faces;
        for (int i = 0; i < n; ++i) {
            const CirclePoint at = geometry.FaceTopLeft(i);
            // Rounding depends on where a face lies, so faces of equal layout size can get device
            // rectangles that differ by a pixel. The factor is therefore worked out again for each
            // face in the loop below.
            faces.push_back(ToDevice(Rect{at.x, at.y, face.width, face.height}, ratio));
        }
        // At a ratio of 2 a face of 28 by 29 gets 56 by 58 device pixels and its picture fits
        // twice. At 1.5 it gets about 42 by 44, too few for two, and the factor stays 1.
        const int factor = platform::PictureFactor({face.width, face.height}, faces[0].Extent());
        EXPECT_EQ(factor, ratio >= 2 ? 2 : 1);
        int compared = 0;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i + 1);
            const Rect& device = faces[static_cast<std::size_t>(i)];
            const int own = platform::PictureFactor({face.width, face.height}, device.Extent());
            const platform::Point offset =
                platform::PictureOffset({face.width, face.height}, device.Extent());
            int wrong = 0;
            for (int y = 0; y < device.height; ++y) {
                for (int x = 0; x < device.width; ++x) {
                    // The place within the enlarged picture. Dividing it by the factor leads back
                    // to the picture's own pixel: at a factor of 2, px 4 and 5 both read column 2.
                    // Places left of or above the picture are negative and are sorted out before
                    // the division.
                    const int px = x - offset.x;
                    const int py = y - offset.y;
                    const bool inPicture =
                        px >= 0 && py >= 0 && px < face.width * own && py < face.height * own;
                    // Around the picture the box must show the colour of the picture's corner
                    // pixel. The mask drops the top byte, which is not part of the colour.
                    const std::uint32_t expected =
                        (inPicture ? face.Pixel(px / own, py / own) : face.Pixel(0, 0)) & 0xFFFFFF;
                    // Wrong pixels are added up, so a misplaced face gives one message instead of
                    // hundreds.
                    wrong += shot.At(device.left + x, device.top + y) != expected ? 1 : 0;
                    ++compared;
                }
            }
            EXPECT_EQ(wrong, 0) << "device rectangle " << device.left << "," << device.top << " "
                                << device.width << "x" << device.height;
        }
        // Empty rectangles would pass the loops without a comparison. With 41 faces of 28 by 29 at
        // least 41 * 28 * 29 = 33292 pixels must have been looked at.
        EXPECT_GT(compared, n * face.width * face.height - 1);
    }

    static TFrundreim* window;
};

TFrundreim* DenseScreen::window = nullptr;

TEST_F(DenseScreen, theProgramRunsAtTheScreensDensity) {
    ASSERT_GT(ExpectedDpi(), 0) << "RUNDREIM_DPI names the density run_at_density.sh set";
    EXPECT_EQ(platform::native::ScreenDpiOf(Hwnd(*window)), ExpectedDpi());
}

TEST_F(DenseScreen, clientAreaFontAndEveryControlAreTheLayoutScaled) {
    // The density comes from the environment here, so a window that laid itself out for another
    // one fails.
    ExpectLayoutAt(ExpectedDpi());
}

TEST_F(DenseScreen, facesArePixelExactAtTheirWholeFactor) {
    ExpectFacesAt(Ratio());
}

// The numbers are written with the font at device resolution, not enlarged
// from a small one: the same text drawn by GDI with that font gives the same
// pixels.
TEST_F(DenseScreen, numbersAreWrittenAtTheDevicesResolution) {
    TFrundreim& w = *window;
    HWND box = Hwnd(*w.Paintbox);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HandlePending();
    const Pixels shot = Capture(box);
    const double ratio = Ratio();
    // The test owns this font and deletes it after the loop, when no device context holds it any
    // longer.
    HFONT font = platform::native::MakeFont({u"Verdana", 12}, ratio);
    // These indices write 1, 10 and 41: one digit, two digits and the last person of the circle.
    for (const int i : {0, 9, 40}) {
        SCOPED_TRACE(i + 1);
        const std::wstring text = std::to_wstring(i + 1);
        const CirclePoint at = urundreim::Geometry.NumberTopLeft(i);
        HDC screen = GetDC(box);
        HDC memory = CreateCompatibleDC(screen);
        HGDIOBJ oldFont = SelectObject(memory, font);
        SIZE extent{};
        GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &extent);
        // The bitmap is matched to the screen. A new memory context holds a monochrome bitmap, and
        // one matched to that would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, extent.cx, extent.cy);
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        SetTextColor(memory, RGB(0, 0, 0));
        SetBkColor(memory, RGB(255, 255, 255));
        // Opaque text fills its cell with the white background. A new bitmap has undefined
        // contents, so without this the pixels between the strokes could not be compared.
        SetBkMode(memory, OPAQUE);
        ExtTextOutW(memory, 0, 0, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
        int wrong = 0;
        int dark = 0;
        // With no black pixel these starting values give a negative height, which fails the check
        // below. At a ratio of 1.5 that check wants 18 * 3 / 5 = 10 rows, while digits of an
        // unscaled 12-pixel font reach about 9.
        int darkTop = extent.cy;
        int darkBottom = -1;
        for (int y = 0; y < extent.cy; ++y) {
            for (int x = 0; x < extent.cx; ++x) {
                const COLORREF expected = GetPixel(memory, x, y);
                // COLORREF keeps red in its lowest byte, the capture keeps it above green and
                // blue, so the channels are reordered before the comparison.
                const std::uint32_t rgb = std::uint32_t{GetRValue(expected)} << 16 |
                                          std::uint32_t{GetGValue(expected)} << 8 |
                                          GetBValue(expected);
                // The corner is scaled from layout pixels; x and y are device pixels already and
                // are added as they are.
                const std::uint32_t seen =
                    shot.At(ToDevice(at.x, ratio) + x, ToDevice(at.y, ratio) + y);
                wrong += seen != rgb ? 1 : 0;
                // Pure black alone counts, so softened edges of the strokes do not stretch the
                // measured height.
                if (seen == 0) {
                    ++dark;
                    darkTop = std::min(darkTop, y);
                    darkBottom = std::max(darkBottom, y);
                }
            }
        }
        // GDI does not delete a bitmap or font that is selected into a context, so the old objects
        // go back before the deletions.
        SelectObject(memory, oldBitmap);
        SelectObject(memory, oldFont);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(box, screen);
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(dark, 0);
        // Digits stand about three quarters of the em square high.
        EXPECT_GE(darkBottom - darkTop + 1, ToDevice(12, ratio) * 3 / 5);
    }
    DeleteObject(font);
}

// Each raised edge fills the device pixels of its panel's outermost layout
// pixel, in the colours of Windows' raised outer edge.
TEST_F(DenseScreen, raisedEdgesFillTheirLayoutPixelAtDeviceResolution) {
    // The colours of the edge as Windows draws it at one pixel.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 5);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT probe{0, 0, 5, 5};
    DrawEdge(memory, &probe, BDR_RAISEDOUTER, BF_RECT);
    // Both samples lie halfway down the square, away from the corners where lit and shaded lines
    // meet.
    const COLORREF litRef = GetPixel(memory, 0, 2);
    const COLORREF shadedRef = GetPixel(memory, 4, 2);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    const auto rgb = [](COLORREF c) {
        return std::uint32_t{GetRValue(c)} << 16 | std::uint32_t{GetGValue(c)} << 8 | GetBValue(c);
    };
    const std::uint32_t lit = rgb(litRef);
    const std::uint32_t shaded = rgb(shadedRef);
    // With equal colours the checks below could not tell a lit edge from a shaded one.
    ASSERT_NE(lit, shaded);

    const double ratio = Ratio();
    for (const char* name : {"Panel4", "Panel6"}) {
        SCOPED_TRACE(name);
        const Placed* placed = nullptr;
        for (const Placed& p : kLayout) {
            if (std::string(p.name) == name) {
                placed = &p;
            }
        }
        // Both names stand in kLayout, so the search has found a row.
        const Rect r = placed->inClient;
        const Rect device = ToDevice(r, ratio);
        // The thickness is the distance from the scaled outer line to the scaled line one layout
        // pixel further in. For the left of Panel6 at a ratio of 2 that is 702 - 700 = 2. At
        // fractional ratios it depends on the place, so the four sides are worked out separately.
        const int left = ToDevice(r.left + 1, ratio) - device.left;
        const int top = ToDevice(r.top + 1, ratio) - device.top;
        const int right = device.Right() - ToDevice(r.Right() - 1, ratio);
        const int bottom = device.Bottom() - ToDevice(r.Bottom() - 1, ratio);
        const Pixels shot = Capture(Hwnd(*ByName(name)));
        ASSERT_EQ(shot.width, device.width);
        const int midX = shot.width / 2;
        const int midY = shot.height / 2;
        for (int i = 0; i < left; ++i) {
            EXPECT_EQ(shot.At(i, midY), lit) << "left " << i;
        }
        // The next pixel inward must differ, so an edge that is too thick fails as well as one
        // that is too thin.
        EXPECT_NE(shot.At(left, midY), lit) << "inside the left edge";
        for (int i = 0; i < top; ++i) {
            EXPECT_EQ(shot.At(midX, i), lit) << "top " << i;
        }
        // Counting starts at 1 because the last column is width - 1.
        for (int i = 1; i <= right; ++i) {
            EXPECT_EQ(shot.At(shot.width - i, midY), shaded) << "right " << i;
        }
        EXPECT_NE(shot.At(shot.width - right - 1, midY), shaded) << "inside the right edge";
        for (int i = 1; i <= bottom; ++i) {
            EXPECT_EQ(shot.At(midX, shot.height - i), shaded) << "bottom " << i;
        }
    }
}

TEST_F(DenseScreen, theOuterFrameIsCentredOnTheWorkArea) {
    HWND form = Hwnd(*window);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the structure states its own size.
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(form, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT& work = monitor.rcWork;
    RECT outer{};
    // This rectangle includes the title bar and borders, so the frame is centred and not the
    // client area.
    GetWindowRect(form, &outer);
    const platform::Point expected = platform::CentredPosition(
        {work.left, work.top, work.right - work.left, work.bottom - work.top},
        {outer.right - outer.left, outer.bottom - outer.top});
    EXPECT_EQ(outer.left, expected.x);
    EXPECT_EQ(outer.top, expected.y);
}

// A press on the middle of a face's device rectangle chooses that person.
TEST_F(DenseScreen, aPressOnAFaceChoosesItsPerson) {
    TFrundreim& w = *window;
    HWND box = Hwnd(*w.Paintbox);
    const double ratio = Ratio();
    for (const int i : {0, 12, 33}) {
        const CirclePoint at = urundreim::Geometry.FaceTopLeft(i);
        const Rect device = ToDevice(Rect{at.x, at.y, 28, 29}, ratio);
        // SendMessageW returns after the box has handled the press, so ChosenIndex can be read
        // without waiting. The index counts from 0: the face numbered 13 gives 12.
        SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(device.left + device.width / 2, device.top + device.height / 2));
        SendMessageW(box, WM_LBUTTONUP, 0,
                     MAKELPARAM(device.left + device.width / 2, device.top + device.height / 2));
        EXPECT_EQ(urundreim::ChosenIndex, i);
        HandlePending();
    }
}

// The spin edit's arrows are as wide as 15 layout pixels, and a press and
// release on one steps the value.
TEST_F(DenseScreen, spinEditArrowsAreScaledAndStep) {
    TFrundreim& w = *window;
    const double ratio = Ratio();
    HWND spin = Hwnd(*w.SpinEdit1);
    HWND field = platform::native::StateAs<platform::native::SpinEditWindow>(spin)->Field();
    RECT client{};
    GetClientRect(spin, &client);
    RECT fieldRect{};
    GetWindowRect(field, &fieldRect);
    // At a ratio of 2 the arrows take 30 device pixels, and the edit field must fill the rest of
    // the width.
    const int arrows = ToDevice(platform::native::SpinEditWindow::kArrowWidth, ratio);
    EXPECT_EQ(fieldRect.right - fieldRect.left, client.right - arrows);
    // SendInput acts on the desktop and not on a chosen window, so the form has to be in front
    // before the mouse is used.
    SetForegroundWindow(Hwnd(*window));
    ASSERT_TRUE(WaitFor([&] { return GetActiveWindow() == Hwnd(*window); }));
    // Starting from 41, two presses up and one down must pass through 42 and 43 and return to 42.
    const struct {
        int arrow;
        int value;
    } presses[] = {{1, 42}, {1, 43}, {-1, 42}};
    w.SpinEdit1->SetValue(41);
    for (const auto& press : presses) {
        // The point lies in the middle of the arrow column, a quarter of the height down for the
        // upper arrow and three quarters for the lower one.
        POINT at{client.right - arrows / 2,
                 press.arrow > 0 ? client.bottom / 4 : client.bottom * 3 / 4};
        ClientToScreen(spin, &at);
        SetCursorPos(at.x, at.y);
        // Press and release go out in one call, so no other input can come between them.
        INPUT inputs[2] = {};
        inputs[0].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].type = INPUT_MOUSE;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
        // The input arrives through the message queue some time after SendInput returns, so the
        // value is awaited and not read at once.
        EXPECT_TRUE(WaitFor([&] { return w.SpinEdit1->Value() == press.value; }))
            << "after " << press.arrow << ": " << w.SpinEdit1->Value();
    }
    // ExpectFacesAt needs the starting value again in the test that follows.
    w.SpinEdit1->SetValue(41);
}

// A move to a screen of another density lays the window out again, and back.
TEST_F(DenseScreen, aNewDensityLaysTheWindowOutAgain) {
    HWND form = Hwnd(*window);
    const int first = platform::native::DpiOf(form);
    const int other = first == 96 ? 144 : 96;
    // The second round returns the window to its first density, which the remaining tests expect.
    for (const int dpi : {other, first}) {
        SCOPED_TRACE(dpi);
        RECT outer{};
        GetWindowRect(form, &outer);
        // The message carries the rectangle proposed for the new density. It is the present one
        // here, so the position must stay, while the new client size has to come from the layout
        // and not from the proposal.
        SendMessageW(form, kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&outer));
        HandlePending();
        RECT moved{};
        GetWindowRect(form, &moved);
        EXPECT_EQ(moved.left, outer.left);
        EXPECT_EQ(moved.top, outer.top);
        ExpectLayoutAt(dpi);
        ExpectFacesAt(platform::RatioOfDpi(dpi));
    }
}

// The log shows the program's lines as Windows' own multi-line edit shows
// them at this density, pixel for pixel: the same font, line height,
// margins, wrapping and scroll bar.
TEST_F(DenseScreen, theLogLooksLikeWindowsOwnMultiLineEdit) {
    TFrundreim& w = *window;
    HWND memo = Hwnd(*w.Memo1);
    HWND panel = GetParent(memo);
    RECT bounds{};
    GetWindowRect(memo, &bounds);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&bounds), 2);
    const int width = bounds.right - bounds.left;
    HWND standard = CreateWindowExW(
        0, L"Edit", L"",
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
        bounds.left - width - 20, bounds.top, width, bounds.bottom - bounds.top, panel, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(standard, nullptr);
    // The edit lies over the drawing area, a child of the same panel, and has to be on top of it
    // to be seen in the capture.
    SetWindowPos(standard, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SendMessageW(standard, WM_SETFONT, SendMessageW(memo, WM_GETFONT, 0, 0), FALSE);
    // A limit of 0 stands for the largest text the control can hold.
    SendMessageW(standard, EM_SETLIMITTEXT, 0, 0);
    std::vector<std::wstring> lines;
    for (int i = 1; i <= 60; ++i) {
        lines.push_back(std::to_wstring(i) + L" ist aus!");
        if (i == 17) {
            // The three lines follow number 17 and so take the indices 17 to 19 in the list.
            lines.insert(lines.end(), {L" ", L"Pech!, Person 17 ist aus!", L" "});
        }
    }
    lines.insert(lines.end(), {L" ", L"Nummer 31 ist der Gewinner", L"Richtig gewählt!"});
    // An ASSERT in this lambda leaves the lambda alone; the test itself goes on.
    const auto compare = [&](const char* what) {
        for (HWND edit : {memo, standard}) {
            // RDW_FRAME repaints the scroll bar too, which lies outside the client area and is
            // part of the comparison.
            RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        }
        const Pixels mine = CaptureWithBorder(memo);
        const Pixels theirs = CaptureWithBorder(standard);
        ASSERT_EQ(mine.width, theirs.width) << what;
        ASSERT_EQ(mine.height, theirs.height) << what;
        // Two blank captures would also be equal, so more than 100 pixels must differ from the
        // first one.
        EXPECT_GT(std::count_if(mine.rgb.begin(), mine.rgb.end(),
                                [&](std::uint32_t pixel) { return pixel != mine.rgb[0]; }),
                  100)
            << what;
        int differing = 0;
        for (std::size_t i = 0; i < mine.rgb.size(); ++i) {
            differing += mine.rgb[i] != theirs.rgb[i];
        }
        EXPECT_EQ(differing, 0) << what;
    };
    w.Memo1->Clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        w.Memo1->Append(platform::native::FromWide(lines[i]));
        // The line break goes before a line and not after it, so the text does not end in an empty
        // line.
        const std::wstring added = (i > 0 ? L"\r\n" : L"") + lines[i];
        const int length = GetWindowTextLengthW(standard);
        // Putting an empty selection at the end makes the replacement append instead of
        // overwriting.
        SendMessageW(standard, EM_SETSEL, static_cast<WPARAM>(length), length);
        SendMessageW(standard, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
        // Index 20 is the line for number 18, so the first comparison includes the three lines
        // added after 17 and one line beyond them.
        if (i == 20) {
            compare("the first lines");
        }
    }
    compare("scrolled to the end");
    w.Memo1->Clear();
    DestroyWindow(standard);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The application object exists before the suite creates its window and lives until the tests
    // have run.
    platform::Application application("win32_density_tests.exe");
    application.SetTitle(TFrundreim::Title());
    return RUN_ALL_TESTS();
}
