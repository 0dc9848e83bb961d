// Long texts on a real X display: a million characters pasted into a field,
// and a long selection pasted into the log with the middle button. The
// window keeps answering the window manager's ping within a second, closes
// at once, and keeps every character.

#include "pinger.h"
#include "x_tools.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
constexpr int kPatienceMs = 30000; // for the test's own steps
constexpr int kAnswerMs = 1000;    // what the window is allowed
constexpr int kWatchMs = 3000;     // several blinks of the caret

// Where things are in the window's client area.
constexpr QPoint kEdit1(143, 28);
constexpr QPoint kEdit2(143, 60);
constexpr QPoint kMemo1(1030, 400);

class LongText : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pinger.Connected()) << "no X display";
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(kProgram, {});
        ASSERT_TRUE(m_process.waitForStarted());
        m_window = ProgramWindow();
        ASSERT_FALSE(m_window.isEmpty());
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
    // nothing when one took longer than the window is allowed.
    std::optional<qint64> SlowestAnswer(int watchMs) {
        QElapsedTimer watch;
        watch.start();
        qint64 slowest = 0;
        do {
            QElapsedTimer answer;
            answer.start();
            if (!m_pinger.Answers(m_window.toUInt(), kAnswerMs)) {
                return std::nullopt;
            }
            slowest = std::max(slowest, answer.elapsed());
            QTest::qWait(20);
        } while (watch.elapsed() < watchMs);
        return slowest;
    }
    // Closes the window as its close button does; the exit code, if the
    // program ends within the time the window is allowed.
    std::optional<int> CloseWithin(int timeoutMs) {
        RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
        if (!m_process.waitForFinished(timeoutMs) ||
            m_process.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return m_process.exitCode();
    }

    Pinger m_pinger;
    QProcess m_process;
    QString m_window;
    QPoint m_origin;
};

TEST_F(LongText, aMillionCharactersInAFieldLeaveTheWindowAnswering) {
    const QString million(1000000, u'7');
    PasteInto(kEdit1, million);
    // The caret blinks at the end of the text meanwhile.
    const auto slowest = SlowestAnswer(kWatchMs);
    ASSERT_TRUE(slowest.has_value()) << "a ping waited more than " << kAnswerMs << " ms";
    std::cout << "slowest answer with a million characters in Edit1: " << *slowest << " ms\n";
    EXPECT_EQ(CopyAllFrom(kEdit1), million);
    // Moving through the text and typing at its start.
    Click(kEdit1);
    Keys({"Home", "Right", "Right", "Left", "1"});
    EXPECT_TRUE(SlowestAnswer(kWatchMs).has_value());
    EXPECT_EQ(CopyAllFrom(kEdit1), million.left(1) + "1" + million.mid(1));
    EXPECT_EQ(CloseWithin(kAnswerMs), std::optional<int>(0));
}

// Past 4096 characters, as below: a triple-click selects the whole text
// (here right-to-left), which a typed key replaces; a double-click selects a
// word without the blank after it, and that becomes the X selection.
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
    clipboard->clear(QClipboard::Selection);
    Click(kEdit2 - apart, 1, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clipboard->text(QClipboard::Selection).isEmpty(); },
                                kPatienceMs));
    const QString word = clipboard->text(QClipboard::Selection);
    EXPECT_TRUE(word == "abcd" || word == "efgh") << word.toStdString();
    EXPECT_EQ(CloseWithin(kAnswerMs), std::optional<int>(0));
}

TEST_F(LongText, aLongSelectionPastedIntoTheLogLeavesTheWindowAnswering) {
    const QString selection(200000, u'8');
    PasteInto(kEdit2, selection);
    ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
    // A double-click selects the one long word, which becomes the X selection.
    Click(kEdit2, 1, 2);
    ASSERT_TRUE(m_pinger.Answers(m_window.toUInt(), kPatienceMs));
    Click(kMemo1, 2); // pastes it into the log as one line
    const auto slowest = SlowestAnswer(kWatchMs);
    ASSERT_TRUE(slowest.has_value()) << "a ping waited more than " << kAnswerMs << " ms";
    std::cout << "slowest answer with a long line in Memo1: " << *slowest << " ms\n";
    EXPECT_EQ(CopyAllFrom(kMemo1), selection);
    EXPECT_EQ(CloseWithin(kAnswerMs), std::optional<int>(0));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
