// Drives the real program on an X display as a person would: mouse and keys
// through xdotool, reading back what the window shows (pixels, and text
// copied to the clipboard). The same cases drive the Windows program under
// wine when RUNDREIM_WINDOWS_PROGRAM names it, wherever wine allows.

#include "arith/circle_sequence.h"
#include "circle/circle_geometry.h"
#include "x_tools.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRasterWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kProgram = QStringLiteral(RUNDREIM_PROGRAM);
// The Windows program, run under wine instead of the Linux one.
const QString kWindowsProgram = qEnvironmentVariable("RUNDREIM_WINDOWS_PROGRAM");
bool UnderWine() {
    return !kWindowsProgram.isEmpty();
}
const QRect kPaintbox(351, 81, 615, 640); // the circle's area in the client area
constexpr int kPatienceMs = 5000;
const QString kFaces = QStringLiteral(RUNDREIM_SOURCE_DIR "/circle/faces/");

class Program : public testing::Test {
protected:
    void SetUp() override {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (UnderWine()) {
            m_process.start(QStringLiteral("wine"), {kWindowsProgram});
        } else {
            m_process.start(kProgram, {});
        }
        ASSERT_TRUE(m_process.waitForStarted());
        m_window = ProgramWindow();
        ASSERT_FALSE(m_window.isEmpty());
        Xdotool({"windowactivate", "--sync", m_window});
        // The window manager may still move the window once it is mapped.
        QRect last;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", m_window});
                const QRect now(Field(info, "Absolute upper-left X"),
                                Field(info, "Absolute upper-left Y"), Field(info, "Width"),
                                Field(info, "Height"));
                const bool settled = now == last && now.isValid();
                last = now;
                return settled;
            },
            kPatienceMs));
        m_origin = last.topLeft();
        m_size = last.size();
        // Its first paint is done once the circle shows.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Screenshot().pixelColor(kPaintbox.center()) == QColor(Qt::white); },
            kPatienceMs));
    }
    void TearDown() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Input goes to the program in order, so nothing waits after it; what
    // reads the result back waits until it shows. Client coordinates.
    void Click(QPoint at, int button = 1) {
        const QPoint screen = m_origin + at;
        Xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
        Xdotool({"click", QString::number(button)});
    }
    void Keys(const QStringList& keys) {
        QStringList arguments = {"key", "--clearmodifiers"};
        arguments += keys;
        Xdotool(arguments);
    }
    void Type(const QString& text) { Xdotool({"type", "--delay", "20", "--", text}); }
    // Replaces what a field holds by typing.
    void Fill(QPoint field, const QString& text) {
        Click(field);
        Keys({"ctrl+a"});
        Type(text);
    }
    // What a person gets by selecting all of a field and copying it.
    QString CopyAllFrom(QPoint at) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        Click(at);
        Keys({"ctrl+a", "ctrl+c"});
        // An empty field leaves the clipboard empty: the wait then runs out.
        (void)QTest::qWaitFor([&] { return !clipboard->text().isEmpty(); }, kPatienceMs);
        // Windows ends its lines with CR LF.
        return clipboard->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // Whether the screen comes to show what is expected within the patience.
    template <typename Shows> bool ShownSoon(Shows shows) const {
        return QTest::qWaitFor([&] { return shows(Screenshot()); }, kPatienceMs);
    }
    QImage Screenshot() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, m_origin.x(), m_origin.y(), m_size.width(), m_size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    std::optional<int> CloseAndWait() {
        RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
        // A sanitizer build checks its whole heap for leaks as it ends: slow
        // on a loaded machine.
        if ((m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(30000)) ||
            m_process.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return m_process.exitCode();
    }

    QProcess m_process;
    QString m_window;
    QPoint m_origin;
    QSize m_size;
};

