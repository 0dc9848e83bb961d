// A calculation on Win32 as the user sees it: the list and the percentage
// grow on screen while it runs, each pause paints at most once a frame, and
// whatever way it ends, the screen shows exactly what a full repaint shows.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/panel.h"
#include "platform/user_error.h"
#include "window/urundreim.h"

#include <algorithm>
#include <chrono>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::Text;
using platform::native::HwndOf;

// What the control shows after it has been repainted whole.
Pixels Repainted(HWND control) {
    RedrawWindow(control, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return CaptureAsShown(control);
}

// Handles messages for a while, so that anything held back has its turn.
void Settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    WaitFor([&] { return std::chrono::steady_clock::now() > end; });
}

bool Same(const Pixels& a, const Pixels& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// Counts the WM_PAINT messages a control receives.
class PaintCounter {
public:
    explicit PaintCounter(HWND window) : m_window(window) {
        SetWindowSubclass(window, Count, kId, reinterpret_cast<DWORD_PTR>(this));
    }
    ~PaintCounter() { RemoveWindowSubclass(m_window, Count, kId); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    int Paints() const { return m_paints; }

private:
    static constexpr UINT_PTR kId = 0x7043;
    static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR self) {
        if (message == WM_PAINT) {
            ++reinterpret_cast<PaintCounter*>(self)->m_paints;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
    HWND m_window;
    int m_paints = 0;
};

// A calculation with a step of a given length: a percentage and 100 lines,
// then a pause, as the calculation pane does, on the platform's controls.
class Win32SlowCalculation : public testing::Test {
protected:
    Win32SlowCalculation() {
        form.SetFont({u"DejaVu Sans", 12});
        panel->SetBounds({0, 0, 360, 400});
        label->SetBounds({10, 5, 200, 20});
        list->SetBounds({10, 30, 330, 360});
        list->SetItemHeight(14);
        list->SetTabWidth(50);
        form.ShowCentred();
        Settle();
    }

    platform::Form form{u"Probe", {360, 400}};
    platform::Panel* panel = form.Create<platform::Panel>(form, platform::kWhite);
    platform::Label* label =
        form.Create<platform::Label>(*panel, u"0 %", platform::Label::Sizing::Fixed);
    platform::ListBox* list = form.Create<platform::ListBox>(*panel);
};

TEST_F(Win32SlowCalculation, showsTheListAndThePercentageGrowingAtMostOnceAFrame) {
    const struct {
        const char* name;
        int stepMs; // the work between two pauses
        int pauses;
        int linesPerPause; // few: the rows, then the scroll bar's thumb, change
    } rhythms[] = {{"fast", 1, 200, 1}, {"slower than frames", 30, 12, 5}};
    for (const auto& rhythm : rhythms) {
        SCOPED_TRACE(rhythm.name);
        list->Clear();
        Settle();
        const PaintCounter labelPaints(HwndOf(*label));
        const PaintCounter listPaints(HwndOf(*list));
        std::vector<Pixels> labels;
        std::vector<Pixels> lists;
        std::vector<Pixels> listAfterEachPause;
        const auto start = std::chrono::steady_clock::now();
        for (int pause = 1; pause <= rhythm.pauses; ++pause) {
            std::this_thread::sleep_for(std::chrono::milliseconds(rhythm.stepMs));
            for (int i = 1; i <= rhythm.linesPerPause; ++i) {
                const int m = (pause - 1) * rhythm.linesPerPause + i;
                list->Add(platform::ToText(m) + u".Aus\tNummer " + platform::ToText(m));
            }
            label->SetCaption(platform::ToText(pause * 100 / rhythm.pauses) + u" %");
            platform::Application::Instance()->ProcessMessages();
            if (rhythm.stepMs > 17) {
                listAfterEachPause.push_back(CaptureAsShown(HwndOf(*list)));
            }
            if (pause % (rhythm.pauses / 4) == 0) {
                labels.push_back(CaptureAsShown(HwndOf(*label)));
                lists.push_back(CaptureAsShown(HwndOf(*list)));
            }
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Each quarter of the way shows another percentage and another list
        // (its scroll bar, once the first page is full).
        ASSERT_EQ(labels.size(), 4u);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_FALSE(Same(labels[i], labels[i - 1])) << "quarter " << i;
            EXPECT_FALSE(Same(lists[i], lists[i - 1])) << "quarter " << i;
        }
        // The label's text changes at least every other pause, and it is
        // painted (WM_PAINT) when what was held is shown: its paints count
        // the pauses that painted. The list's rows stop changing once the
        // first page is full; its scroll bar is painted without WM_PAINT.
        const int frames = static_cast<int>(ms / 16.7);
        if (rhythm.stepMs > 17) {
            // Every pause comes after more than a frame: every pause paints,
            // the list's thumb included.
            EXPECT_GE(labelPaints.Paints(), rhythm.pauses);
            for (std::size_t i = 1; i < listAfterEachPause.size(); ++i) {
                EXPECT_FALSE(Same(listAfterEachPause[i], listAfterEachPause[i - 1]))
                    << "pause " << i + 1;
            }
        } else {
            // Not one paint a pause, and no more than one a frame.
            EXPECT_LT(labelPaints.Paints(), rhythm.pauses / 2);
            EXPECT_LE(labelPaints.Paints(), frames + 2) << ms << " ms";
            EXPECT_GE(labelPaints.Paints(), 4);
        }
        // The list paints only in the pauses that paint.
        EXPECT_LE(listPaints.Paints(), labelPaints.Paints() + 2);
        EXPECT_GE(listPaints.Paints(), 1);
        Settle();
        EXPECT_TRUE(Same(CaptureAsShown(HwndOf(*list)), Repainted(HwndOf(*list))));
        EXPECT_EQ(list->Count(), rhythm.pauses * rhythm.linesPerPause);
    }
}

// The main window's calculation pane, driven through its button.
class Win32Calculation : public testing::Test {
protected:
    Win32Calculation() {
        urundreim::Idle = true;
        window.ShowCentred();
        Settle();
    }

    // Runs a calculation slowed down by 8 ms every 10 ms (a timer in its
    // pauses); `during` is called there.
    void Calculate(const Text& persons, std::function<void()> during = {}) {
        window.Edit1->SetText(persons);
        window.Edit2->SetText(u"3");
        g_during = during ? &during : nullptr;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
        window.Button1Click(window.Button1);
        KillTimer(nullptr, timer);
        g_during = nullptr;
    }

    HWND List() const { return HwndOf(*window.Liste); }
    HWND Label() const { return HwndOf(*window.Label1); }

    // The list on screen is what a full repaint of it shows.
    void ExpectListShownWhole() {
        Settle();
        const Pixels shown = CaptureAsShown(List());
        EXPECT_TRUE(Same(shown, Repainted(List())));
    }

    TFrundreim window;

private:
    static inline std::function<void()>* g_during = nullptr;
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Sleep(8);
        if (g_during) {
            (*g_during)();
        }
    }
};

TEST_F(Win32Calculation, theListGrowsOnScreenAndEndsAsAFullRepaintShowsIt) {
    std::vector<int> counts;
    std::vector<Pixels> lists;
    std::vector<Pixels> labels;
    auto lastLook = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    Calculate(u"20000", [&] {
        // Looks 40 ms apart, more than two frames.
        if (std::chrono::steady_clock::now() - lastLook < std::chrono::milliseconds(40)) {
            return;
        }
        lastLook = std::chrono::steady_clock::now();
        counts.push_back(window.Liste->Count());
        lists.push_back(CaptureAsShown(List()));
        labels.push_back(CaptureAsShown(Label()));
    });
    ASSERT_GE(counts.size(), 3u) << "no pauses seen";
    int listChanges = 0;
    int labelChanges = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        listChanges += !Same(lists[i], lists[i - 1]);
        labelChanges += !Same(labels[i], labels[i - 1]);
    }
    // The rows of the first page, then the scroll bar's thumb.
    EXPECT_GE(listChanges, 1);
    EXPECT_GE(counts.back() - counts.front(), 1000);
    EXPECT_GE(labelChanges, 2);
    EXPECT_EQ(window.Liste->Count(), 20003);
    EXPECT_EQ(window.Liste->Line(0), u"Optimale Weite 11614");
    EXPECT_EQ(window.Liste->Line(1), u" ");
    EXPECT_EQ(window.Liste->Line(20002), u"20000.Aus\tNummer 19037");
    EXPECT_EQ(window.Label1->Caption(), Text());
    ExpectListShownWhole();
}

TEST_F(Win32Calculation, everyEndShowsTheWholeList) {
    const struct {
        const char16_t* persons;
        int lines;
    } cases[] = {{u"2", 5}, {u"150", 153}, {u"1000", 1003}, {u"100", 103}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        Calculate(c.persons);
        EXPECT_EQ(window.Liste->Count(), c.lines);
        EXPECT_EQ(window.Liste->Line(0).substr(0, 15), u"Optimale Weite ");
        ExpectListShownWhole();
    }
}

TEST_F(Win32Calculation, aStopShowsTheLinesMadeSoFar) {
    bool pressed = false;
    Calculate(u"20000", [&] {
        if (!pressed && window.Liste->Count() > 3000) {
            pressed = true;
            PressMouseOn(HwndOf(*window.Button1));
        }
    });
    ASSERT_TRUE(pressed);
    const int count = window.Liste->Count();
    EXPECT_LT(count, 20001);
    EXPECT_EQ((count - 1) % 100, 0) << count;
    EXPECT_EQ(window.Liste->Line(0).substr(0, 15), u"Reihenfolge des");
    EXPECT_EQ(window.Button1->Caption(), u"Berechnung");
    ExpectListShownWhole();
}

TEST_F(Win32Calculation, anErrorLeavesTheEmptiedListOnScreen) {
    Calculate(u"300");
    Settle();
    window.Edit1->SetText(u"abc");
    EXPECT_THROW(window.Button1Click(window.Button1), platform::UserError);
    EXPECT_EQ(window.Liste->Count(), 0);
    ExpectListShownWhole();
    // Nothing but the list's background is left of the lines below the first
    // row (which may carry the focus rectangle).
    const Pixels shown = CaptureAsShown(List());
    const std::uint32_t background = shown.At(shown.width / 2, shown.height / 2);
    int ink = 0;
    int inkLeft = shown.width, inkTop = shown.height, inkRight = 0, inkBottom = 0;
    for (int y = 16; y < shown.height - 2; ++y) {
        for (int x = 2; x < shown.width - 20; ++x) {
            if (shown.At(x, y) != background) {
                ++ink;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    EXPECT_EQ(ink, 0) << inkLeft << "," << inkTop << " - " << inkRight << "," << inkBottom;
}

} // namespace
