// Long texts on a real X display: a million characters pasted into a field,
// a long selection pasted into the log with the middle button, and the error
// box about such a text. The window keeps answering the window manager's
// ping about as soon as with a short text in the same run, closes about as
// soon as it started, and keeps every character. The fields' case drives the
// Windows program under wine too when RUNDREIM_WINDOWS_PROGRAM names it.

#include "pinger.h"
#include "x_tools.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
const QString kWindowsProgram = qEnvironmentVariable("RUNDREIM_WINDOWS_PROGRAM");
bool UnderWine() {
    return !kWindowsProgram.isEmpty();
}
constexpr int kPatienceMs = 30000; // for the test's own steps, and for any answer at all
constexpr int kWatchMs = 3000;     // several blinks of the caret
// Times are compared with those of the same program in the same run, never
// with a figure of their own: a busy machine stretches both. A long text may
// take many times as long as a short one took, or as the program's start-up
// to its window's first answer (loading, laying out, the first paint), since
// a short text takes next to nothing.
constexpr int kMargin = 20;

// Where things are in the window's client area.
constexpr QPoint kEdit1(143, 28);
constexpr QPoint kEdit2(143, 60);
constexpr QPoint kMemo1(1030, 400);
constexpr QPoint kButton1(233, 29);
constexpr QPoint kButton2(600, 29);

class LongText : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pinger.Connected()) << "no X display";
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        if (UnderWine()) {
            m_process.start(QStringLiteral("wine"), {kWindowsProgram});
        } else {
            m_process.start(kProgram, {});
        }
        QElapsedTimer started;
        started.start();
        ASSERT_TRUE(m_process.waitForStarted());
        // Looked for often, to time the start-up to the window's first answer.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                m_window = RunTool(QStringLiteral("xdotool"),
                                   {"search", "--onlyvisible", "--name", "^Rundreim-Problem$"})
                               .split(QLatin1Char('\n'))
                               .value(0);
                return !m_window.isEmpty();
            },
            4 * kPatienceMs));
        ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
        m_startMs = started.elapsed();
        Xdotool({"windowactivate", "--sync", m_window});
        QPoint last(-1, -1);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", m_window});
                const QPoint now(Field(info, "Absolute upper-left X"),
                                 Field(info, "Absolute upper-left Y"));
                const bool settled = now == last;
                last = now;
                return settled;
            },
            kPatienceMs));
        m_origin = last;
    }
    void TearDown() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    void Click(QPoint at, int button = 1, int repeat = 1) {
        const QPoint screen = m_origin + at;
        // One command: the X server takes the move before the click. (A
        // synchronous move to where the pointer already is would never end.)
        Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y()), "click",
                 "--repeat", QString::number(repeat), QString::number(button)});
    }
    void Keys(const QStringList& keys) { Xdotool(QStringList{"key", "--clearmodifiers"} + keys); }

    // Pastes text into a field through the clipboard, which this process
    // owns and serves while the program reads it.
    void PasteInto(QPoint field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        Click(field);
        Keys({"ctrl+a", "ctrl+v"});
    }
    // What a person gets by selecting all of a control and copying it.
    QString CopyAllFrom(QPoint at) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        Click(at);
        Keys({"ctrl+a", "ctrl+c"});
        (void)QTest::qWaitFor([&] { return !clipboard->text().isEmpty(); }, kPatienceMs);
        return clipboard->text();
    }

    // Pings the window over a stretch of time: the longest answer, in ms, or
    // nothing when one did not come at all.
    std::optional<qint64> SlowestAnswer(int watchMs) {
        QElapsedTimer watch;
        watch.start();
        qint64 slowest = 0;
        do {
            QElapsedTimer answer;
            answer.start();
            if (!m_pinger.Answers(m_window.toUInt(), kPatienceMs)) {
                return std::nullopt;
            }
            slowest = std::max(slowest, answer.elapsed());
            QTest::qWait(20);
        } while (watch.elapsed() < watchMs);
        return slowest;
    }
    // What a long text may take where a short one took shortTextMs.
    qint64 Allowed(qint64 shortTextMs) const { return kMargin * std::max(shortTextMs, m_startMs); }
    // The window answers throughout a stretch, each time within what is
    // allowed against its slowest answer with a short text.
    void ExpectAnswersAsWith(qint64 shortTextMs, const char* what) {
        const auto slowest = SlowestAnswer(kWatchMs);
        ASSERT_TRUE(slowest.has_value()) << "no answer within " << kPatienceMs << " ms " << what;
        std::cout << "slowest answer " << what << ": " << *slowest << " ms (with a short text "
                  << shortTextMs << " ms, start-up " << m_startMs << " ms)\n";
        EXPECT_LE(*slowest, Allowed(shortTextMs))
            << what << ", against " << shortTextMs << " ms with a short text";
    }
    // The slowest answer over a stretch with a short text pasted into a field.
    qint64 AnswersWithAShortText(QPoint field) {
        PasteInto(field, QStringLiteral("12"));
        const auto slowest = SlowestAnswer(kWatchMs);
        EXPECT_TRUE(slowest.has_value()) << "no answer with a short text";
        return slowest.value_or(kPatienceMs);
    }
    // Closes the window as its close button does; the exit code, once the
    // program has ended, which it does within the margin of its start-up (a
    // sanitizer build checks its heap as it ends).
    std::optional<int> Close() {
        QElapsedTimer clock;
        clock.start();
        RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
        if (!m_process.waitForFinished(kPatienceMs) ||
            m_process.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        std::cout << "ended " << clock.elapsed() << " ms after the close request (start-up "
                  << m_startMs << " ms)\n";
        EXPECT_LE(clock.elapsed(), kMargin * m_startMs) << "start-up took " << m_startMs << " ms";
        return m_process.exitCode();
    }

    Pinger m_pinger;
    QProcess m_process;
    QString m_window;
    QPoint m_origin;
    qint64 m_startMs = 0; // from the start to the window's first answer
};

