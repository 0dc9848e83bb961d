// What the Linux edit field costs as its text grows: a paint of the field
// with the caret at the end and in the middle, a double-click on a word, for
// left-to-right, right-to-left and mixed text of 4096 characters (Qt's own
// field) to 1,000,000 (the part around the caret). Ends with each cost at
// 1,000,000 characters against the same at 4097, measured in this run: the
// goal is about 1, a cost that does not grow with the text.

#include "platform/qt/edit.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QString>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Edit = platform::native::EditWidget;

struct Script {
    const char* name;
    const char* phrase;
};
const Script kScripts[] = {
    {"latin", "abcd efgh "}, {"hebrew", "שלום עולם "}, {"mixed", "abc שלום "}};
const std::int64_t kLengths[] = {Edit::kLongText, Edit::kLongText + 1, 100000, 1000000};

QWidget* g_window = nullptr;

std::unique_ptr<Edit> FieldWith(const char* phrase, std::int64_t length) {
    QString text;
    while (text.size() < length) {
        text += QString::fromUtf8(phrase);
    }
    text.truncate(length);
    auto edit = std::make_unique<Edit>(text, g_window);
    edit->setGeometry(10, 10, 60, 22); // as the window has it
    edit->show();
    edit->setFocus();
    return edit;
}

void BM_Paint(benchmark::State& state, const char* phrase, bool middle) {
    const auto edit = FieldWith(phrase, state.range(0));
    edit->setCursorPosition(middle ? int(state.range(0) / 2) : int(state.range(0)));
    QImage image(edit->size(), QImage::Format_RGB32);
    edit->render(&image);
    for (auto _ : state) {
        edit->render(&image); // the field's own paint, into an image
    }
}

void BM_DoubleClick(benchmark::State& state, const char* phrase) {
    const auto edit = FieldWith(phrase, state.range(0));
    edit->repaint();
    const QPointF at(30, 11);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, edit->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, edit->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, edit->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(edit.get(), &press);
        QApplication::sendEvent(edit.get(), &twice);
        QApplication::sendEvent(edit.get(), &release);
        benchmark::DoNotOptimize(edit->selectionLength());
    }
}

std::string Name(const char* what, const char* script, std::int64_t length) {
    return std::string(what) + "/" + script + "/" + std::to_string(length);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    QWidget window;
    window.resize(200, 60);
    window.show();
    g_window = &window;

    const char* kinds[] = {"PaintAtEnd", "PaintInMiddle", "DoubleClick"};
    for (const Script& script : kScripts) {
        for (const std::int64_t length : kLengths) {
            benchmark::RegisterBenchmark(Name(kinds[0], script.name, length).c_str(), BM_Paint,
                                         script.phrase, false)
                ->Arg(length)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name(kinds[1], script.name, length).c_str(), BM_Paint,
                                         script.phrase, true)
                ->Arg(length)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(Name(kinds[2], script.name, length).c_str(),
                                         BM_DoubleClick, script.phrase)
                ->Arg(length)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RatioReporter reporter(RatioReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nEach cost at 1000000 characters against 4097 (this run; goal about 1):\n");
    for (const Script& script : kScripts) {
        for (const char* kind : kinds) {
            const double big = reporter.Seconds(Name(kind, script.name, 1000000) + "/1000000");
            const double small = reporter.Seconds(Name(kind, script.name, 4097) + "/4097");
            if (big > 0 && small > 0) {
                std::printf("%-14s %-8s %10.1f us against %10.1f us  ratio %6.2f\n", kind,
                            script.name, big * 1e6, small * 1e6, big / small);
            }
        }
    }
    benchmark::Shutdown();
}
