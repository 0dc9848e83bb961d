// The circle pane on a dense screen: run with QT_SCALE_FACTOR set above 1.

#include "circle/circle_painting.h"
#include "gui_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using urundreim::ChosenIndex;
using urundreim::Geometry;

// What each ratio should give, worked out by hand: the surface of 615 x 640
// logical pixels, the whole factor by which the 28 x 29 faces grow, and where
// person 1's face (logical corner 293, 30) begins in device pixels: its
// device rectangle is 586, 60, 56 x 58 at ratio 2 and 440, 45, 42 x 44 at
// ratio 1.5, where the face keeps its size, 7 pixels in from either corner.
struct RatioFacts {
    qreal ratio;
    QSize surface;
    int factor;
    QPoint firstFace;
};
// At ratio 1.5 the width 615 becomes 922.5 and is rounded up to 923. A face then has 42 x 44
// pixels for its 28 x 29, leaving 14 and 15 over; half of that, in whole pixels, is 7 each way, so
// 440, 45 becomes 447, 52.
constexpr RatioFacts kRatios[] = {
    {2.0, {1230, 1280}, 2, {586, 60}},
    {1.5, {923, 960}, 1, {447, 52}},
};

// Opens the window at the ratio asked for in the environment and picks the matching row of facts.
// Mouse points, widget sizes and Geometry stay in logical pixels, while the surface is read in
// device pixels, so DeviceRect has to stand between the two.
class DenseScreen : public testing::Test {
protected:
    void SetUp() override {
        window = ShowMainWindow();
        ratio = Widget(window->Paintbox)->devicePixelRatio();
        // An unset variable converts to 0, so the check below stops the test with a message
        // instead of letting it run at ratio 1.
        const qreal asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        ASSERT_GT(asked, 1) << "meant to run with QT_SCALE_FACTOR above 1";
        ASSERT_EQ(ratio, asked);
        for (const RatioFacts& known : kRatios) {
            if (known.ratio == ratio) {
                facts = known;
            }
        }
        // If no row matched, facts still has the ratio 0 it was initialised with, and the test
        // stops here. A new scale factor therefore needs a row in kRatios first.
        ASSERT_EQ(facts.ratio, ratio) << "no facts worked out for this ratio";
    }

    const QImage& Surface() const { return Widget(window->Paintbox)->Surface(); }
    QRect DeviceRect(CirclePoint corner, QSize size) const {
        return DeviceRectOf(QRect(QPoint(corner.x, corner.y), size), ratio);
    }
    QString FaceOf(int number) const { return ::FaceOf(*window, number, facts.factor); }
    QStringList Faces(int persons) const { return ::Faces(*window, persons, facts.factor); }
    void SetCircle(int persons, int step) {
        window->SpinEdit1->SetValue(persons);
        window->SpinEdit2->SetValue(step);
    }
    void PressOnPerson(int number) {
        // Reads the shared Geometry, so the circle must already have been drawn for the count now
        // set; after SetCircle alone the point would belong to the old count.
        const CirclePoint p = Geometry.PersonPoint(number - 1);
        QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(p.x, p.y));
    }
    QImage Shown() const {
        return Widget(window->Paintbox)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<TFrundreim> window;
    qreal ratio = 1;
    RatioFacts facts{};
};

TEST_F(DenseScreen, theCircleIsDrawnInDevicePixelsAtTheSamePlaces) {
    EXPECT_EQ(Surface().devicePixelRatio(), ratio);
    EXPECT_EQ(Surface().size(), facts.surface);
    // Sizes and places in logical pixels as ever.
    EXPECT_EQ(Widget(window->Paintbox)->size(), QSize(615, 640));
    EXPECT_EQ(Widget(window->Paintbox)->mapTo(Widget(window.get()), QPoint(0, 0)), QPoint(351, 81));
    EXPECT_EQ(Geometry.CenterX, 307);
    EXPECT_EQ(Geometry.CenterY, 320);
    EXPECT_EQ(Faces(41), QStringList(41, QStringLiteral("pic1")));
    // Person 1's face pixel for pixel where it was worked out to begin, on
    // white around it.
    const QImage face = ImageOf(window->pic1->Picture());
    const CirclePoint first = Geometry.FaceTopLeft(0);
    // The firstFace values were worked out from this corner. Should the layout move, the table has
    // to be worked out again, so there is no use in going on.
    ASSERT_EQ(first, (CirclePoint{293, 30}));
    // The whole device rectangle of the face is checked, not just the grown picture in it. At
    // ratio 2 the two coincide; at 1.5 the picture is smaller and the margin around it must be
    // white.
    const QRect covered = DeviceRect(first, face.size());
    const QRect grown(facts.firstFace, face.size() * facts.factor);
    for (int y = covered.top(); y <= covered.bottom(); ++y) {
        for (int x = covered.left(); x <= covered.right(); ++x) {
            // Whole-number division maps a block of device pixels back to one picture pixel: at
            // factor 2, x = 586 and 587 both give 0, and 588 gives 1. In the margin the result can
            // lie outside the picture, so it is used only where grown contains the point.
            const QPoint in((x - facts.firstFace.x()) / facts.factor,
                            (y - facts.firstFace.y()) / facts.factor);
            const QRgb expected = grown.contains(x, y) ? face.pixel(in) : qRgb(255, 255, 255);
            ASSERT_EQ(Surface().pixel(x, y), expected) << x << "," << y;
        }
    }
    // The numbers in black, where they stand at ratio 1.
    for (int i : {0, 9, 40}) {
        const CirclePoint number = Geometry.NumberTopLeft(i);
        const QRect device = DeviceRect(number, QSize(24, 16));
        int ink = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                ink += qGray(Surface().pixel(x, y)) < 80;
            }
        }
        // The ink needed grows with the area of a digit: more than 20 dark pixels at ratio 2, more
        // than 11.25 at 1.5.
        EXPECT_GT(ink, 5 * ratio * ratio) << "number " << i + 1;
    }
    EXPECT_EQ(Shown(), Surface());
}