TEST_F(LongText, aMillionCharactersInAFieldLeaveTheWindowAnswering) {
    const qint64 shortText = AnswersWithAShortText(kEdit1);
    const QString million(1000000, u'7');
    PasteInto(kEdit1, million);
    if (UnderWine()) {
        // Wine takes another program's X clipboard over into its own in the
        // background: a paste at once after the copy may still find the old
        // contents. Pasted again until it took, as a person would.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (CopyAllFrom(kEdit1) == million) {
                    return true;
                }
                PasteInto(kEdit1, million);
                return false;
            },
            4 * kPatienceMs));
    }
    // The caret blinks at the end of the text meanwhile.
    ASSERT_NO_FATAL_FAILURE(ExpectAnswersAsWith(shortText, "with a million characters in Edit1"));
    EXPECT_EQ(CopyAllFrom(kEdit1), million);
    // Moving through the text and typing at its start.
    Click(kEdit1);
    Keys({"Home", "Right", "Right", "Left", "1"});
    ASSERT_NO_FATAL_FAILURE(ExpectAnswersAsWith(shortText, "after typing at the start"));
    EXPECT_EQ(CopyAllFrom(kEdit1), million.left(1) + "1" + million.mid(1));
    EXPECT_EQ(Close(), std::optional<int>(0));
}

// Past 4096 characters, as below: a triple-click selects the whole text
// (here right-to-left), which a typed key replaces; a double-click selects a
// word without the blank after it, and that becomes the X selection (under
// wine, what Ctrl+C copies).
TEST_F(LongText, clicksSelectAsInAShortTextPast4096Characters) {
    QString hebrew;
    while (hebrew.size() < 5000) {
        hebrew += QString::fromUtf8("שלום עולם ");
    }
    PasteInto(kEdit1, hebrew);
    ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
    // Away from the paste's click, which the clicks would join otherwise.
    const QPoint apart(12, 0);
    Click(kEdit1 - apart, 1, 3);
    ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
    Keys({"Z"});
    EXPECT_EQ(CopyAllFrom(kEdit1), QStringLiteral("Z"));

    QString latin;
    while (latin.size() < 5000) {
        latin += QStringLiteral("abcd efgh ");
    }
    PasteInto(kEdit2, latin);
    ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A Windows program sets no X selection: there the word is copied.
    const QClipboard::Mode mode = UnderWine() ? QClipboard::Clipboard : QClipboard::Selection;
    clipboard->clear(mode);
    Click(kEdit2 - apart, 1, 2);
    if (UnderWine()) {
        Keys({"ctrl+c"});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clipboard->text(mode).isEmpty(); }, kPatienceMs));
    const QString word = clipboard->text(mode);
    EXPECT_TRUE(word == "abcd" || word == "efgh") << word.toStdString();
    EXPECT_EQ(Close(), std::optional<int>(0));
}

TEST_F(LongText, aLongSelectionPastedIntoTheLogLeavesTheWindowAnswering) {
    if (UnderWine()) {
        // The log there is Windows' own multi-line field, and a double click
        // in a field of Windows sets no X selection to paste.
        GTEST_SKIP() << "no X selection from a Windows program";
    }
    // A double-click selects the one word of a field, which becomes the X
    // selection, and the middle button pastes it into the log as one line:
    // first a short word, then a long one.
    const auto pasteIntoTheLog = [&](const QString& word) {
        PasteInto(kEdit2, word);
        ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
        Click(kEdit2, 1, 2);
        ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
        Click(kMemo1, 2);
    };
    ASSERT_NO_FATAL_FAILURE(pasteIntoTheLog(QStringLiteral("12")));
    const auto shortLine = SlowestAnswer(kWatchMs);
    ASSERT_TRUE(shortLine.has_value()) << "no answer with a short line in Memo1";
    Click(kButton2); // empties the log
    const QString selection(200000, u'8');
    ASSERT_NO_FATAL_FAILURE(pasteIntoTheLog(selection));
    ASSERT_NO_FATAL_FAILURE(ExpectAnswersAsWith(*shortLine, "with a long line in Memo1"));
    EXPECT_EQ(CopyAllFrom(kMemo1), selection);
    EXPECT_EQ(Close(), std::optional<int>(0));
}

