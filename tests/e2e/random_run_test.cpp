// A minute of random use of the real program, built with the sanitizers, on a
// virtual X display: presses with every button and double-clicks all over the
// window, double- and triple-clicks, typing (right-to-left scripts too) and
// pastes (long texts too, and nothing to paste) into the four fields and the
// log, storms of start and stop clicks on long calculations, drags from a
// list row held still above or below the list, typing into the list, and
// close requests while calculations run. The run passes when no sanitizer
// speaks, every error box says exactly what the field held, the window
// answers a ping within 5 s throughout (longer only while a calculation may
// run), and every close ends the program with exit code 0.
//
// The same run drives the Windows program under wine when
// RUNDREIM_WINDOWS_PROGRAM names it; there a crash is what wine reports.
//
// The choices come from a seeded generator; the seed is printed, and
// RUNDREIM_RANDOM_SEED replays it (RUNDREIM_RANDOM_SECONDS sets the length).

#include "pinger.h"
#include "x_tools.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <poll.h>
#include <random>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
// The Windows program, run under wine instead of the Linux one.
const QString kWindowsProgram = qEnvironmentVariable("RUNDREIM_WINDOWS_PROGRAM");
bool UnderWine() {
    return !kWindowsProgram.isEmpty();
}
const QString kTitle = QStringLiteral("Rundreim-Problem");
constexpr unsigned kDefaultSeed = 20261215;
constexpr int kDefaultSeconds = 60;
constexpr int kAnswerMs = 5000;
// How long a window may take to answer while a calculation that was started
// may still run: a step in the millions keeps it busy between its pauses.
constexpr int kCalculationAnswerMs = 120000;

// Where things are in the window's client area.
constexpr QSize kClient(1103, 722);
constexpr QPoint kEdit1(143, 28);
constexpr QPoint kEdit2(143, 60);
constexpr QPoint kButton1(233, 29);
constexpr QPoint kButton2(1 + 350 + 1 + 184 + 64, 29);
constexpr QPoint kSpinEdit1(484, 28);
constexpr QPoint kSpinEdit2(484, 60);
constexpr QPoint kFields[] = {kEdit1, kEdit2, kSpinEdit1, kSpinEdit2};
constexpr QPoint kMemo(1 + 350 + 616 + 60, 81 + 300);
// The list: its columns and its rows of 14 pixels.
constexpr int kListLeft = 1;
constexpr int kListRight = 340;
constexpr int kListTop = 81;
constexpr int kListBottom = 721;

// What a sanitizer writes when it finds something, or wine when the program
// crashes.
bool SanitizerSpoke(const QByteArray& output) {
    return output.contains("ERROR: AddressSanitizer") || output.contains("runtime error:") ||
           output.contains("LeakSanitizer") ||
           output.contains("ERROR: UndefinedBehaviorSanitizer") ||
           output.contains("Unhandled exception") || output.contains("Unhandled page fault");
}