TEST_F(DenseScreen, fiftyFacesCombineByAndPixelForPixel) {
    SetCircle(50, 3);
    window->D8C(window->Button2);
    const QImage face = ImageOf(window->pic1->Picture());
    int overlapping = 0;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i + 1);
        const QRect a = DeviceRect(Geometry.FaceTopLeft(i), face.size());
        const QRect b = DeviceRect(Geometry.FaceTopLeft((i + 1) % 50), face.size());
        // Each picture is made to the size of its own device rectangle, so pixels can be looked up
        // relative to that rectangle's corner, with any margin included.
        const QImage faceA = GrownPicture(face, a.size(), facts.factor);
        const QImage faceB = GrownPicture(face, b.size(), facts.factor);
        for (int y = a.top(); y <= a.bottom(); ++y) {
            for (int x = a.left(); x <= a.right(); ++x) {
                const QRgb own = faceA.pixel(x - a.left(), y - a.top());
                const QRgb shown = Surface().pixel(x, y);
                if (b.contains(x, y)) {
                    ++overlapping;
                    ASSERT_EQ(shown, (own & faceB.pixel(x - b.left(), y - b.top())) | 0xff000000u);
                } else if (own != qRgb(255, 255, 255)) {
                    // White pixels of the face are left out, because under AND white lets whatever
                    // else is drawn there show through.
                    ASSERT_EQ(shown, own) << x << "," << y;
                }
            }
        }
    }
    // Makes sure the faces really overlapped, so that the AND comparison was put to use.
    EXPECT_GT(overlapping, 0);
}

TEST_F(DenseScreen, pressesAndRunsAreExact) {
    const struct {
        int pressed;
        QStringList faces;
        QString lastLine;
    } cases[] = {
        {4,
         {"pic2", "pic2", "pic2", "pic3", "pic2", "pic2", "pic2"},
         QStringLiteral("Richtig gewählt!")},
        {5,
         {"pic2", "pic2", "pic2", "pic1", "pic4", "pic2", "pic2"},
         QStringLiteral("Nummer 4 ist der Gewinner")},
    };
    SetCircle(7, 3);
    // Redraws for seven persons before the first press, which PressOnPerson relies on. The second
    // case follows without a reset, so it also shows that a press clears away the faces of the run
    // before.
    window->D8C(window->Button2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        PressOnPerson(c.pressed);
        EXPECT_EQ(ChosenIndex, c.pressed - 1);
        EXPECT_EQ(LinesOf(*window->Memo1).back(), c.lastLine);
        EXPECT_EQ(Faces(7), c.faces);
    }
    // A repaint of one face's rectangle brings back the plain face there alone.
    const CirclePoint five = Geometry.FaceTopLeft(4);
    // The rectangle is in logical pixels, as QWidget expects, although at ratio 2 it covers 56 x
    // 58 pixels of the surface. A wrong conversion would leave part of pic4 standing or wipe a
    // neighbour's pic2.
    Widget(window->Paintbox)->repaint(QRect(five.x, five.y, 28, 29));
    EXPECT_EQ(Faces(7), QStringList({"pic2", "pic2", "pic2", "pic1", "pic1", "pic2", "pic2"}));
    Widget(window->Paintbox)->repaint();
    EXPECT_EQ(Faces(7), QStringList(7, QStringLiteral("pic1")));
    EXPECT_EQ(Shown(), Surface());
}

} // namespace
