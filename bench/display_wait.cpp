// What a user waits for on a real X display, for two or more builds of the
// program side by side in one run (run it under tests/e2e/run_under_xvfb.sh):
//   display_wait EMPTY_WINDOW PROGRAM_A PROGRAM_B ...
// A program whose name ends in ".exe" runs under wine (the Windows build).
// 1. Start-up: from the start of the process to its window's first paint,
//    each program against an empty Qt window of the same size.
// 2. The wait from the release of the mouse button on "Berechnung" (the
//    click happens at the release; the press goes out before the clock
//    starts, and the release right after it starts, through XTEST from this
//    process) to the finished list on screen (the "Optimale Weite" line on
//    top), for n = 42, 1000, 5000 and 20000 at step 3. The programs run at
//    once, one above the other, and take turns. Medians of the repetitions
//    (RUNDREIM_BENCH_REPETITIONS, 5 unless set), with each program's wait at
//    20000 against its wait at 42, and the last program against the first.
//    With more than one repetition a first round learns each result and is
//    not counted.

#include "fake_button.h"
#include "x_tools.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr qint64 kPatienceMs = 600000;  // the Windows build of old took minutes
constexpr qint64 kSteadyMs = 300;       // a result row that no longer changes
const QRect kFirstRow(14, 81, 320, 14); // client coordinates of the list's top row
constexpr int kPrefixWidth = 80;        // "Optimale We" in the list's font
const QRect kButton1(185, 17, 96, 25);  // "Berechnung" / "Stopp"
const QPoint kEdit1(1 + 112 + 30, 1 + 16 + 11);
const QPoint kEdit2(1 + 112 + 30, 1 + 48 + 11);

QImage Grab(const QRect& area) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A row of the list without its edge, where a focus frame may come and go.
QImage RowText(const QRect& row) {
    return Grab(row.adjusted(2, 2, -2, -2));
}

// Polls every 0.2 ms until the condition holds; milliseconds since clock
// started, or -1. A wait of a millisecond or two is measured to a tenth of it.
template <typename Done> double WaitFor(const QElapsedTimer& clock, Done done) {
    while (clock.elapsed() < kPatienceMs) {
        if (done()) {
            return clock.nsecsElapsed() * 1e-6;
        }
        QThread::usleep(200);
    }
    return -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

QPoint ScreenCentre() {
    return QGuiApplication::primaryScreen()->geometry().center();
}

int Repetitions() {
    const int wanted = qEnvironmentVariableIntValue("RUNDREIM_BENCH_REPETITIONS");
    return wanted > 0 ? wanted : 5;
}

bool UnderWine(const QString& program) {
    return program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

// Starts a program, a Windows one under wine.
void Start(QProcess& process, const QString& program) {
    if (UnderWine(program)) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("wine"), {program});
    } else {
        process.start(program, {});
    }
}

QStringList WindowsNamed() {
    return Xdotool({"search", "--onlyvisible", "--name", "^Rundreim-Problem$"})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Closes a program as a user would, through its window's close button, so
// that wine ends its program too; kills it if that does not end it.
void Close(QProcess& process, const QString& window) {
    if (!window.isEmpty()) {
        RunTool(QStringLiteral("wmctrl"), {"-i", "-c", window});
    }
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
    }
}

// The window a program just started shows: the one of its title that was
// not there before (wine's window belongs to another process than wine).
QString WaitForNewWindow(const QStringList& before) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        for (const QString& window : WindowsNamed()) {
            if (!before.contains(window)) {
                return window;
            }
        }
        QThread::msleep(20);
    }
    return QString();
}

// Start to first paint: the screen's centre, where the window is centred,
// turns from the bare desktop to what the window paints.
double StartUp(const QString& program) {
    const QRect centre(ScreenCentre(), QSize(1, 1));
    const QImage bare = Grab(centre);
    const QStringList before = WindowsNamed();
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    Start(process, program);
    const double ms = WaitFor(clock, [&] { return Grab(centre) != bare; });
    Close(process, WaitForNewWindow(before));
    QElapsedTimer gone;
    gone.start();
    WaitFor(gone, [&] { return Grab(centre) == bare; });
    return ms;
}

