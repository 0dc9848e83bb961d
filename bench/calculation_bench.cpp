// The calculation pane from the click to the caption "Berechnung", against
// adding the same lines to the list alone with the same pauses, in one run on
// Qt's offscreen platform.

#include "kernel_choice.h"
#include "platform/application.h"
#include "platform/qt/native.h"
#include "ratio_reporter.h"
#include "window/urundreim.h"

#include <QString>
#include <memory>

namespace {

TFrundreim* g_window = nullptr;

void Calculate(const char* step) {
    g_window->Edit1->SetText(u"20000");
    g_window->Edit2->SetText(platform::native::FromQString(QString::fromLatin1(step)));
    platform::native::NativeOf(g_window->Button1)
        ->click(); // returns when the calculation has ended
}

void BM_Calculation(benchmark::State& state, const char* step) {
    for (auto _ : state) {
        Calculate(step);
    }
    if (g_window->Liste->Count() != 20003) {
        state.SkipWithError("the calculation did not list every round");
    }
}

// The same lines into the same list, with a pause every 100 lines and the
// search's 116 pauses, as the calculation makes them.
void BM_ListAlone(benchmark::State& state, const char* step) {
    Calculate(step);
    const std::vector<platform::Text> lines = g_window->Liste->Lines();
    auto& app = *platform::Application::Instance();
    for (auto _ : state) {
        g_window->Liste->Clear();
        g_window->Liste->Add(lines[2]);
        for (int m = 1; m <= 20000; ++m) {
            g_window->Liste->Add(lines[m + 2]);
            if (m % 100 == 0) {
                app.ProcessMessages();
            }
        }
        for (int pause = 0; pause < 116; ++pause) {
            app.ProcessMessages();
        }
        g_window->Liste->Insert(0, lines[0]);
        g_window->Liste->Insert(1, lines[1]);
    }
}

BENCHMARK_CAPTURE(BM_Calculation, step3, "3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListAlone, step3, "3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Calculation, step2147483647, "2147483647")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListAlone, step2147483647, "2147483647")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    UseKernelsFromEnvironment();
    platform::Application application(argv[0]);
    application.SetTitle(TFrundreim::Title());
    auto window = std::make_unique<TFrundreim>();
    window->ShowCentred();
    g_window = window.get();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nThe whole calculation against the list alone (goal: at most 1.5):\n");
    for (const char* step : {"step3", "step2147483647"}) {
        const double calculation = reporter.Seconds(std::string("BM_Calculation/") + step);
        const double list = reporter.Seconds(std::string("BM_ListAlone/") + step);
        if (calculation > 0 && list > 0) {
            std::printf("n=20000 %-16s calculation %.4f s, list alone %.4f s: %.2f of it\n", step,
                        calculation, list, calculation / list);
        }
    }
    benchmark::Shutdown();
    return 0;
}
