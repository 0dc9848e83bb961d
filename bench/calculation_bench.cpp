// The calculation pane from the click to the caption "Berechnung", against
// adding the same lines to the list alone with the same pauses, in one run on
// Qt's offscreen platform.

#include "kernel_choice.h"
#include "platform/qt/application.h"
#include "ratio_reporter.h"
#include "window/urundreim.h"

#include <QStringList>
#include <memory>

namespace {

TFrundreim* g_window = nullptr;

void Calculate(const char* step) {
    g_window->Edit1->setText(QStringLiteral("20000"));
    g_window->Edit2->setText(QString::fromLatin1(step));
    g_window->Button1->click(); // returns when the calculation has ended
}

void BM_Calculation(benchmark::State& state, const char* step) {
    for (auto _ : state) {
        Calculate(step);
    }
    if (g_window->Liste->count() != 20003) {
        state.SkipWithError("the calculation did not list every round");
    }
}

// The same lines into the same list, with a pause every 100 lines and the
// search's 116 pauses, as the calculation makes them.
void BM_ListAlone(benchmark::State& state, const char* step) {
    Calculate(step);
    const QStringList lines = g_window->Liste->Lines();
    auto& app = *platform::native::Application::Instance();
    for (auto _ : state) {
        g_window->Liste->clear();
        g_window->Liste->addItem(lines[2]);
        for (int m = 1; m <= 20000; ++m) {
            g_window->Liste->addItem(lines[m + 2]);
            if (m % 100 == 0) {
                app.ProcessMessages();
            }
        }
        for (int pause = 0; pause < 116; ++pause) {
            app.ProcessMessages();
        }
        g_window->Liste->insertItem(0, lines[0]);
        g_window->Liste->insertItem(1, lines[1]);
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
    platform::native::Application application(argc, argv);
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
