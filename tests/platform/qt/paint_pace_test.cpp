// A calculation's pauses on Qt, as the user sees them: the list and the
// percentage grow on screen, whatever the work between two pauses, while the
// window paints at most once a frame, and nothing stays unpainted at the end.

#include "gui_support.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/panel.h"
#include "platform/qt/list_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Paints() const { return m_paints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        m_paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int m_paints = 0;
};

class PaintPace : public testing::Test {
protected:
    void SetUp() override {
        panel->SetBounds({0, 0, 360, 400});
        label->SetBounds({10, 5, 200, 20});
        list->SetBounds({10, 30, 330, 360});
        list->SetItemHeight(14);
        form.ShowCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Widget(&form)));
    }

    // What the screen shows of a control.
    QImage Shown(const platform::Control& control) const {
        QWidget* widget = Widget(&control);
        const QRect area(widget->mapTo(Widget(&form), QPoint(0, 0)), widget->size());
        return QGuiApplication::primaryScreen()
            ->grabWindow(Widget(&form)->winId())
            .toImage()
            .copy(area);
    }
    // Lets anything held back come to screen.
    static void Settle() { QTest::qWait(60); }

    platform::Form form{u"Probe", {360, 400}};
    platform::Panel* panel = form.Create<platform::Panel>(form, platform::kWhite);
    platform::Label* label =
        form.Create<platform::Label>(*panel, u"0 %", platform::Label::Sizing::Fixed);
    platform::ListBox* list = form.Create<platform::ListBox>(*panel);
};

TEST_F(PaintPace, theListAndThePercentageGrowOnScreenAtMostOnceAFrame) {
    const struct {
        const char* name;
        int stepMs; // the work between two pauses
        int pauses;
        int linesPerPause;
    } rhythms[] = {{"fast", 1, 200, 1}, {"slower than frames", 30, 12, 5}};
    for (const auto& rhythm : rhythms) {
        SCOPED_TRACE(rhythm.name);
        list->Clear();
        Settle();
        const PaintCounter labelPaints(Widget(label));
        const PaintCounter listPaints(Widget(list)->viewport());
        std::vector<QImage> labels;
        std::vector<QImage> lists;
        QElapsedTimer clock;
        clock.start();
        for (int pause = 1; pause <= rhythm.pauses; ++pause) {
            QThread::msleep(static_cast<unsigned long>(rhythm.stepMs));
            for (int i = 1; i <= rhythm.linesPerPause; ++i) {
                const int m = (pause - 1) * rhythm.linesPerPause + i;
                list->Add(platform::ToText(m) + u".Aus\tNummer " + platform::ToText(m));
            }
            label->SetCaption(platform::ToText(pause * 100 / rhythm.pauses) + u" %");
            platform::Application::Instance()->ProcessMessages();
            if (pause % (rhythm.pauses / 4) == 0) {
                labels.push_back(Shown(*label));
                lists.push_back(Shown(*list));
            }
        }
        const double ms = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
        ASSERT_EQ(labels.size(), 4u);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_NE(labels[i], labels[i - 1]) << "quarter " << i;
            EXPECT_NE(lists[i], lists[i - 1]) << "quarter " << i;
        }
        const int frames = static_cast<int>(ms / 16.7);
        if (rhythm.stepMs > 17) {
            // Every pause comes after more than a frame: every pause paints
            // (the list's rows only while new ones come into view).
            EXPECT_GE(labelPaints.Paints(), rhythm.pauses);
        } else {
            // Not one paint a pause, and no more than one a frame.
            EXPECT_LT(labelPaints.Paints(), rhythm.pauses / 2);
            EXPECT_LE(listPaints.Paints(), frames + 2) << ms << " ms";
            EXPECT_LE(labelPaints.Paints(), frames + 2) << ms << " ms";
        }
        EXPECT_GE(labelPaints.Paints(), 4);
        // Once control is back in the loop, the screen shows the last state.
        label->SetCaption(u"");
        Settle();
        EXPECT_EQ(Shown(*list),
                  Widget(list)->grab().toImage().convertToFormat(Shown(*list).format()));
        EXPECT_EQ(list->Count(), rhythm.pauses * rhythm.linesPerPause);
    }
}

// A pause that held its repaint back and is followed by no other: the
// repaint still comes, without any further pause.
TEST_F(PaintPace, aRepaintHeldBackComesWithoutAnotherPause) {
    platform::Application::Instance()->ProcessMessages(); // paints: a frame starts
    label->SetCaption(u"42 %");
    const QImage before = Shown(*label);
    platform::Application::Instance()->ProcessMessages(); // within the frame: held back
    EXPECT_EQ(Shown(*label), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(*label) != before; }, 1000));
}

} // namespace
