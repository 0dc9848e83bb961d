// What the list shows after a new calculation: its first line, whatever the
// user had scrolled to in the one before.

#include "gui_support.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class CalculationView : public testing::Test {
protected:
    void SetUp() override {
        window = ShowMainWindow();
        QApplication::setActiveWindow(Widget(window.get()));
        ASSERT_TRUE(QTest::qWaitForWindowActive(Widget(window.get())));
    }
    void Calculate(const QString& persons) {
        Widget(window->Edit1)->setText(persons);
        Widget(window->Edit2)->setText(QStringLiteral("3"));
        QTest::mouseClick(Widget(window->Button1), Qt::LeftButton);
        QApplication::processEvents(); // the scroll bar follows the last lines
    }
    void WheelDown(int notches) {
        QWidget* rows = Widget(window->Liste)->viewport();
        const QPoint at(100, 100);
        for (int i = 0; i < notches; ++i) {
            QWheelEvent wheel(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(rows, &wheel);
        }
    }
    // The row at the top of the list's view, by where the first line stands.
    int TopRow() const { return Widget(window->Liste)->verticalScrollBar()->value(); }

    std::unique_ptr<TFrundreim> window;
};

TEST_F(CalculationView, aNewCalculationShowsTheListFromItsTop) {
    const struct {
        const char* persons;
        const char* how;
    } cases[] = {{"100", "wheel"}, {"20000", "Ctrl+End"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Calculate(QString::fromLatin1(c.persons));
        if (QLatin1String(c.how) == QLatin1String("wheel")) {
            WheelDown(10);
        } else {
            Widget(window->Liste)->setFocus();
            QTest::keyClick(Widget(window->Liste), Qt::Key_End, Qt::ControlModifier);
        }
        ASSERT_GT(TopRow(), 20);
        Calculate(QString::fromLatin1(c.persons));
        EXPECT_EQ(TopRow(), 0);
        EXPECT_EQ(Widget(window->Liste)->Line(0).left(15), QStringLiteral("Optimale Weite "));
    }
}

} // namespace