TEST_F(Program, showsItsWindowAndEndsWithCodeZeroWhenClosed) {
    EXPECT_EQ(m_size, QSize(1103, 722));
    // Centred on the 1280 x 1024 screen: the client area lies in the middle
    // give or take the frame, which the window manager draws.
    EXPECT_NEAR(m_origin.x() + m_size.width() / 2, 1280 / 2, 12);
    EXPECT_NEAR(m_origin.y() + m_size.height() / 2, 1024 / 2, 40);
    const QImage shot = Screenshot();
    EXPECT_EQ(shot.pixelColor(351 + 300, 81 + 320), QColor(Qt::white)); // centre of the circle
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// Rows of the result list that hold text.
int ListRowsWithText(const QImage& shot) {
    int rows = 0;
    for (int top = 81; top + 14 <= 81 + 640; top += 14) {
        bool ink = false;
        for (int y = top; y < top + 14 && !ink; ++y) {
            for (int x = 14; x < 14 + 320 && !ink; ++x) {
                ink = qGray(shot.pixel(x, y)) < 100;
            }
        }
        rows += ink;
    }
    return rows;
}

TEST_F(Program, calculatesWhatIsTyped) {
    const QPoint edit1(1 + 112 + 30, 1 + 16 + 11);
    const QPoint edit2(1 + 112 + 30, 1 + 48 + 11);
    const QPoint button1(1 + 184 + 48, 1 + 16 + 12);
    Fill(edit1, QStringLiteral("1"));
    Fill(edit2, QStringLiteral("-4"));
    Click(button1);
    // The count 1 became 2, the step -4 became 1: heading, two rounds, the
    // optimal step and a blank line on top.
    EXPECT_TRUE(ShownSoon([](const QImage& shot) { return ListRowsWithText(shot) == 4; }));
    EXPECT_EQ(CopyAllFrom(edit1), "2");
    EXPECT_EQ(CopyAllFrom(edit2), "1");

    Fill(edit1, QStringLiteral("7"));
    Fill(edit2, QStringLiteral("3"));
    Keys({"Tab", "Return"}); // Enter on the focused button
    // "Optimale Weite -", a blank line, the heading and 7 rounds.
    EXPECT_TRUE(ShownSoon([](const QImage& shot) { return ListRowsWithText(shot) == 9; }));
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// Pressed on a row of the list and held still below the window, a drag
// scrolls the list on its own, as standard lists do.
TEST_F(Program, aDragHeldStillBelowTheListKeepsScrollingIt) {
    if (UnderWine()) {
        GTEST_SKIP() << "Windows' own list box scrolls a held drag itself";
    }
    const QPoint edit1(1 + 112 + 30, 1 + 16 + 11);
    const QPoint button1(1 + 184 + 48, 1 + 16 + 12);
    const QRect list(14, 81, 320, 640);
    Fill(edit1, QStringLiteral("400"));
    Click(button1);
    // A full list: one line is blank.
    ASSERT_TRUE(ShownSoon([](const QImage& shot) { return ListRowsWithText(shot) == 44; }));
    const QPoint row = m_origin + QPoint(100, 81 + 3 * 14 + 7);
    const QPoint below = m_origin + QPoint(100, m_size.height() + 60);
    Xdotool({"mousemove", "--sync", QString::number(row.x()), QString::number(row.y())});
    Xdotool({"mousedown", "1"});
    const QImage pressed = Screenshot().copy(list);
    Xdotool({"mousemove", "--sync", QString::number(below.x()), QString::number(below.y())});
    QImage first;
    EXPECT_TRUE(ShownSoon([&](const QImage& shot) {
        first = shot.copy(list);
        return first != pressed;
    }));
    // No more motion: the list goes on scrolling.
    EXPECT_TRUE(ShownSoon([&](const QImage& shot) { return shot.copy(list) != first; }));
    Xdotool({"mouseup", "1"});
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// Which face picture stands at a corner of the circle area, if any.
QString FaceAt(const QImage& shot, QPoint corner) {
    for (const char* name : {"pic1", "pic2", "pic3", "pic4"}) {
        const QImage face = QImage(kFaces + name + ".bmp").convertToFormat(QImage::Format_RGB32);
        bool same = true;
        for (int y = 0; y < face.height() && same; ++y) {
            for (int x = 0; x < face.width() && same; ++x) {
                same = shot.pixel(corner.x() + x, corner.y() + y) == face.pixel(x, y);
            }
        }
        if (same) {
            return QString::fromLatin1(name);
        }
    }
    return QStringLiteral("none");
}

// Seven persons on the 615 x 640 area: the corners of their faces. Person 4
// is at the lower right.
const QPoint kSevenFaces[] = {{293, 30},  {509, 134}, {562, 367}, {412, 554},
                              {174, 554}, {24, 367},  {77, 134}};
const QPoint kPersonFour = kPaintbox.topLeft() + kSevenFaces[3] + QPoint(14, 14);
const QPoint kSpin1(1 + 350 + 1 + 112 + 20, 1 + 16 + 11);
const QPoint kSpin2(1 + 350 + 1 + 112 + 20, 1 + 48 + 11);
const QPoint kReset(1 + 350 + 1 + 184 + 60, 1 + 16 + 12);
const QPoint kMemo(1 + 350 + 616 + 60, 81 + 300);
// The log of seven persons, step 3, after a press on person 4.
const QStringList kLogOfFour = {
    "3 ist aus!",      "6 ist aus!", "2 ist aus!", "7 ist aus!",
    "5 ist aus!",      "1 ist aus!", " ",          "Nummer 4 ist der Gewinner",
    "Richtig gewählt!"};
const QStringList kFacesAfterFour = {"pic2", "pic2", "pic2", "pic3", "pic2", "pic2", "pic2"};
const QStringList kPlainFaces = {"pic1", "pic1", "pic1", "pic1", "pic1", "pic1", "pic1"};

QStringList SevenFaces(const QImage& shot) {
    QStringList faces;
    for (const QPoint& corner : kSevenFaces) {
        faces.append(FaceAt(shot, kPaintbox.topLeft() + corner));
    }
    return faces;
}

TEST_F(Program, pressOnAFacePlaysTheGame) {
    Fill(kSpin1, QStringLiteral("7"));
    Fill(kSpin2, QStringLiteral("3"));
    Keys({"Tab"});
    Click(kPersonFour);
    EXPECT_TRUE(ShownSoon([](const QImage& shot) { return SevenFaces(shot) == kFacesAfterFour; }))
        << SevenFaces(Screenshot()).join(' ').toStdString();
    EXPECT_EQ(CopyAllFrom(kMemo).split(QLatin1Char('\n')), kLogOfFour);
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// A middle click in the log with nothing selected anywhere (the programs of
// earlier tests, which selected text, have ended) pastes nothing and harms
// nothing.
TEST_F(Program, middleClickInTheLogWithNothingSelected) {
    Click(kMemo, 2);
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// The starting circle of 41 persons on the 615 x 640 area, as the geometry
// places them.
CircleGeometry StartingCircle(int n) {
    CircleGeometry geometry;
    geometry.UpdateGeometry(n, kPaintbox.width(), kPaintbox.height(), 28);
    return geometry;
}

QStringList Faces(const QImage& shot, int n) {
    const CircleGeometry geometry = StartingCircle(n);
    QStringList faces;
    for (int i = 0; i < n; ++i) {
        const CirclePoint corner = geometry.FaceTopLeft(i);
        faces.append(FaceAt(shot, kPaintbox.topLeft() + QPoint(corner.x, corner.y)));
    }
    return faces;
}

// Every face of the starting circle shows pixel for pixel; a press on person
// 31, who wins with step 3, plays the game: every other face leaves, 31 keeps
// the chosen face, and the log names each one and the winner.
TEST_F(Program, startingCircleAndAPressOnTheWinner) {
    EXPECT_TRUE(ShownSoon([](const QImage& shot) {
        return Faces(shot, 41) == QStringList(41, QStringLiteral("pic1"));
    })) << Faces(Screenshot(), 41).join(' ').toStdString();

    const CirclePoint face31 = StartingCircle(41).FaceTopLeft(30);
    Click(kPaintbox.topLeft() + QPoint(face31.x + 14, face31.y + 14));
    QStringList expectedFaces(41, QStringLiteral("pic2"));
    expectedFaces[30] = QStringLiteral("pic3");
    EXPECT_TRUE(ShownSoon([&](const QImage& shot) { return Faces(shot, 41) == expectedFaces; }))
        << Faces(Screenshot(), 41).join(' ').toStdString();

    CircleSequence game;
    game.Start(41, 3);
    QStringList log;
    for (int round = 1; round < 41; ++round) {
        log.append(QString::number(game.NextOut()) + QStringLiteral(" ist aus!"));
    }
    log += {QStringLiteral(" "), QStringLiteral("Nummer 31 ist der Gewinner"),
            QStringLiteral("Richtig gewählt!")};
    EXPECT_EQ(CopyAllFrom(kMemo).split(QLatin1Char('\n')), log);
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// Tab and Shift+Tab select the whole text of the field or spin edit they
// enter, so that typing replaces it; a click places the caret, so that typing
// adds to the text.
TEST_F(Program, tabSelectsAFieldsTextAndAClickPlacesTheCaret) {
    const QPoint edit1(1 + 112 + 30, 1 + 16 + 11);
    const QPoint edit2(1 + 112 + 30, 1 + 48 + 11);
    Keys({"Tab"}); // from the list into Edit1
    Type(QStringLiteral("500"));
    Keys({"Tab"});
    Type(QStringLiteral("4"));
    Keys({"shift+Tab"});
    Type(QStringLiteral("7"));
    EXPECT_EQ(CopyAllFrom(edit2), "4");
    EXPECT_EQ(CopyAllFrom(edit1), "7");
    // Right of the short text: the caret goes to its end. (Not where the
    // pointer already is: xdotool would wait for a move that never comes.)
    Click(edit1 + QPoint(8, 0));
    Type(QStringLiteral("2"));
    EXPECT_EQ(CopyAllFrom(edit1), "72");

    Click(kSpin2 + QPoint(4, 0));
    Keys({"shift+Tab"});
    Type(QStringLiteral("4"));
    Keys({"Tab"});
    Type(QStringLiteral("9"));
    EXPECT_EQ(CopyAllFrom(kSpin2), "9");
    Click(kSpin1 + QPoint(4, 0));
    Type(QStringLiteral("2"));
    EXPECT_EQ(CopyAllFrom(kSpin1), "42");
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// Windows named like the program's, besides its main window: its error boxes.
QStringList OtherWindows(const QString& main) {
    QStringList others = Xdotool({"search", "--onlyvisible", "--name", "^Rundreim-Problem$"})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    others.removeAll(main);
    return others;
}

// Text that is no number: one box with the title and the message, and the
// window works again once it is answered.
TEST_F(Program, badNumberShowsTheErrorBoxAndTheWindowGoesOn) {
    const QPoint edit1(1 + 112 + 30, 1 + 16 + 11);
    const QPoint button1(1 + 184 + 48, 1 + 16 + 12);
    Fill(edit1, QStringLiteral("abc"));
    Click(button1);
    QStringList boxes;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !(boxes = OtherWindows(m_window)).isEmpty(); }, kPatienceMs));
    EXPECT_EQ(boxes.size(), 1);
    // Return answers the box's one button.
    Xdotool({"windowactivate", "--sync", boxes.front()});
    Keys({"Return"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return OtherWindows(m_window).isEmpty(); }, kPatienceMs));
    // The list stayed empty; a number now calculates: the optimal step, a
    // blank line, the heading and five rounds.
    EXPECT_EQ(ListRowsWithText(Screenshot()), 0);
    Fill(edit1, QStringLiteral("5"));
    Click(button1);
    EXPECT_TRUE(ShownSoon([](const QImage& shot) { return ListRowsWithText(shot) == 7; }));
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// A close request during a long calculation leaves the window working until
// the calculation is stopped; then the program ends with code 0.
TEST_F(Program, closeDuringACalculationWaitsForItsEnd) {
    const QPoint edit1(1 + 112 + 30, 1 + 16 + 11);
    const QPoint edit2(1 + 112 + 30, 1 + 48 + 11);
    const QPoint button1(1 + 184 + 48, 1 + 16 + 12);
    Fill(edit1, QStringLiteral("20000"));
    Fill(edit2, QStringLiteral("20000000"));
    Click(button1);
    ASSERT_TRUE(ShownSoon([](const QImage& shot) { return ListRowsWithText(shot) > 10; }));
    RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
    // Both programs list all 20000 rounds in well under a second, so the
    // close may find the calculation at its end; that the close waits for it
    // there is shown offscreen
    // (CalculationPane.closeDuringACalculationWaitsForItsEnd).
    // Here: the close ends the program, and with code 0.
    EXPECT_TRUE(m_process.state() == QProcess::NotRunning || m_process.waitForFinished(30000));
    EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_process.exitCode(), 0);
}

// Another X window laid over part of the screen for as long as it lives,
// above everything and out of the window manager's hands.
class Cover {
public:
    explicit Cover(const QRect& onScreen) {
        m_window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        m_window.setGeometry(onScreen);
        m_window.show();
        const QPoint middle = onScreen.center();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return QGuiApplication::primaryScreen()
                           ->grabWindow(0, middle.x(), middle.y(), 1, 1)
                           .toImage()
                           .pixelColor(0, 0) == kGrey;
            },
            kPatienceMs));
    }

private:
    static inline const QColor kGrey{Qt::darkGray};
    class Grey : public QRasterWindow {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter(this).fillRect(QRect(QPoint(), size()), kGrey);
        }
    } m_window;
};

