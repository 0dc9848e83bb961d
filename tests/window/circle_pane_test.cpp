/*
 * Drives the circle pane of the main window with simulated mouse presses and checks three results:
 * the faces on the drawing surface, the lines in the log and the index of the chosen person. A
 * test sets the count and step in the two spin edits, presses a point on the paint box and
 * compares the outcome with a run worked out by hand. Changing the spin edits does not redraw by
 * itself; a reset or a press brings the new count into the picture. Geometry and ChosenIndex live
 * outside the window, so they hold what the latest draw or press left there. Persons are numbered
 * from 1, indices from 0.
 */
#include "circle/circle_painting.h"
#include "gui_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using urundreim::ChosenIndex;
using urundreim::Geometry;

class CirclePane : public testing::Test {
protected:
    void SetUp() override { window = ShowMainWindow(); }

    void SetCircle(int persons, int step) {
        window->SpinEdit1->SetValue(persons);
        window->SpinEdit2->SetValue(step);
    }
    // Where a person stands in the circle of the count now set, which the
    // press draws before it maps the point.
    CirclePoint PointOf(int number) const {
        // A geometry of its own is used because the shared Geometry may still describe the
        // previous count: after SetCircle(7, 3) without a reset it is still laid out for 41. The
        // arguments after the count are the pane's width and height and the width of a face, and
        // must match what the pane itself uses.
        CircleGeometry geometry;
        geometry.UpdateGeometry(window->SpinEdit1->Value(), 615, 640, 28);
        return geometry.PersonPoint(number - 1);
    }
    // Set the count before calling this, since the point is computed from the spin edit at that
    // moment.
    void PressOnPerson(int number, Qt::MouseButton button = Qt::LeftButton) {
        const CirclePoint p = PointOf(number);
        QTest::mousePress(Widget(window->Paintbox), button, {}, QPoint(p.x, p.y));
        QTest::mouseRelease(Widget(window->Paintbox), button, {}, QPoint(p.x, p.y));
    }
    const QImage& Surface() const { return Widget(window->Paintbox)->Surface(); }
    QString FaceOf(int number) const { return ::FaceOf(*window, number); }
    QStringList Faces(int persons) const { return ::Faces(*window, persons); }
    QStringList Log() const { return LinesOf(*window->Memo1); }

    std::unique_ptr<TFrundreim> window;
};

