/*
 * Drives one spin edit with simulated keys, mouse presses and focus changes, and checks the text
 * it shows and the number it reads. The fixture sets the range 1 to 50 through the platform
 * control, while the tests mostly act on the native widget behind it, so both must agree on one
 * state. Text placed by Type skips the key filter, which lets a test start from content that
 * keystrokes could not produce. The focus checks need the window active and the spin edit focused
 * first.
 */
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
        // Focus reaches a widget only in an active window, so setFocus has to come after this
        // wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
    }
    void Type(const QString& text) { control->SetText(text.toStdU16String()); }
    QString Text() const { return spin->text(); }
    QPoint ButtonCentre(QStyle::SubControl button) { return SpinButtonCentre(*spin, button); }

    // The form must stay declared before window, whose initializer already asks it for its native
    // widget.
    platform::Form form{u"", {200, 100}};
    QWidget& window = *platform::native::WidgetOf(form);
    platform::SpinEdit* control = nullptr;
    platform::native::SpinEditWidget* spin = nullptr;
    QLineEdit* neighbour = nullptr;
};

TEST_F(SpinEditRules, readsTheTextWithoutClampingAndLeavingClamps) {
    const struct {
        const char* typed;
        int read;           // Value while the focus is still in the field
        // Only a readable number outside 1 to 50 is rewritten. "$10" reads as 16, lies in range
        // and stays as typed, while "0x40" reads as 64 and becomes "50". Text that is no number
        // reads as 1, yet stays too.
        const char* leftAs; // the text once the focus has left
    } cases[] = {
        {"99", 99, "50"},
        {"0", 0, "1"},
        {"-3", -3, "1"},
        {"50", 50, "50"},
        {"$10", 16, "$10"},
        {" 7", 7, " 7"},
        {"7 ", 1, "7 "},
        {"", 1, ""},
        {"abc", 1, "abc"},
        {"4,5", 1, "4,5"},
        {"2147483648", 1, "2147483648"},
        {"0x40", 64, "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The round before ended with the focus in the neighbour. Without taking it back, Tab
        // would not make the spin edit lose the focus, and nothing would clamp.
        spin->setFocus();
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(spin->Value(), c.read);
        EXPECT_EQ(Text(), QString::fromUtf8(c.typed)); // reading changes nothing
        QTest::keyClick(spin, Qt::Key_Tab);
        EXPECT_TRUE(neighbour->hasFocus());
        EXPECT_EQ(Text(), QString::fromUtf8(c.leftAs));
    }
}

TEST_F(SpinEditRules, writingClamps) {
    spin->SetValue(99);
    EXPECT_EQ(Text(), "50");
    spin->SetValue(-5);
    EXPECT_EQ(Text(), "1");
    spin->SetValue(17);
    EXPECT_EQ(Text(), "17");
}

// The step is added to the number as typed and the sum is clamped afterwards: "99" goes down to 98
// and so shows "50", not "49". "abc" counts as 1 and goes up to "2". From 2147483647 a step up
// must not wrap to a negative number, which would show "1".
TEST_F(SpinEditRules, arrowKeysStepFromTheUnclampedValue) {
    const struct {
        const char* typed;
        Qt::Key key;
        const char* result;
    } cases[] = {
        {"99", Qt::Key_Up, "50"}, {"99", Qt::Key_Down, "50"},       {"abc", Qt::Key_Up, "2"},
        {"10", Qt::Key_Up, "11"}, {"10", Qt::Key_Down, "9"},        {"1", Qt::Key_Down, "1"},
        {"-7", Qt::Key_Up, "1"},  {"2147483647", Qt::Key_Up, "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(QString::fromUtf8(c.typed));
        QTest::keyClick(spin, c.key);
        EXPECT_EQ(Text(), QString::fromUtf8(c.result));
    }
}

TEST_F(SpinEditRules, typingTakesDigitsSignsAndDecimalPointOnly) {
    Type(QString());
    // The accepted decimal point follows the default locale, so the test builds its input and its
    // expected text from it.
    const QString decimalPoint = QLocale().decimalPoint();
    QTest::keyClicks(spin, QStringLiteral("a1b+-") + decimalPoint + QStringLiteral("x 2"));
    EXPECT_EQ(Text(), QStringLiteral("1+-") + decimalPoint + QStringLiteral("2"));
    Type(QStringLiteral("12"));
    QTest::keyClick(spin, Qt::Key_Backspace);
    EXPECT_EQ(Text(), "1");
    // Neither key confirms, clears or moves on: the text and the focus both stay.
    QTest::keyClick(spin, Qt::Key_Return);
    QTest::keyClick(spin, Qt::Key_Enter);
    EXPECT_EQ(Text(), "1");
    EXPECT_TRUE(spin->hasFocus());
}

// The key filter judges single keystrokes, not pasted text, so letters and spaces arrive whole and
// the field then reads as its minimum.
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
    // One entry for each text change during the hold, in milliseconds since the clock started.
    std::vector<qint64> stepsAt;
    const QMetaObject::Connection steps =
        QObject::connect(spin->findChild<QLineEdit*>(), &QLineEdit::textChanged,
                         [&] { stepsAt.push_back(pressed.elapsed()); });
    // The clock starts before the press, so a measured first delay can only come out longer than
    // the real one, never shorter.
    pressed.start();
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stepsAt.size() >= 2; }, 5000));
    // Disconnecting before the release keeps the final step out of stepsAt, whose size is then
    // exactly the number of repeats. With two repeats the text is 12, and the release makes it 13.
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
    // With a first delay of 400 ms each hold lasts about 390 ms, and a timer firing 20 ms early
    // would step at 380 ms, inside the hold. As that happens only now and then, one try would
    // prove little.
    constexpr int kTries = 20;
    const QPoint up = ButtonCentre(QStyle::SC_SpinBoxUp);
    int judged = 0;
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE(i);
        // Starting each try from 10 makes "11" mean exactly one step, the one on release; an early
        // repeat would give "12".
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
    // With fewer than 10 of the 20 holds ended in time, the test counts as skipped rather than
    // passed on thin evidence.
    if (judged < kTries / 2) {
        GTEST_SKIP() << "only " << judged << " holds ended in time";
    }
}

} // namespace
