#include "platform/form.h"
#include "platform/qt/conversions.h"
#include "platform/qt/spin_edit.h"
#include "platform/spin_edit.h"
#include "spin_buttons.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A spin edit with the circle pane's count range and a neighbour to Tab to.
class SpinEditRules : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        control = form.Create<platform::SpinEdit>(form);
        spin = platform::native::WidgetOf<platform::native::SpinEditWidget>(*control);
        control->SetRange(1, 50);
        control->SetValue(41);
        neighbour = new QLineEdit(&window);
        layout->addWidget(spin);
        layout->addWidget(neighbour);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
    }
    void Type(const QString& text) { control->SetText(text.toStdU16String()); }
    QString Text() const { return spin->text(); }
    QPoint ButtonCentre(QStyle::SubControl button) { return SpinButtonCentre(*spin, button); }

    platform::Form form{u"", {200, 100}};
    QWidget& window = *platform::native::WidgetOf(form);
    platform::SpinEdit* control = nullptr;
    platform::native::SpinEditWidget* spin = nullptr;
    QLineEdit* neighbour = nullptr;
};

// Enter on the keypad, as Return (in the contract), neither changes the
// text nor moves the focus.
TEST_F(SpinEditRules, keypadEnterLeavesTextAndFocus) {
    Type(QStringLiteral("1"));
    QTest::keyClick(spin, Qt::Key_Enter);
    EXPECT_EQ(Text(), "1");
    EXPECT_TRUE(spin->hasFocus());
}

TEST_F(SpinEditRules, pasteTakesAnyText) {
    Type(QString());
    QApplication::clipboard()->setText(QStringLiteral("Zwölf 12"));
    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), QStringLiteral("Zwölf 12"));
    EXPECT_EQ(spin->Value(), 1);
}

TEST_F(SpinEditRules, buttonsStepOnReleaseAndRepeatWhileHeld) {
    Type(QStringLiteral("10"));
    const QPoint up = ButtonCentre(QStyle::SC_SpinBoxUp);
    const QPoint down = ButtonCentre(QStyle::SC_SpinBoxDown);
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(Text(), "10"); // nothing yet while the button is down
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(Text(), "11");

    QTest::mouseClick(spin, Qt::LeftButton, {}, down);
    EXPECT_EQ(Text(), "10");

    // Held: a step after 400 ms, then every 100 ms, and one more on release.
    QElapsedTimer pressed;
    std::vector<qint64> stepsAt;
    const QMetaObject::Connection steps =
        QObject::connect(spin->findChild<QLineEdit*>(), &QLineEdit::textChanged,
                         [&] { stepsAt.push_back(pressed.elapsed()); });
    pressed.start();
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stepsAt.size() >= 2; }, 5000));
    QObject::disconnect(steps);
    EXPECT_GE(stepsAt[0], platform::native::SpinEditWidget::kInitialRepeatMs);
    EXPECT_GE(stepsAt[1] - stepsAt[0], platform::native::SpinEditWidget::kRepeatMs - 5);
    const int held = Text().toInt();
    EXPECT_EQ(held, 10 + static_cast<int>(stepsAt.size()));
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(Text().toInt(), held + 1);

    // Released away from the button: no step.
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(Text().toInt(), held + 1);

    // Another mouse button does nothing.
    QTest::mouseClick(spin, Qt::RightButton, {}, up);
    EXPECT_EQ(Text().toInt(), held + 1);
}

TEST_F(SpinEditRules, heldButtonNeverRepeatsBeforeItsFirstDelay) {
    // Just short of the first delay: only the release steps. A coarse timer
    // may fire up to 5 % (20 ms) early and would step here in some tries.
    constexpr int kHoldMs = platform::native::SpinEditWidget::kInitialRepeatMs - 10;
    constexpr int kTries = 20;
    const QPoint up = ButtonCentre(QStyle::SC_SpinBoxUp);
    int judged = 0;
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE(i);
        Type(QStringLiteral("10"));
        QElapsedTimer held;
        held.start();
        QTest::mousePress(spin, Qt::LeftButton, {}, up);
        QTest::qWait(kHoldMs);
        const bool inTime = held.elapsed() < platform::native::SpinEditWidget::kInitialRepeatMs;
        QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
        if (!inTime) {
            continue; // the machine kept us past the first delay: a repeat is allowed
        }
        ++judged;
        EXPECT_EQ(Text(), "11");
    }
    if (judged < kTries / 2) {
        GTEST_SKIP() << "only " << judged << " holds ended in time";
    }
}

} // namespace
