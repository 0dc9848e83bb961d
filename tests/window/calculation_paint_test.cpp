// What the screen shows of a calculation on Qt, which paints at most once a
// frame: the list and the percentage grow while it runs, a game on the circle
// in one of its pauses is drawn as it is played, and however the calculation
// ends, the screen shows what a full paint of the window shows.

#include "gui_support.h"
#include "platform/user_error.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CalculationPaint : public testing::Test {
protected:
    void SetUp() override { window = ShowMainWindow(); }

    // What the screen shows of a control.
    QImage Shown(QWidget* widget) const {
        const QRect area(widget->mapTo(Widget(window.get()), QPoint(0, 0)), widget->size());
        return QGuiApplication::primaryScreen()
            ->grabWindow(Widget(window.get())->winId())
            .toImage()
            .copy(area)
            .convertToFormat(QImage::Format_RGB32);
    }
    // What a full paint of the control shows.
    static QImage Painted(QWidget* widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void ExpectShownWhole() {
        QTest::qWait(60); // back in the loop, with time for anything held back
        for (QWidget* widget : {static_cast<QWidget*>(Widget(window->Liste)),
                                static_cast<QWidget*>(Widget(window->Label1)),
                                static_cast<QWidget*>(Widget(window->Button1))}) {
            EXPECT_EQ(Shown(widget), Painted(widget)) << widget->metaObject()->className();
        }
    }

    // A calculation slowed down by a millisecond in each pause; `inPause`
    // is called in every pause.
    void Calculate(const QString& persons, std::function<void()> inPause = {}) {
        Widget(window->Edit1)->setText(persons);
        Widget(window->Edit2)->setText(QStringLiteral("3"));
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QThread::msleep(1);
            if (inPause) {
                inPause();
            }
        });
        timer.start(0);
        window->Button1Click(window->Button1);
    }

    std::unique_ptr<TFrundreim> window;
};

TEST_F(CalculationPaint, theListAndThePercentageGrowOnScreenAndEndWhole) {
    std::vector<int> counts;
    std::vector<QImage> lists;
    std::vector<QImage> labels;
    QElapsedTimer sinceLook; // the first look in the first pause
    Calculate(QStringLiteral("20000"), [&] {
        if (sinceLook.isValid() && sinceLook.elapsed() < 40) {
            return;
        }
        sinceLook.start();
        counts.push_back(Widget(window->Liste)->count());
        lists.push_back(Shown(Widget(window->Liste)));
        labels.push_back(Shown(Widget(window->Label1)));
    });
    ASSERT_GE(counts.size(), 4u);
    int listChanges = 0;
    int labelChanges = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        listChanges += lists[i] != lists[i - 1] ? 1 : 0;
        labelChanges += labels[i] != labels[i - 1] ? 1 : 0;
    }
    // Forty milliseconds apart, more than two frames: each look shows another
    // percentage; the list's scroll bar moves while its thumb can shrink.
    EXPECT_GE(labelChanges, static_cast<int>(counts.size()) - 2);
    EXPECT_GE(listChanges, 1);
    EXPECT_EQ(Widget(window->Liste)->count(), 20003);
    EXPECT_EQ(Widget(window->Liste)->Line(0), QStringLiteral("Optimale Weite 11614"));
    ExpectShownWhole();
}

TEST_F(CalculationPaint, everyEndShowsTheWholeWindow) {
    const struct {
        const char* how;
        const char* persons;
    } cases[] = {{"2 persons", "2"}, {"150 persons", "150"}, {"a stop", "20000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const bool stop = QLatin1String(c.how) == QLatin1String("a stop");
        Calculate(QString::fromLatin1(c.persons), [&] {
            if (stop && Widget(window->Liste)->count() > 3000 && !urundreim::Idle) {
                QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
            }
        });
        const int count = Widget(window->Liste)->count();
        if (stop) {
            EXPECT_LT(count, 20001);
            EXPECT_EQ((count - 1) % 100, 0);
        } else {
            EXPECT_EQ(count, QString::fromLatin1(c.persons).toInt() + 3);
        }
        ExpectShownWhole();
    }
    // An error after a calculation: the emptied list shows empty.
    Widget(window->Edit1)->setText(QStringLiteral("abc"));
    EXPECT_THROW(window->Button1Click(window->Button1), platform::UserError);
    EXPECT_EQ(Widget(window->Liste)->count(), 0);
    ExpectShownWhole();
}

// A game on the circle started in a pause draws as it is played: once the
// press has been handled, still inside the pause, the circle on screen is
// the finished game.
TEST_F(CalculationPaint, aGameInAPauseIsOnScreenWhenItEnds) {
    bool played = false;
    QImage shownAfterGame;
    QImage drawnAfterGame;
    QString lostFace;
    Calculate(QStringLiteral("20000"), [&] {
        if (played || Widget(window->Liste)->count() < 2000) {
            return;
        }
        played = true;
        CircleGeometry geometry;
        geometry.UpdateGeometry(window->SpinEdit1->Value(), 615, 640, 28);
        const CirclePoint p = geometry.PersonPoint(4);
        QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(p.x, p.y));
        // The drawing area keeps what was drawn on it; a paint would draw the
        // plain circle again, so it is compared with its surface.
        shownAfterGame = Shown(Widget(window->Paintbox));
        drawnAfterGame = Widget(window->Paintbox)->Surface().convertToFormat(QImage::Format_RGB32);
        lostFace = FaceOf(*window, 5);
    });
    ASSERT_TRUE(played);
    EXPECT_EQ(lostFace, QStringLiteral("pic4")); // the chosen person lost: the game ran
    EXPECT_EQ(shownAfterGame, drawnAfterGame);
}

} // namespace