// The program's other visible windows: its error boxes.
QStringList BoxesOf(const QProcess& process, const QString& main) {
    QStringList boxes =
        RunTool(QStringLiteral("xdotool"),
                {"search", "--onlyvisible", "--pid", QString::number(process.processId())}, 5000)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    boxes.removeAll(main);
    return boxes;
}

// A window's outer frame on the screen, the window manager's frame included.
QRect FrameOf(const QString& window) {
    const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", window});
    const QRect client(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"),
                       Field(info, "Width"), Field(info, "Height"));
    const QStringList extents =
        RunTool(QStringLiteral("xprop"), {"-id", window, "_NET_FRAME_EXTENTS"})
            .section(QLatin1Char('='), 1)
            .split(QLatin1Char(','));
    if (extents.size() != 4) {
        return client;
    }
    return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                           extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
}

QRect WorkArea() {
    const QStringList area = RunTool(QStringLiteral("xprop"), {"-root", "_NET_WORKAREA"})
                                 .section(QLatin1Char('='), 1)
                                 .split(QLatin1Char(','));
    if (area.size() < 4) {
        return {};
    }
    return {area[0].trimmed().toInt(), area[1].trimmed().toInt(), area[2].trimmed().toInt(),
            area[3].trimmed().toInt()};
}

// Text that is no number, of any length: the error box comes up about as soon
// as for a short text, lies within the work area, the window keeps answering,
// and Ctrl+C in the box copies the whole message.
TEST_F(LongText, theErrorBoxAboutALongTextFitsAndComesUpAtOnce) {
    const QRect workArea = WorkArea();
    ASSERT_FALSE(workArea.isEmpty()) << "no _NET_WORKAREA on the root window";
    qint64 shortShownAfter = 0; // the yardsticks: a short text's box
    qint64 shortSlowest = 0;
    for (const int length : {3, 30000, 1000000}) {
        SCOPED_TRACE(testing::Message() << length << " characters");
        const QString field = length == 3 ? QStringLiteral("abc") : QString(length, u'7') + u'x';
        PasteInto(kEdit1, field);
        ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
        QElapsedTimer clock;
        clock.start();
        Click(kButton1);
        QStringList boxes;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !(boxes = BoxesOf(m_process, m_window)).isEmpty(); }, kPatienceMs));
        const qint64 shownAfter = clock.elapsed();
        ASSERT_EQ(boxes.size(), 1);
        const QString box = boxes.front();
        // The window answers while the box is up.
        const auto slowest = SlowestAnswer(1000);
        ASSERT_TRUE(slowest.has_value()) << "no answer within " << kPatienceMs << " ms";
        const QRect frame = FrameOf(box);
        EXPECT_TRUE(workArea.contains(frame))
            << frame.width() << "x" << frame.height() << "+" << frame.left() << "+" << frame.top();
        Xdotool({"windowactivate", "--sync", box});
        QGuiApplication::clipboard()->clear();
        Keys({"ctrl+c"});
        const QString message =
            QLatin1Char('\'') + field + QStringLiteral("' ist kein gültiger Integerwert.");
        const QString dashes = QStringLiteral("---------------------------\n");
        const QString copied =
            dashes + "Rundreim-Problem\n" + dashes + message + "\n" + dashes + "OK   \n" + dashes;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == copied; },
                                    kPatienceMs))
            << QGuiApplication::clipboard()->text().left(200).toStdString();
        Keys({"Return"});
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return BoxesOf(m_process, m_window).isEmpty(); }, kPatienceMs));
        std::cout << length << " characters: the box after " << shownAfter
                  << " ms, the slowest answer with it " << *slowest << " ms, " << frame.width()
                  << "x" << frame.height() << "\n";
        if (length == 3) {
            shortShownAfter = shownAfter;
            shortSlowest = *slowest;
        } else {
            // Laying out the whole text took seconds.
            EXPECT_LE(shownAfter, Allowed(shortShownAfter))
                << "short text: " << shortShownAfter << " ms";
            EXPECT_LE(*slowest, Allowed(shortSlowest)) << "short text: " << shortSlowest << " ms";
        }
    }
    EXPECT_EQ(Close(), std::optional<int>(0));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