// What the window system uncovers is painted again: the plain circle comes
// back where the cover lay, the rest keeps the run's faces, and the log stays.
TEST_F(Program, uncoveredCircleComesBackPlain) {
    if (UnderWine()) {
        // Wine restores an uncovered window from its own copy and sends no
        // paint, as Windows would; the backend's tests stand the uncover in
        // by invalidating a part.
        GTEST_SKIP() << "wine sends no paint for an uncovered part";
    }
    const auto circle = [](const QImage& shot) { return shot.copy(kPaintbox); };
    // The plain circle of seven, as the reset draws it.
    Fill(kSpin1, QStringLiteral("7"));
    Click(kReset);
    ASSERT_TRUE(ShownSoon([](const QImage& shot) { return SevenFaces(shot) == kPlainFaces; }));
    const QImage plain = circle(Screenshot());
    const auto runGame = [&] {
        Click(kPersonFour);
        EXPECT_TRUE(
            ShownSoon([](const QImage& shot) { return SevenFaces(shot) == kFacesAfterFour; }));
        return circle(Screenshot());
    };
    const auto shows = [&](const QImage& expected) {
        return ShownSoon([&](const QImage& shot) { return circle(shot) == expected; });
    };

    runGame();
    { Cover whole(QRect(m_origin + kPaintbox.topLeft(), kPaintbox.size())); }
    EXPECT_TRUE(shows(plain));
    EXPECT_EQ(CopyAllFrom(kMemo).split(QLatin1Char('\n')), kLogOfFour);

    const QImage played = runGame();
    const int left = 300;
    { Cover leftPart(QRect(m_origin + kPaintbox.topLeft(), QSize(left, kPaintbox.height()))); }
    QImage expected = played;
    QPainter(&expected).drawImage(0, 0, plain.copy(0, 0, left, kPaintbox.height()));
    EXPECT_TRUE(shows(expected));
    EXPECT_EQ(CopyAllFrom(kMemo).split(QLatin1Char('\n')), kLogOfFour);

    runGame();
    Xdotool({"windowminimize", "--sync", m_window});
    Xdotool({"windowactivate", "--sync", m_window});
    EXPECT_TRUE(shows(plain));
    EXPECT_EQ(CopyAllFrom(kMemo).split(QLatin1Char('\n')), kLogOfFour);
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