// The message of an error box as copied from it: Windows' boxes copy caption,
// text and buttons between dashed lines.
class RandomRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pinger.Connected()) << "no X display";
        const QByteArray seed = qgetenv("RUNDREIM_RANDOM_SEED");
        m_seed = seed.isEmpty() ? kDefaultSeed : seed.toUInt();
        const QByteArray seconds = qgetenv("RUNDREIM_RANDOM_SECONDS");
        m_seconds = seconds.isEmpty() ? kDefaultSeconds : seconds.toInt();
        m_random.seed(m_seed);
        std::cout << "Random run with seed " << m_seed << " for " << m_seconds
                  << " s; RUNDREIM_RANDOM_SEED=" << m_seed << " replays it." << std::endl;
    }
    void TearDown() override {
        if (HasFailure() && m_program.state() != QProcess::NotRunning) {
            std::cout << "The program's windows at the end:\n"
                      << DescribeWindows().toStdString() << std::flush;
        }
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        if (HasFailure() || qEnvironmentVariableIsSet("RUNDREIM_RANDOM_VERBOSE")) {
            std::cout << "Actions:\n" << m_log.join(QLatin1Char('\n')).toStdString() << std::endl;
        }
        if (HasFailure()) {
            std::cout << "Failed with seed " << m_seed << " at action " << m_actions
                      << "; the program's output:\n"
                      << m_output.toStdString() << std::endl;
        }
    }

    int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    template <typename T, std::size_t N> const T& Pick(const T (&items)[N]) {
        return items[Uniform(0, static_cast<int>(N) - 1)];
    }
    QString PickText(std::initializer_list<const char*> texts) {
        return QString::fromUtf8(*(texts.begin() + Uniform(0, static_cast<int>(texts.size()) - 1)));
    }

    void Start() {
        m_program.setProcessChannelMode(QProcess::SeparateChannels);
        if (UnderWine()) {
            m_program.start(QStringLiteral("wine"), {kWindowsProgram});
        } else {
            m_program.start(kProgram, {});
        }
        ASSERT_TRUE(m_program.waitForStarted());
        m_closeRequested = false;
        m_calculationMayRun = false;
        const QDeadlineTimer deadline(UnderWine() ? 60000 : 20000);
        while (m_window.isEmpty() && !deadline.hasExpired()) {
            // Only now no other window of the program can carry the title.
            m_window =
                RunTool(QStringLiteral("xdotool"),
                        {"search", "--all", "--onlyvisible", "--pid",
                         QString::number(m_program.processId()), "--name", "^" + kTitle + "$"},
                        2000)
                    .split(QLatin1Char('\n'))
                    .value(0);
            QTest::qWait(100);
        }
        ASSERT_FALSE(m_window.isEmpty()) << "the window did not appear";
        Xdotool({"windowactivate", "--sync", m_window});
        const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", m_window});
        m_origin =
            QPoint(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"));
        ASSERT_EQ(QSize(Field(info, "Width"), Field(info, "Height")), kClient);
        ++m_sessions;
        // How long the idle window takes to answer: the run's baseline.
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer ping;
            ping.start();
            ASSERT_TRUE(Answers(kAnswerMs)) << "the new window does not answer";
            m_baselineMs = std::max(m_baselineMs, ping.elapsed());
        }
    }

    // The program has ended: it must have been asked to, and ended cleanly.
    void Ended() {
        m_output += m_program.readAllStandardError();
        EXPECT_TRUE(m_closeRequested) << "the program ended without a close request";
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_program.exitCode(), 0);
        EXPECT_FALSE(SanitizerSpoke(m_output));
        m_window.clear();
    }

    void MoveTo(QPoint at) {
        const QPoint screen = m_origin + at;
        Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
    }
    void Click(QPoint at, int button = 1, int repeat = 1) {
        MoveTo(at);
        Xdotool({"click", "--repeat", QString::number(repeat), "--delay", "60",
                 QString::number(button)});
    }
    void Keys(const QStringList& keys) { Xdotool(QStringList{"key", "--clearmodifiers"} + keys); }
    void Type(const QString& text) {
        if (!text.isEmpty()) {
            Xdotool({"type", "--delay", "8", "--", text});
        }
    }
    // A context menu that a press with the right button left open would take
    // the next click (where it covers the field, the click lands on it).
    void CloseMenu() { Keys({"Escape"}); }
    // Serves the clipboard until the program has taken a paste: wine asks
    // for the text once the key reaches the program and gives up after half
    // a second, and a copy made before then (the next check's marker) would
    // be pasted instead. Pings answered in turn reach the program past its
    // next message pumps, so past the key and the character it makes.
    void PasteTaken() {
        Settle(300);
        for (int i = 0; i < 3 && m_program.state() != QProcess::NotRunning; ++i) {
            Answers(2000);
        }
        Settle(100);
    }
    // Lets this process serve the clipboard and the program catch up.
    static void Settle(int ms) { QTest::qWait(ms); }

    QString RandomText() {
        static const QString kPieces[] = {"0",     "1", "2",   "3", "7",      "9",     "42", "100",
                                          "20000", " ", "+",   "-", "$",      "x",     "X",  "0x",
                                          "a",     "F", "g",   ".", ",",      "ä",     "ß",  "€",
                                          "Ω",     "'", "<b>", "&", "999999", "21474", "\t"};
        QString text;
        for (int i = Uniform(0, 8); i > 0; --i) {
            text += Pick(kPieces);
        }
        return text;
    }
    QString RandomPaste() {
        switch (Uniform(0, 8)) {
        case 0:
            return QString(Uniform(30000, 40000), QLatin1Char('7'));
        case 1:
            return QStringLiteral("<b>markup</b>");
        case 2:
            return QStringLiteral("<i>%1</i>&amp;<br>").arg(Uniform(0, 99));
        case 3:
            return QStringLiteral("Zwölf Äpfel – 😀 ≠ ∞ %1").arg(Uniform(0, 99));
        case 4:
            return PickText({"$7FFFFFFF", "-2147483648", "2147483648", "0x", "  42", "42 ", "+-1",
                             "$80000000", "0X7fffffff"});
        case 5:
            return QString(Uniform(1, 3000), QChar(0x00e4)) + QStringLiteral("x");
        case 6:
            return QString::number(Uniform(-50, 25000));
        case 7:
            return LongText();
        default:
            return RandomText();
        }
    }
    // Right-to-left and mixed texts, typed or pasted.
    QString RightToLeftText() {
        return PickText({"שלום", "abc שלום 42", "مرحبا", "مرحبا بالعالم 7", "עברית ועוד",
                         "1 שלום 2", "العربية abc"});
    }
    QString LongText() {
        const QString piece =
            Chance(0.5) ? RightToLeftText() + QLatin1Char(' ') : QStringLiteral("abc שלום مرحبا ");
        QString text;
        const int length = Uniform(10000, 50000);
        while (text.size() < length) {
            text += piece;
        }
        return text;
    }
    QString HugeStep() {
        return PickText({"2147483647", "21474837", "999999999", "$7FFFFFFF", "1000000", "123456789",
                         "0x40000000"});
    }

    void Fill(QPoint field, const QString& text) {
        Click(field);
        Keys({"ctrl+a"});
        Type(text);
    }
    QString StartLongCalculation() {
        const QString step = HugeStep();
        Fill(kEdit1, QStringLiteral("20000"));
        Fill(kEdit2, step);
        Click(kButton1);
        m_calculationMayRun = true;
        return step;
    }
    QPoint ListRow() {
        return {Uniform(kListLeft + 5, kListRight), kListTop + 7 + 14 * Uniform(0, 44)};
    }
    void RequestClose(bool byKey) {
        if (byKey) {
            RunTool(QStringLiteral("xdotool"), {"windowactivate", "--sync", m_window}, 3000);
            Keys({"alt+F4"});
        } else {
            RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
        }
        m_closeRequested = true;
    }

    // One random thing a person might do; says what it was, and counts it by
    // its kind.
    QString Act() {
        const int choice = Uniform(0, 129);
        QString what;
        const auto kind = [&](const char* name) { ++m_counts[name]; };
        if (choice < 25) {
            const QPoint at(Uniform(0, kClient.width() - 1), Uniform(0, kClient.height() - 1));
            const int button = Uniform(1, 3);
            Click(at, button);
            kind("press");
            what = QStringLiteral("press %1 at %2,%3").arg(button).arg(at.x()).arg(at.y());
        } else if (choice < 35) {
            const QPoint at(Uniform(0, kClient.width() - 1), Uniform(0, kClient.height() - 1));
            Click(at, 1, 2);
            kind("double-click anywhere");
            what = QStringLiteral("double-click at %1,%2").arg(at.x()).arg(at.y());
        } else if (choice < 50) {
            const int field = Uniform(0, 3);
            Click(kFields[field]);
            const bool all = Chance(0.5);
            if (all) {
                Keys({"ctrl+a"});
            }
            const QString text = RandomText();
            Type(text);
            kind("type into a field");
            what = QStringLiteral("type into field %1%2: %3")
                       .arg(field)
                       .arg(all ? QStringLiteral(" over all") : QString())
                       .arg(text);
        } else if (choice < 65) {
            const QString text = RandomPaste();
            QGuiApplication::clipboard()->setText(text);
            const int field = Uniform(0, 3);
            CloseMenu();
            Click(kFields[field]);
            const bool all = Chance(0.6);
            if (all) {
                Keys({"ctrl+a"});
            }
            Keys({"ctrl+v"});
            PasteTaken();
            kind(text.size() >= 10000 ? "paste a long text into a field" : "paste into a field");
            what = QStringLiteral("paste into field %1%2: %3 (%4 characters)")
                       .arg(field)
                       .arg(all ? QStringLiteral(" over all") : QString())
                       .arg(text.left(40))
                       .arg(text.size());
            // The edit fields take any text whole.
            static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f]"));
            // (Once a close has been asked for, the window may go any moment.)
            if (all && field < 2 && !text.contains(control) && !m_closeRequested) {
                // A calculation that may run answers the copy at its next pause.
                const int patience =
                    m_calculationMayRun && !text.isEmpty() ? kCalculationAnswerMs / 2 : 3000;
                QString held = CopyAllFrom(kFields[field], patience);
                if (held != text && !Finished(0)) {
                    // Wine gives up on a clipboard owner that takes more than
                    // half a second to answer (this process, on a busy
                    // machine), and pastes nothing: the paste is made once
                    // more, and must then take the whole text.
                    QGuiApplication::clipboard()->setText(text);
                    Settle(200);
                    Click(kFields[field]);
                    Keys({"ctrl+a", "ctrl+v"});
                    PasteTaken();
                    what += QStringLiteral(" (pasted again: the first paste left %1 characters)")
                                .arg(held.size());
                    held = CopyAllFrom(kFields[field], patience);
                }
                EXPECT_TRUE(held == text || Finished(0))
                    << "after " << what.toStdString() << " the field holds "
                    << held.left(40).toStdString() << " (" << held.size() << " characters)";
            }
        } else if (choice < 80) {
            const QString step = StartLongCalculation();
            const int clicks = Uniform(0, 6);
            for (int i = clicks; i > 0; --i) {
                Settle(Uniform(0, 400));
                Click(kButton1);
            }
            kind("calculation");
            what = QStringLiteral("calculation 20000/%1 and %2 more clicks").arg(step).arg(clicks);
        } else if (choice < 85) {
            Click(kButton1);
            m_calculationMayRun = true;
            kind("click Berechnung/Stopp");
            what = QStringLiteral("click Berechnung/Stopp");
        } else if (choice < 90) {
            Click(kButton2);
            kind("click Zurücksetzen");
            what = QStringLiteral("click Zurücksetzen");
        } else if (choice < 95) {
            const QString key =
                PickText({"Tab", "shift+Tab", "Return", "space", "Escape", "Up", "Down"});
            Keys({key});
            kind("key");
            what = QStringLiteral("key ") + key;
        } else if (choice < 100) {
            const QString step = StartLongCalculation();
            Settle(Uniform(50, 800));
            const bool byKey = Chance(0.5);
            RequestClose(byKey);
            kind("calculation, then close");
            what = QStringLiteral("calculation 20000/%1, then close by %2")
                       .arg(step)
                       .arg(byKey ? QStringLiteral("Alt+F4") : QStringLiteral("the manager"));
        } else if (choice < 106) {
            // Double- and triple-clicks select a word or all, whatever the
            // field holds; a typed letter then replaces the selection.
            const int field = Uniform(0, 3);
            const int clicks = Uniform(2, 3);
            Click(kFields[field], 1, clicks);
            const bool typed = Chance(0.5);
            if (typed) {
                Type(QStringLiteral("Z"));
            }
            kind(clicks == 2 ? "double-click into a field" : "triple-click into a field");
            what = QStringLiteral("%1 clicks into field %2%3")
                       .arg(clicks)
                       .arg(field)
                       .arg(typed ? QStringLiteral(", then Z") : QString());
        } else if (choice < 112) {
            // The other ways to paste, into the log or a field, sometimes
            // with nothing on the clipboard or in the X selection.
            const bool nothing = Chance(0.4);
            const QString text = nothing ? QString() : RandomPaste();
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (nothing) {
                clipboard->clear(QClipboard::Clipboard);
                clipboard->clear(QClipboard::Selection);
            } else {
                clipboard->setText(text, QClipboard::Clipboard);
                clipboard->setText(text, QClipboard::Selection);
            }
            const bool intoLog = Chance(0.5);
            const QPoint at = intoLog ? kMemo : kFields[Uniform(0, 3)];
            const QString way = PickText({"shift+Insert", "ctrl+shift+Insert", "middle button"});
            if (way == QLatin1String("middle button")) {
                Click(at, 2);
            } else {
                Click(at);
                Keys({way});
            }
            PasteTaken();
            kind(nothing ? "paste nothing" : "paste by another way");
            what = QStringLiteral("%1 into %2: %3 (%4 characters)")
                       .arg(way, intoLog ? QStringLiteral("the log") : QStringLiteral("a field"),
                            text.left(40))
                       .arg(text.size());
        } else if (choice < 118) {
            const int field = Uniform(0, 3);
            Click(kFields[field]);
            if (Chance(0.5)) {
                Keys({"ctrl+a"});
            }
            const QString text = RightToLeftText();
            Type(text);
            Keys({PickText({"End", "Home", "Left", "shift+Home", "ctrl+Left"})});
            kind("type right-to-left text into a field");
            what = QStringLiteral("type into field %1: %2").arg(field).arg(text);
        } else if (choice < 124) {
            // A drag from a row, held still above or below the list.
            const QPoint row = ListRow();
            const bool below = Chance(0.5);
            const QPoint outside(Uniform(kListLeft, kListRight),
                                 below ? kListBottom + Uniform(5, 150) : Uniform(2, kListTop - 5));
            const int holdMs = Uniform(300, 2500);
            MoveTo(row);
            Xdotool({"mousedown", "1"});
            MoveTo(outside);
            Settle(holdMs);
            Xdotool({"mouseup", "1"});
            kind(below ? "drag held below the list" : "drag held above the list");
            what = QStringLiteral("drag from %1,%2 held at %3,%4 for %5 ms")
                       .arg(row.x())
                       .arg(row.y())
                       .arg(outside.x())
                       .arg(outside.y())
                       .arg(holdMs);
        } else {
            // Type-ahead: the list has the focus and takes the letters.
            Click(ListRow());
            const QString text = PickText({"5", "O", "1", "N", "Opt", "2 ", "x", "9"});
            Type(text);
            kind("type into the list");
            what = QStringLiteral("type into the list: ") + text;
        }
        // Whatever the fields now hold gets calculated now and then.
        if (((choice >= 35 && choice < 65) || (choice >= 100 && choice < 118)) && Chance(0.4)) {
            Click(kButton1);
            m_calculationMayRun = true;
            what += QStringLiteral(", then Berechnung");
        }
        Settle(Uniform(0, 200));
        return what;
    }

    // What the field holds, by selecting all of it and copying. An empty
    // field copies nothing, which leaves this process's marker in place.
    // A copy that came to nothing is made again every few seconds: wine's
    // copy fails while its clipboard is still taking in the marker.
    QString CopyAllFrom(QPoint field, int patienceMs = 3000) {
        const QString marker = QStringLiteral("\x01nothing copied");
        QGuiApplication::clipboard()->setText(marker);
        CloseMenu();
        Click(field);
        QString text = marker;
        const QDeadlineTimer deadline(patienceMs);
        while (text == marker && !deadline.hasExpired()) {
            Keys({"ctrl+a", "ctrl+c"});
            const QDeadlineTimer again(5000);
            while (text == marker && !deadline.hasExpired() && !again.hasExpired()) {
                Settle(100);
                text = QGuiApplication::clipboard()->text();
            }
        }
        return text == marker ? QString() : text;
    }

    // Each visible window of the program: its name, type, size and whether
    // the window manager manages it.
    QString DescribeWindows() {
        QString described;
        const QStringList windows =
            RunTool(QStringLiteral("xdotool"),
                    {"search", "--onlyvisible", "--pid", QString::number(m_program.processId())},
                    5000)
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& window : windows) {
            QStringList facts{
                window,
                QLatin1Char('\'') +
                    RunTool(QStringLiteral("xdotool"), {"getwindowname", window}, 5000).trimmed() +
                    QLatin1Char('\'')};
            facts << RunTool(QStringLiteral("xprop"), {"-id", window, "_NET_WM_WINDOW_TYPE"})
                         .trimmed();
            for (const QString& line :
                 RunTool(QStringLiteral("xwininfo"), {"-id", window}).split(QLatin1Char('\n'))) {
                if (line.contains(QStringLiteral("Width:")) ||
                    line.contains(QStringLiteral("Height:")) ||
                    line.contains(QStringLiteral("Override Redirect"))) {
                    facts << line.trimmed();
                }
            }
            described += QStringLiteral("  ") + facts.join(QStringLiteral(", ")) + u'\n';
        }
        return described;
    }

    // Error boxes: the program's visible dialogs, whatever their caption.
    // Wine marks every owned popup as a dialog, its menus too (the context
    // menu of a field); those are not managed by the window manager
    // (override-redirect), unlike a box, and are left to the next click.
    QStringList ErrorBoxes() {
        QStringList boxes;
        const QStringList windows =
            RunTool(QStringLiteral("xdotool"),
                    {"search", "--onlyvisible", "--pid", QString::number(m_program.processId())},
                    5000)
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& window : windows) {
            if (window != m_window &&
                RunTool(QStringLiteral("xprop"), {"-id", window, "_NET_WM_WINDOW_TYPE"})
                    .contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")) &&
                !RunTool(QStringLiteral("xwininfo"), {"-id", window})
                     .contains(QStringLiteral("Override Redirect State: yes"))) {
                boxes << window;
            }
        }
        return boxes;
    }

    // Reads each error box's text as a person would copy it from the box,
    // checks it against the field it names, and dismisses the box.
    void CheckErrorBoxes() {
        for (const QString& box : ErrorBoxes()) {
            ++m_boxes;
            m_calculationMayRun = false; // an error box ends the calculation
            EXPECT_EQ(Xdotool({"getwindowname", box}), kTitle) << "the caption of an error box";
            QGuiApplication::clipboard()->clear();
            RunTool(QStringLiteral("xdotool"), {"windowactivate", "--sync", box}, 3000);
            // The text stands right of the symbol at the top, above the button.
            const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", box});
            const QPoint corner(Field(info, "Absolute upper-left X"),
                                Field(info, "Absolute upper-left Y"));
            const QPoint inText = corner + QPoint(Field(info, "Width") / 2, 20);
            Xdotool({"mousemove", QString::number(inText.x()), QString::number(inText.y())});
            Xdotool({"click", "1"});
            // A copy that came to nothing is made once more: wine's clipboard
            // may still be taking in this process's clearing.
            QString text;
            for (int attempt = 0; attempt < 2 && text.isEmpty(); ++attempt) {
                Keys({"ctrl+a", "ctrl+c"});
                const QDeadlineTimer deadline(3000);
                while (text.isEmpty() && !deadline.hasExpired()) {
                    Settle(100);
                    text = QGuiApplication::clipboard()->text();
                }
            }
            Keys({"Return"});
            const QDeadlineTimer gone(kAnswerMs);
            while (ErrorBoxes().contains(box) && !gone.hasExpired()) {
                Settle(100);
            }
            EXPECT_FALSE(ErrorBoxes().contains(box)) << "an error box stayed open after Return";
            ASSERT_FALSE(text.isEmpty()) << "no text could be copied from the error box";
            // The box copies itself as Windows' boxes do: the whole message
            // between lines of dashes, with the caption and the button; the
            // Windows program's lines end in CR LF.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QString dashes = QStringLiteral("---------------------------\n");
            const QString above = dashes + kTitle + u'\n' + dashes;
            const QString below = u'\n' + dashes + QStringLiteral("OK   \n") + dashes;
            EXPECT_TRUE(text.startsWith(above) && text.endsWith(below))
                << "box text: " << text.left(200).toStdString();
            if (text.startsWith(above) && text.endsWith(below)) {
                text = text.mid(above.size(), text.size() - above.size() - below.size());
            }

            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("^'.*' ist kein gültiger Integerwert\\.$"),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(text)
                    .hasMatch())
                << "box text: " << text.left(200).toStdString();
            const QString edit1 = CopyAllFrom(kEdit1);
            const QString edit2 = CopyAllFrom(kEdit2);
            if (Finished(0)) {
                continue; // closed meanwhile: the fields are gone with the window
            }
            const auto message = [](const QString& field) {
                return QStringLiteral("'") + field +
                       QStringLiteral("' ist kein gültiger Integerwert.");
            };
            // The step is read only after the count has been written back.
            const bool countWrittenBack =
                QRegularExpression(QStringLiteral("^[1-9][0-9]*$")).match(edit1).hasMatch() &&
                edit1.toInt() >= 2 && edit1.toInt() <= 20000;
            EXPECT_TRUE(text == message(edit1) || (countWrittenBack && text == message(edit2)))
                << "box text: " << text.left(200).toStdString() << " (" << text.size()
                << " characters)\nEdit1: " << edit1.left(200).toStdString() << " (" << edit1.size()
                << ")\nEdit2: " << edit2.left(200).toStdString() << " (" << edit2.size() << ")";
        }
    }

    // Unlike QProcess::waitForFinished, true also when it ended long ago.
    bool Finished(int ms) {
        return m_program.state() == QProcess::NotRunning || m_program.waitForFinished(ms);
    }

    // A window that is gone has been closed and its program is ending; one
    // that is still there must answer within 5 s (or twenty times the idle
    // window's answer, should that be longer); once a calculation has been
    // started in this run of the program (it may still run, and a step in
    // the millions keeps it busy between its pauses), within two minutes,
    // which the log and the summary count.
    bool AnswersOrEnded() {
        const int patience = int(std::max<qint64>(kAnswerMs, 20 * m_baselineMs));
        if (Finished(0) || Answers(patience)) {
            return true;
        }
        if (m_calculationMayRun && !Finished(0)) {
            QElapsedTimer waited;
            waited.start();
            if (Answers(kCalculationAnswerMs)) {
                ++m_slowAnswers;
                m_log.last() += QStringLiteral(" [answered after %1 ms more, in a calculation]")
                                    .arg(waited.elapsed());
                return true;
            }
        }
        const bool gone = RunTool(QStringLiteral("xwininfo"), {"-id", m_window}).isEmpty();
        return Finished(0) || (gone && Finished(10000));
    }

    bool Answers(int ms) {
        bool ok = false;
        const bool numeric = [&] {
            m_window.toUInt(&ok);
            return ok;
        }();
        return numeric && m_pinger.Answers(m_window.toUInt(), ms);
    }

    Pinger m_pinger;
    unsigned m_seed = kDefaultSeed;
    int m_seconds = kDefaultSeconds;
    std::mt19937 m_random;
    QProcess m_program;
    QByteArray m_output;
    QString m_window;
    QPoint m_origin;
    bool m_closeRequested = false;
    int m_actions = 0;
    int m_sessions = 0;
    int m_boxes = 0;
    int m_slowAnswers = 0;
    bool m_calculationMayRun = false;
    qint64 m_baselineMs = 0;
    std::map<std::string, int> m_counts;
    QStringList m_log;
    QElapsedTimer m_clock;
};

