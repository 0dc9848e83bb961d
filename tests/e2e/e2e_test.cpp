// Drives the real program on an X display as a person would: mouse and keys
// through xdotool, reading back what the window shows (pixels, and text
// copied to the clipboard).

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
const QString kFaces = QStringLiteral(RUNDREIM_SOURCE_DIR "/circle/faces/");

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(15000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void Xdotool(const QStringList& arguments) {
    RunTool(QStringLiteral("xdotool"), arguments);
}

class Program : public testing::Test {
protected:
    void SetUp() override {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(kProgram, {});
        ASSERT_TRUE(m_process.waitForStarted());
        m_window = RunTool(QStringLiteral("xdotool"),
                           {"search", "--sync", "--onlyvisible", "--name", "^Rundreim-Problem$"})
                       .split(QLatin1Char('\n'))
                       .value(0);
        ASSERT_FALSE(m_window.isEmpty());
        Xdotool({"windowactivate", "--sync", m_window});
        QTest::qWait(300);
        const QString info = RunTool(QStringLiteral("xwininfo"), {"-id", m_window});
        m_origin =
            QPoint(Field(info, "Absolute upper-left X"), Field(info, "Absolute upper-left Y"));
        m_size = QSize(Field(info, "Width"), Field(info, "Height"));
    }
    void TearDown() override {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    static int Field(const QString& info, const char* name) {
        const QRegularExpression pattern(QString::fromLatin1(name) +
                                         QStringLiteral(":\\s+(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    }

    // Client coordinates of the window.
    void Click(QPoint at, int button = 1) {
        const QPoint screen = m_origin + at;
        Xdotool({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y())});
        Xdotool({"click", QString::number(button)});
        QTest::qWait(200);
    }
    void Keys(const QStringList& keys) {
        QStringList arguments = {"key", "--clearmodifiers"};
        arguments += keys;
        Xdotool(arguments);
        QTest::qWait(100);
    }
    void Type(const QString& text) {
        Xdotool({"type", "--delay", "20", "--", text});
        QTest::qWait(100);
    }
    // Replaces what a field holds by typing.
    void Fill(QPoint field, const QString& text) {
        Click(field);
        Keys({"ctrl+a"});
        Type(text);
    }
    // What a person gets by selecting all of a field and copying it.
    QString CopyAllFrom(QPoint at) {
        QGuiApplication::clipboard()->clear();
        Click(at);
        Keys({"ctrl+a", "ctrl+c"});
        QTest::qWait(200);
        return QGuiApplication::clipboard()->text();
    }
    QImage Screenshot() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, m_origin.x(), m_origin.y(), m_size.width(), m_size.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    std::optional<int> CloseAndWait() {
        RunTool(QStringLiteral("wmctrl"), {"-i", "-c", m_window});
        if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit) {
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
    QTest::qWait(500);
    // The count 1 became 2, the step -4 became 1: heading, two rounds, the
    // optimal step and a blank line on top.
    EXPECT_EQ(CopyAllFrom(edit1), "2");
    EXPECT_EQ(CopyAllFrom(edit2), "1");
    EXPECT_EQ(ListRowsWithText(Screenshot()), 4);

    Fill(edit1, QStringLiteral("7"));
    Fill(edit2, QStringLiteral("3"));
    Keys({"Tab", "Return"}); // Enter on the focused button
    QTest::qWait(500);
    EXPECT_EQ(ListRowsWithText(Screenshot()),
              2 + 1 + 7 - 1); // "Optimale Weite -", heading, 7 rounds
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

TEST_F(Program, pressOnAFacePlaysTheGame) {
    const QPoint spin1(1 + 350 + 1 + 112 + 20, 1 + 16 + 11);
    const QPoint spin2(1 + 350 + 1 + 112 + 20, 1 + 48 + 11);
    Fill(spin1, QStringLiteral("7"));
    Fill(spin2, QStringLiteral("3"));
    Keys({"Tab"});
    const QPoint paintbox(351, 81);
    // Seven persons on the 615 x 640 area: person 4 is at the lower right,
    // its face corner at (412, 554); press on its face.
    Click(paintbox + QPoint(412 + 14, 554 + 14));
    const QImage shot = Screenshot();
    const QPoint corners[] = {{293, 30},  {509, 134}, {562, 367}, {412, 554},
                              {174, 554}, {24, 367},  {77, 134}};
    const char* expected[] = {"pic2", "pic2", "pic2", "pic3", "pic2", "pic2", "pic2"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(FaceAt(shot, paintbox + corners[i]), expected[i]) << "person " << i + 1;
    }
    const QString log = CopyAllFrom(QPoint(1 + 350 + 616 + 60, 81 + 300));
    EXPECT_EQ(log.split(QLatin1Char('\n')),
              QStringList({"3 ist aus!", "6 ist aus!", "2 ist aus!", "7 ist aus!", "5 ist aus!",
                           "1 ist aus!", " ", "Nummer 4 ist der Gewinner", "Richtig gewählt!"}));
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

// Another X window laid over part of the screen for as long as it lives,
// above everything and out of the window manager's hands.
class Cover {
public:
    explicit Cover(const QRect& onScreen) {
        m_window.setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        m_window.setGeometry(onScreen);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        QTest::qWait(200); // let the server draw it before it goes away
    }

private:
    class Grey : public QRasterWindow {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkGray);
        }
    } m_window;
};

// What the window system uncovers is painted again: the plain circle comes
// back where the cover lay, the rest keeps the run's faces, and the log stays.
TEST_F(Program, uncoveredCircleComesBackPlain) {
    const QRect paintbox(351, 81, 615, 640);
    const QPoint personFour(351 + 412 + 14, 81 + 554 + 14);
    const QPoint memo(1 + 350 + 616 + 60, 81 + 300);
    const QPoint reset(1 + 350 + 1 + 184 + 60, 1 + 16 + 12);
    const QStringList log = {
        "3 ist aus!",      "6 ist aus!", "2 ist aus!", "7 ist aus!",
        "5 ist aus!",      "1 ist aus!", " ",          "Nummer 4 ist der Gewinner",
        "Richtig gewählt!"};
    const auto shownSoon = [&](const QImage& expected) {
        return QTest::qWaitFor([&] { return Screenshot().copy(paintbox) == expected; }, 5000);
    };
    // The plain circle of seven, as the reset draws it.
    Fill(QPoint(1 + 350 + 1 + 112 + 20, 1 + 16 + 11), QStringLiteral("7"));
    Click(reset);
    const QImage plain = Screenshot().copy(paintbox);
    const auto runGame = [&] {
        Click(personFour);
        const QImage played = Screenshot().copy(paintbox);
        EXPECT_NE(played, plain);
        return played;
    };

    runGame();
    { Cover whole(QRect(m_origin + paintbox.topLeft(), paintbox.size())); }
    EXPECT_TRUE(shownSoon(plain));
    EXPECT_EQ(CopyAllFrom(memo).split(QLatin1Char('\n')), log);

    const QImage played = runGame();
    const int left = 300;
    { Cover leftPart(QRect(m_origin + paintbox.topLeft(), QSize(left, paintbox.height()))); }
    QImage expected = played;
    QPainter(&expected).drawImage(0, 0, plain.copy(0, 0, left, paintbox.height()));
    EXPECT_TRUE(shownSoon(expected));
    EXPECT_EQ(CopyAllFrom(memo).split(QLatin1Char('\n')), log);

    runGame();
    Xdotool({"windowminimize", "--sync", m_window});
    Xdotool({"windowactivate", "--sync", m_window});
    EXPECT_TRUE(shownSoon(plain));
    EXPECT_EQ(CopyAllFrom(memo).split(QLatin1Char('\n')), log);
    EXPECT_EQ(CloseAndWait(), std::optional<int>(0));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
