// The mouse wheel over a spin edit: it neither takes the keyboard focus
// (which moves by Tab or a click alone, so that leaving a field clamps it only
// then) nor changes a value. The wheel events come as the window system
// delivers them: spontaneous, to the widget under the pointer.

#include "platform/form.h"
#include "platform/qt/conversions.h"
#include "platform/qt/spin_edit.h"
#include "platform/spin_edit.h"
#include "spin_buttons.h"

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The circle pane's two spin edits, the second with an unconfirmed 99 typed
// into it and the focus still there.
class SpinEditWheel : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        countControl = form.Create<platform::SpinEdit>(form);
        count = platform::native::WidgetOf<platform::native::SpinEditWidget>(*countControl);
        countControl->SetRange(1, 50);
        countControl->SetValue(41);
        stepControl = form.Create<platform::SpinEdit>(form);
        step = platform::native::WidgetOf<platform::native::SpinEditWidget>(*stepControl);
        stepControl->SetRange(2, 50);
        stepControl->SetValue(3);
        layout->addWidget(count);
        layout->addWidget(step);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Prepare();
    }
    void Prepare() {
        count->SetValue(41);
        step->setFocus();
        stepControl->SetText(u"99");
        ASSERT_TRUE(step->hasFocus());
    }

    // A point on the spin edit: its text, or the middle of a button.
    QPoint At(platform::native::SpinEditWidget* spin, QStyle::SubControl part) const {
        if (part == QStyle::SC_SpinBoxEditField) {
            return QPoint(8, spin->height() / 2);
        }
        return SpinButtonCentre(*spin, part);
    }

    // One wheel event at a point of the spin edit, delivered to the widget
    // under it as a spontaneous event, as the window system's would be.
    void Wheel(platform::native::SpinEditWidget* spin, QPoint at, QPoint angleDelta,
               Qt::ScrollPhase phase, Qt::KeyboardModifiers modifiers) {
        const QPoint inWindow = spin->mapTo(&window, at);
        QWidget* target = window.childAt(inWindow);
        ASSERT_NE(target, nullptr);
        const QPointF local = target->mapFrom(&window, inWindow);
        QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), angleDelta, Qt::NoButton,
                          modifiers, phase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(target, &wheel);
    }

    platform::Form form{u"", {200, 100}};
    QWidget& window = *platform::native::WidgetOf(form);
    platform::SpinEdit* countControl = nullptr;
    platform::SpinEdit* stepControl = nullptr;
    platform::native::SpinEditWidget* count = nullptr;
    platform::native::SpinEditWidget* step = nullptr;
};

TEST_F(SpinEditWheel, neitherTakesTheFocusNorChangesAValue) {
    const struct {
        const char* what;
        bool overCount; // over the other spin edit, or over the one with the focus
        QStyle::SubControl part;
        QPoint angleDelta;
        Qt::ScrollPhase phase;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"up over the other's text",
         true,
         QStyle::SC_SpinBoxEditField,
         {0, 120},
         Qt::NoScrollPhase,
         Qt::NoModifier},
        {"down over the other's text",
         true,
         QStyle::SC_SpinBoxEditField,
         {0, -120},
         Qt::NoScrollPhase,
         Qt::NoModifier},
        {"up over the other's up button",
         true,
         QStyle::SC_SpinBoxUp,
         {0, 120},
         Qt::NoScrollPhase,
         Qt::NoModifier},
        {"down over the other's down button",
         true,
         QStyle::SC_SpinBoxDown,
         {0, -120},
         Qt::NoScrollPhase,
         Qt::NoModifier},
        {"a touchpad's scroll begins over the other",
         true,
         QStyle::SC_SpinBoxEditField,
         {0, 15},
         Qt::ScrollBegin,
         Qt::NoModifier},
        {"sideways over the other",
         true,
         QStyle::SC_SpinBoxEditField,
         {120, 0},
         Qt::NoScrollPhase,
         Qt::NoModifier},
        {"with Ctrl over the other",
         true,
         QStyle::SC_SpinBoxEditField,
         {0, 120},
         Qt::NoScrollPhase,
         Qt::ControlModifier},
        {"up over its own text",
         false,
         QStyle::SC_SpinBoxEditField,
         {0, 120},
         Qt::NoScrollPhase,
         Qt::NoModifier},
        {"down over its own down button",
         false,
         QStyle::SC_SpinBoxDown,
         {0, -120},
         Qt::NoScrollPhase,
         Qt::NoModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        platform::native::SpinEditWidget* spin = c.overCount ? count : step;
        for (int notch = 0; notch < 3; ++notch) {
            Wheel(spin, At(spin, c.part), c.angleDelta, c.phase, c.modifiers);
        }
        QApplication::processEvents();
        EXPECT_TRUE(step->hasFocus());
        EXPECT_FALSE(count->hasFocus());
        // Not clamped: the focus never left.
        EXPECT_EQ(step->text().toStdString(), "99");
        EXPECT_EQ(count->text().toStdString(), "41");
    }
}

} // namespace