class Program {
public:
    Program(const QString& path, FakeButton& button) : m_path(path), m_button(button) {
        const QStringList before = WindowsNamed();
        Start(m_process, path);
        m_process.waitForStarted();
        m_window = WaitForNewWindow(before);
        if (m_window.isEmpty()) {
            return;
        }
        Activate();
        const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", m_window});
        m_origin =
            QPoint(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"));
    }
    ~Program() { Close(m_process, m_window); }
    bool Ready() const { return !m_window.isEmpty(); }
    const QString& Path() const { return m_path; }

    // Milliseconds from the release of the button to the finished list on
    // screen, or -1. Finished: the top row shows what it showed at the end
    // of the first calculation of these persons, the "Optimale Weite" line.
    double Wait(int persons, const QString& step) {
        const QRect row = Screen(kFirstRow);
        Prime();
        Press(persons, step);
        const QImage before = RowText(row);
        m_button.Press();
        QElapsedTimer clock;
        clock.start();
        m_button.Release();
        auto known = m_results.find(persons);
        if (known == m_results.end()) {
            // The first time: the result is the first top row other than the
            // one before that begins as every result does, with "Optimale
            // We" (the primed list's top row shows how that looks), once it
            // has stayed as it is for a while: under wine the screen can show
            // a row half drawn for a moment.
            const QRect prefix(0, 0, kPrefixWidth, row.height() - 4);
            const double ms = WaitFor(clock, [&] {
                const QImage top = RowText(row);
                return top != before && top.copy(prefix) == m_primed.copy(prefix);
            });
            QImage result = RowText(row);
            QElapsedTimer steady;
            steady.start();
            while (steady.elapsed() < kSteadyMs) {
                QThread::usleep(200);
                const QImage top = RowText(row);
                if (top != result) {
                    result = top;
                    steady.restart();
                }
            }
            m_results.emplace(persons, result);
            return ms;
        }
        const QImage& result = known->second;
        return WaitFor(clock, [&] { return RowText(row) == result; });
    }

private:
    QRect Screen(const QRect& client) const { return client.translated(m_origin); }
    // A calculation of 2 persons first, whose result differs from any other
    // count's: the list's top row changes with every measured calculation,
    // even between counts whose results read alike ("Optimale Weite -").
    void Prime() {
        const QRect row = Screen(kFirstRow);
        Press(2, QStringLiteral("3"));
        Xdotool({"click", "1"});
        QElapsedTimer clock;
        clock.start();
        if (m_primed.isNull()) {
            QThread::msleep(1000);
            m_primed = RowText(row);
        }
        WaitFor(clock, [&] { return RowText(row) == m_primed; });
    }
    // Types the inputs and rests the pointer on the button; the top row as it is.
    QImage Press(int persons, const QString& step) {
        Activate();
        Fill(kEdit1, QString::number(persons));
        Fill(kEdit2, step);
        const QPoint button = Screen(kButton1).center();
        Xdotool({"mousemove", "--sync", QString::number(button.x()), QString::number(button.y())});
        return Grab(Screen(kFirstRow));
    }
    void Activate() {
        Xdotool({"windowactivate", "--sync", m_window});
        Xdotool({"windowraise", m_window});
    }
    void Fill(QPoint field, const QString& text) {
        const QPoint at = m_origin + field;
        Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        Xdotool({"click", "1"});
        Xdotool({"key", "--clearmodifiers", "End", "shift+Home"}); // the whole text selected
        Xdotool({"type", "--delay", "5", "--", text});
    }

    QString m_path;
    FakeButton& m_button;
    QProcess m_process;
    QString m_window;
    QPoint m_origin;
    std::map<int, QImage> m_results;
    QImage m_primed;
};

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: display_wait EMPTY_WINDOW PROGRAM...\n");
        return 2;
    }
    const int repetitions = Repetitions();

    std::printf("Start to first paint, ms (median of %d, taking turns):\n", repetitions);
    std::map<QString, std::vector<double>> startUps;
    for (int r = 0; r < repetitions; ++r) {
        for (const QString& program : arguments) {
            startUps[program].push_back(StartUp(program));
            std::fprintf(stderr, "start-up %s: %.1f ms\n", qPrintable(program),
                         startUps[program].back());
        }
    }
    const double empty = Median(startUps[arguments[0]]);
    for (const QString& program : arguments) {
        const double ms = Median(startUps[program]);
        std::printf("  %8.1f ms  %.2fx the empty window  %s\n", ms, ms / empty,
                    qPrintable(program));
    }

    FakeButton button;
    if (!button.Ready()) {
        std::fprintf(stderr, "the display has no XTEST extension\n");
        return 1;
    }
    std::vector<std::unique_ptr<Program>> programs;
    for (const QString& path : arguments.mid(1)) {
        programs.push_back(std::make_unique<Program>(path, button));
        if (!programs.back()->Ready()) {
            std::fprintf(stderr, "no window of %s\n", qPrintable(path));
            return 1;
        }
    }
    const int counts[] = {42, 1000, 5000, 20000};
    const QString step = QStringLiteral("3");
    if (repetitions > 1) {
        for (auto& program : programs) { // first use, and the result of each count
            for (const int n : counts) {
                std::fprintf(stderr, "first n=%d %s: %.1f ms\n", n, qPrintable(program->Path()),
                             program->Wait(n, step));
            }
        }
    }
    std::map<int, std::vector<std::vector<double>>> waits;
    for (int r = 0; r < repetitions; ++r) {
        for (const int n : counts) { // each run starts from another list than its own
            auto& row = waits[n];
            row.resize(programs.size());
            for (std::size_t p = 0; p < programs.size(); ++p) {
                row[p].push_back(programs[p]->Wait(n, step));
                std::fprintf(stderr, "n=%d program %zu: %.1f ms\n", n, p + 1, row[p].back());
            }
        }
    }
    std::printf("\nRelease of the button on \"Berechnung\" to the finished list on screen, "
                "step 3, ms (median of %d):\n",
                repetitions);
    std::printf("%-7s", "n");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf(" %12s", ("program " + std::to_string(p + 1)).c_str());
    }
    std::printf("   last/first\n");
    for (const int n : counts) {
        const auto& row = waits[n];
        std::printf("%-7d", n);
        for (const auto& values : row) {
            std::printf(" %12.1f", Median(values));
        }
        std::printf("   %.2f\n", Median(row.back()) / Median(row.front()));
    }
    std::printf("%-7s", "20000/42");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf(" %11.2fx", Median(waits[20000][p]) / Median(waits[42][p]));
    }
    std::printf("\n(the release goes out from this process as the clock starts; the screen is "
                "read every 0.2 ms)\n");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("program %zu: %s\n", p + 1, qPrintable(programs[p]->Path()));
    }
    return 0;
}
