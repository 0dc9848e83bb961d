// How the list's cost grows with its length, on whichever backend the
// program is built for: n round lines added one at a time, with a pause for
// pending messages every 100 lines, as a calculation adds them, for n = 5000,
// 10000 and 20000 in one run. Prints the median of five listings for each n
// and the growth from 10000 to 20000 (linear is 2; at most 2.2 is the goal).
// Written against the platform's interface alone, so that the Qt list and
// the native Windows list box are measured by the same code.

#include "platform/application.h"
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

double ListingSeconds(platform::ListBox& list, int n) {
    auto& app = *platform::Application::Instance();
    const auto start = std::chrono::steady_clock::now();
    list.Clear();
    for (int m = 1; m <= n; ++m) {
        list.Add(RoundLine(m, n - m + 1).Text());
        if (m % kPauseEvery == 0) {
            app.ProcessMessages();
        }
    }
    list.Insert(0, u"Optimale Weite 2");
    list.Insert(1, u" ");
    app.ProcessMessages();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int, char** argv) {
    platform::Application application(argv[0]);
    application.SetTitle(u"Rundreim-Problem");
    platform::Form form(u"Rundreim-Problem", {349, 640});
    form.SetFont({u"Verdana", 12});
    auto* list = form.Create<platform::ListBox>(form);
    list->SetBounds(form.ClientRect());
    list->SetItemHeight(14);
    list->SetTabWidth(50);
    form.ShowCentred();
    application.ProcessMessages();

    std::vector<double> medians;
    std::printf("%8s %12s\n", "lines", "median (ms)");
    for (const int n : kCounts) {
        std::vector<double> seconds;
        for (int i = 0; i < kRepetitions; ++i) {
            seconds.push_back(ListingSeconds(*list, n));
        }
        std::sort(seconds.begin(), seconds.end());
        medians.push_back(seconds[kRepetitions / 2]);
        std::printf("%8d %12.1f\n", n, medians.back() * 1e3);
        if (list->Count() != n + 2) {
            std::printf("the list holds %d lines, not %d\n", list->Count(), n + 2);
            return 1;
        }
    }
    std::printf("growth 5000 -> 10000: %.2fx; 10000 -> 20000: %.2fx (linear: 2)\n",
                medians[1] / medians[0], medians[2] / medians[1]);
    return 0;
}