TEST_F(CirclePane, showingTheWindowDrawsThePlainCircle) {
    EXPECT_EQ(Geometry.CenterX, 307);
    EXPECT_EQ(Geometry.CenterY, 320);
    EXPECT_EQ(Geometry.FaceWidth, 28);
    EXPECT_EQ(Faces(41), QStringList(41, QStringLiteral("pic1")));
    // Once drawing is done the canvas must be back in plain copying, or a later draw would combine
    // with the old pixels instead of replacing them.
    EXPECT_EQ(window->Paintbox->GetCanvas().Mode(), platform::CopyMode::SrcCopy);

    // Numbers in black on white, and nothing but faces and numbers.
    std::vector<bool> covered(static_cast<std::size_t>(Surface().width() * Surface().height()));
    // Marks a rectangle in a row-by-row map of the surface. The loops include bottom() and right()
    // because QRect counts them as inside. Nothing is clipped, so the rectangle must lie wholly on
    // the surface.
    auto cover = [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                covered[static_cast<std::size_t>(y * Surface().width() + x)] = true;
            }
        }
    };
    for (int i = 0; i < 41; ++i) {
        const CirclePoint face = Geometry.FaceTopLeft(i);
        const CirclePoint number = Geometry.NumberTopLeft(i);
        cover(QRect(face.x, face.y, 28, 29));
        cover(QRect(number.x, number.y, 24, 16));
    }
    int darkOutside = 0;
    for (int y = 0; y < Surface().height(); ++y) {
        for (int x = 0; x < Surface().width(); ++x) {
            // Adds one for a pixel that lies outside the marked cells and is not pure white, so
            // even a faint stray pixel fails the test.
            darkOutside += !covered[static_cast<std::size_t>(y * Surface().width() + x)] &&
                           Surface().pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    EXPECT_EQ(darkOutside, 0);
    // Persons 1, 10 and 41 cover numbers of one and two digits and the last place in the circle.
    // Some dark pixels in the 24 x 16 cell are enough, as the exact glyphs depend on the font.
    for (int i : {0, 9, 40}) {
        const CirclePoint number = Geometry.NumberTopLeft(i);
        int ink = 0;
        for (int y = number.y; y < number.y + 16; ++y) {
            for (int x = number.x; x < number.x + 24; ++x) {
                ink += qGray(Surface().pixel(x, y)) < 80;
            }
        }
        EXPECT_GT(ink, 5) << "number " << i + 1;
    }
}

TEST_F(CirclePane, fiftyFacesOverlapButShowWhole) {
    SetCircle(50, 3);
    window->D8C(window->Button2);
    const QImage face = ImageOf(window->pic1->Picture());
    int overlapping = 0;
    for (int i = 0; i < 50; ++i) {
        const CirclePoint a = Geometry.FaceTopLeft(i);
        // The remainder closes the circle: the neighbour of index 49 is index 0.
        const CirclePoint b = Geometry.FaceTopLeft((i + 1) % 50);
        for (int y = 0; y < 29; ++y) {
            for (int x = 0; x < 28; ++x) {
                const QRgb own = face.pixel(x, y);
                const QRgb shown = Surface().pixel(a.x + x, a.y + y);
                // The same pixel seen from the neighbour's corner. If b starts 20 pixels to the
                // right of a, x = 25 gives bx = 5, inside b, while x = 10 gives -10, outside it.
                const int bx = a.x + x - b.x;
                const int by = a.y + y - b.y;
                if (bx >= 0 && bx < 28 && by >= 0 && by < 29) {
                    ++overlapping;
                    // Both pictures combined by AND.
                    EXPECT_EQ(shown, (own & face.pixel(bx, by)) | 0xff000000u) << i;
                } else if (own != qRgb(255, 255, 255)) {
                    EXPECT_EQ(shown, own) << "face " << i + 1 << " at " << x << "," << y;
                }
            }
        }
    }
    // Without any overlap the AND check above would never run and the test would pass for nothing.
    EXPECT_GT(overlapping, 0);
}

TEST_F(CirclePane, workedExampleChoosingTheWinner) {
    SetCircle(7, 3);
    window->D8C(window->Button2);
    PressOnPerson(4);
    EXPECT_EQ(ChosenIndex, 3);
    EXPECT_EQ(Log(),
              QStringList({"3 ist aus!", "6 ist aus!", "2 ist aus!", "7 ist aus!", "5 ist aus!",
                           "1 ist aus!", " ", "Nummer 4 ist der Gewinner", "Richtig gewählt!"}));
    // Persons counted out show pic2, and a winner who was also the chosen one shows pic3.
    EXPECT_EQ(Faces(7), QStringList({"pic2", "pic2", "pic2", "pic3", "pic2", "pic2", "pic2"}));
}

TEST_F(CirclePane, workedExampleChoosingALoser) {
    SetCircle(7, 3);
    PressOnPerson(5); // the press draws the circle of seven before it maps the point
    EXPECT_EQ(ChosenIndex, 4);
    EXPECT_EQ(Log(), QStringList({"3 ist aus!", "6 ist aus!", "2 ist aus!", "7 ist aus!", " ",
                                  "Pech!, Person 5 ist aus!", " ", "1 ist aus!", " ",
                                  "Nummer 4 ist der Gewinner"}));
    // The chosen loser, person 5, shows pic4. Person 4 wins without having been chosen and keeps
    // the plain pic1.
    EXPECT_EQ(Faces(7), QStringList({"pic2", "pic2", "pic2", "pic1", "pic4", "pic2", "pic2"}));
}

// Covers a circle of one, where nobody is counted out, and a step larger than the circle. With 3
// persons and step 5 the count goes 1, 2, 3, 1, 2, so 2 leaves first; then 3, 1, 3, 1, 3, so 3
// leaves and 1 wins.
TEST_F(CirclePane, runsOfTheEdgeCases) {
    const struct {
        int persons, step, pressed;
        QStringList log;
    } cases[] = {
        {1, 2, 1, {" ", "Nummer 1 ist der Gewinner", "Richtig gewählt!"}},
        {3,
         5,
         2,
         {" ", "Pech!, Person 2 ist aus!", " ", "3 ist aus!", " ", "Nummer 1 ist der Gewinner"}},
        // chosen person leaves last: two blank lines in a row
        {3,
         2,
         1,
         {"2 ist aus!", " ", "Pech!, Person 1 ist aus!", " ", " ", "Nummer 3 ist der Gewinner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.persons << " " << c.step);
        SetCircle(c.persons, c.step);
        window->D8C(window->Button2);
        PressOnPerson(c.pressed);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(CirclePane, anyButtonAndDoubleClicksRunToo) {
    SetCircle(7, 3);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // Emptied first, so that the last line read below must come from this press and not from
        // the run before.
        Widget(window->Memo1)->clear();
        PressOnPerson(4, button);
        EXPECT_EQ(Log().back(), "Richtig gewählt!");
    }
    Widget(window->Memo1)->clear();
    const CirclePoint p = PointOf(5);
    QTest::mouseDClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(p.x, p.y));
    // One losing run for person 5 writes 10 lines; two runs added together would give 20.
    EXPECT_EQ(Log().size(), 10); // the second press of the double-click ran again, afresh
    EXPECT_EQ(ChosenIndex, 4);
}

TEST_F(CirclePane, pressesFarFromTheCircleChooseByDirection) {
    QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(307, 320));
    // The centre has no direction of its own. Index 10 lies at 10 x 360 / 41, about 88 degrees
    // clockwise from the top, so the press counts as pointing right.
    EXPECT_EQ(ChosenIndex, 10);
    // (QTest takes the point (0, 0) for the widget's centre, so the corner pixel next to it.)
    QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(1, 0));
    EXPECT_EQ(ChosenIndex, 36);
    QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(614, 0));
    // The corner is 307 right of the centre and 320 above it, about 43.8 degrees clockwise from
    // the top. At 360 / 41, about 8.78 degrees a person, that is 4.99 steps, which rounds to index
    // 5.
    EXPECT_EQ(ChosenIndex, 5);
    EXPECT_EQ(Log().back(), "Nummer 31 ist der Gewinner");
}