TEST_F(RandomRun, leavesNoSanitizerReportAndAnswersThroughout) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const QDeadlineTimer deadline(m_seconds * 1000);
    m_clock.start();
    while (!deadline.hasExpired() && !HasFailure()) {
        ++m_actions;
        const qint64 started = m_clock.elapsed();
        m_log << QStringLiteral("%1 (%2 s): ").arg(m_actions).arg(started / 1000.0) + Act();
        const qint64 acted = m_clock.elapsed();
        if (m_program.state() != QProcess::NotRunning) {
            ASSERT_NO_FATAL_FAILURE(CheckErrorBoxes());
        }
        m_output += m_program.readAllStandardError();
        if (SanitizerSpoke(m_output)) {
            Finished(20000); // the whole report, up to the abort
            m_output += m_program.readAllStandardError();
            FAIL() << "a sanitizer spoke after action " << m_actions;
        }
        const qint64 checked = m_clock.elapsed();
        const bool answered = AnswersOrEnded();
        m_log.last() += QStringLiteral(" [%1 ms, boxes %2 ms, answer %3 ms]")
                            .arg(acted - started)
                            .arg(checked - acted)
                            .arg(m_clock.elapsed() - checked);
        // A close request ends the program once its calculation is over.
        if (answered && Finished(0)) {
            Ended();
            ASSERT_NO_FATAL_FAILURE(Start());
            continue;
        }
        ASSERT_TRUE(answered) << "the window did not answer within " << kAnswerMs
                              << " ms after action " << m_actions;
    }

    // The end: a close, once the last calculation is over.
    if (!HasFailure() && m_program.state() != QProcess::NotRunning) {
        RequestClose(false);
        // A running calculation keeps the program open until it is over; one
        // click stops a listing (a second one could start a new calculation).
        if (!Finished(2000)) {
            ASSERT_NO_FATAL_FAILURE(CheckErrorBoxes());
            Click(kButton1);
        }
        const QDeadlineTimer ending(120000);
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        while (!Finished(500) && !ending.hasExpired()) {
            // A close request that found the window under an error box (or
            // a menu) was not delivered, as on any desktop: ask again.
            if (sinceRequest.elapsed() > 5000) {
                RequestClose(false);
                sinceRequest.restart();
            }
            ASSERT_NO_FATAL_FAILURE(CheckErrorBoxes());
            ASSERT_TRUE(AnswersOrEnded())
                << "the window did not answer within " << kAnswerMs << " ms while closing";
        }
        ASSERT_EQ(m_program.state(), QProcess::NotRunning) << "the program did not end";
        Ended();
    }
    std::cout << m_actions << " actions in " << m_sessions << " runs of the "
              << (UnderWine() ? "Windows program under wine" : "program") << ", " << m_boxes
              << " error boxes checked, " << m_slowAnswers
              << " answers after more than 5 s in a calculation; the idle window answered within "
              << m_baselineMs << " ms. Actions by kind:" << std::endl;
    for (const auto& [name, count] : m_counts) {
        std::cout << "  " << name << ": " << count << std::endl;
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
