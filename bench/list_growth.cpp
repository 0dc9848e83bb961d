// How the list's cost grows with its length, on whichever backend the
// program is built for: n round lines added one at a time, with the
// percentage on a label and a pause for pending messages every 100 lines,
// as a calculation adds them, for n = 5000, 10000 and 20000 in one run.
// Prints the median of five listings for each n, where the time goes (adding
// lines, the pauses) with the time of one pause, and the growth from 10000 to
// 20000 (linear is 2; at most 2.2 is the goal). Written against the
// platform's interface alone, so that the Qt list and the native Windows
// list box are measured by the same code.

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "window/round_line.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPauseEvery = 100;
constexpr int kRepetitions = 5;
const int kCounts[] = {5000, 10000, 20000};

struct Listing {
    double seconds = 0;
    double adding = 0;  // inside the list's Add and Insert
    double pausing = 0; // inside the pauses, the label's caption included
    int pauses = 0;
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Listing List(platform::ListBox& list, platform::Label& label, int n) {
    auto& app = *platform::Application::Instance();
    Listing listing;
    const auto start = std::chrono::steady_clock::now();
    list.Clear();
    for (int m = 1; m <= n; ++m) {
        const auto adding = std::chrono::steady_clock::now();
        list.Add(RoundLine(m, n - m + 1).Text());
        listing.adding += Since(adding);
        if (m % kPauseEvery == 0) {
            const auto pausing = std::chrono::steady_clock::now();
            label.SetCaption(platform::ToText(100 * m / n) + u" %");
            app.ProcessMessages();
            listing.pausing += Since(pausing);
            ++listing.pauses;
        }
    }
    const auto adding = std::chrono::steady_clock::now();
    list.Insert(0, u"Optimale Weite 2");
    list.Insert(1, u" ");
    listing.adding += Since(adding);
    label.SetCaption(platform::Text());
    const auto pausing = std::chrono::steady_clock::now();
    app.ProcessMessages();
    listing.pausing += Since(pausing);
    ++listing.pauses;
    listing.seconds = Since(start);
    return listing;
}

} // namespace

int main(int, char** argv) {
    platform::Application application(argv[0]);
    application.SetTitle(u"Rundreim-Problem");
    platform::Form form(u"Rundreim-Problem", {349, 640});
    form.SetFont({u"Verdana", 12});
    auto* list = form.Create<platform::ListBox>(form);
    list->SetBounds({0, 30, 349, 610});
    list->SetItemHeight(14);
    list->SetTabWidth(50);
    auto* label = form.Create<platform::Label>(form, u"0 %");
    label->SetBounds({10, 5, 100, 20});
    form.ShowCentred();
    application.ProcessMessages();

    std::vector<double> medians;
    std::printf("%8s %12s %12s %12s %14s\n", "lines", "median (ms)", "adding (ms)", "pauses (ms)",
                "per pause (ms)");
    for (const int n : kCounts) {
        std::vector<Listing> listings;
        for (int i = 0; i < kRepetitions; ++i) {
            listings.push_back(List(*list, *label, n));
        }
        std::sort(listings.begin(), listings.end(),
                  [](const Listing& a, const Listing& b) { return a.seconds < b.seconds; });
        const Listing& median = listings[kRepetitions / 2];
        medians.push_back(median.seconds);
        std::printf("%8d %12.1f %12.1f %12.1f %14.3f\n", n, median.seconds * 1e3,
                    median.adding * 1e3, median.pausing * 1e3,
                    median.pausing * 1e3 / median.pauses);
        if (list->Count() != n + 2) {
            std::printf("the list holds %d lines, not %d\n", list->Count(), n + 2);
            return 1;
        }
    }
    std::printf("growth 5000 -> 10000: %.2fx; 10000 -> 20000: %.2fx (linear: 2)\n",
                medians[1] / medians[0], medians[2] / medians[1]);
    return 0;
}