TEST_F(CirclePane, aSecondPressStartsAfresh) {
    SetCircle(7, 3);
    PressOnPerson(5);
    PressOnPerson(4);
    // No reset lies between the two presses, so a leftover pic4 on person 5 would show that the
    // second run was drawn over the first.
    EXPECT_EQ(Faces(7), QStringList({"pic2", "pic2", "pic2", "pic3", "pic2", "pic2", "pic2"}));
    EXPECT_EQ(Log().size(), 9);
}

TEST_F(CirclePane, resetClearsTheLogAndRedraws) {
    SetCircle(7, 3);
    PressOnPerson(5);
    QTest::mouseClick(Widget(window->Button2), Qt::LeftButton);
    EXPECT_TRUE(Log().isEmpty());
    EXPECT_EQ(Faces(7), QStringList(7, QStringLiteral("pic1")));
}

TEST_F(CirclePane, aRepaintBringsBackThePlainCircleButKeepsTheLog) {
    SetCircle(7, 3);
    PressOnPerson(5);
    // Only part of the area: the plain faces come back there alone.
    const CirclePoint five = Geometry.FaceTopLeft(4);
    // repaint() paints at once, so the surface can be read on the next line. Person 5 goes from
    // pic4 back to pic1, while the others keep the faces of the run.
    Widget(window->Paintbox)->repaint(QRect(five.x, five.y, 28, 29));
    EXPECT_EQ(Faces(7), QStringList({"pic2", "pic2", "pic2", "pic1", "pic1", "pic2", "pic2"}));
    Widget(window->Paintbox)->repaint();
    EXPECT_EQ(Faces(7), QStringList(7, QStringLiteral("pic1")));
    EXPECT_EQ(Log().size(), 10);
    // The window shows what the surface holds.
    const QImage shown =
        Widget(window->Paintbox)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab was converted to RGB32 because images in different pixel formats do not compare
    // equal.
    EXPECT_EQ(shown, Surface());
}

TEST_F(CirclePane, aNewCountWaitsForTheNextPaint) {
    const QImage before = Surface();
    QTest::keyClick(Widget(window->SpinEdit1), Qt::Key_Up);
    EXPECT_EQ(window->SpinEdit1->Value(), 42);
    // The spin edit already says 42 here, but the picture still shows 41 persons until the button
    // redraws it.
    EXPECT_EQ(Surface(), before);
    QTest::mouseClick(Widget(window->Button2), Qt::LeftButton);
    EXPECT_EQ(Faces(42), QStringList(42, QStringLiteral("pic1")));
}

// Text typed but not yet brought into range is held to the range.
TEST_F(CirclePane, typedValuesOutOfRangeAreHeldToTheRange) {
    const struct {
        const char* persons;
        const char* step;
        int persons2, step2;
        int winner; // of persons2 counting out with step2
    } cases[] = {{"0", "3", 1, 3, 1}, {"-3", "3", 1, 3, 1}, {"99", "3", 50, 3, 11},
                 {"7", "1", 7, 2, 7}, {"7", "0", 7, 2, 7},  {"7", "2147483647", 7, 50, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.persons << " " << c.step);
        window->SpinEdit1->SetText(QString::fromLatin1(c.persons).toStdU16String());
        window->SpinEdit2->SetText(QString::fromLatin1(c.step).toStdU16String());
        // This point is straight above the centre, so it picks person 1 whatever the count is.
        QTest::mouseClick(Widget(window->Paintbox), Qt::LeftButton, {}, QPoint(307, 100));
        // The angle reveals which count was really used: 99 typed must give a fiftieth of the full
        // turn. For the step the winner does so: 7 persons with step 1 held to 2 lose 2, 4, 6, 1,
        // 5, 3, leaving 7.
        EXPECT_EQ(Geometry.AngleStep, 2 * std::numbers::pi_v<long double> / c.persons2);
        EXPECT_TRUE(Log().contains(QStringLiteral("Nummer %1 ist der Gewinner").arg(c.winner)));
        EXPECT_EQ(Widget(window->SpinEdit1)->text(),
                  QString::fromLatin1(c.persons)); // not rewritten
    }
}

} // namespace
