// What a screen reader learns about the main window through Qt's
// accessibility interfaces: names, labels, values and roles.

#include "gui_support.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <gtest/gtest.h>

namespace {

class Accessibility : public testing::Test {
protected:
    // Qt answers these queries whether or not a screen reader listens; it
    // also builds interfaces for the events a window sends while it is built,
    // so a window made here meets the same caching as one under a reader.
    void SetUp() override { window = ShowMainWindow(); }
    // ASSERT cannot be used in a function that returns a value, so a missing interface is reported
    // with EXPECT and null is returned; the loops below stop on it with ASSERT_NE. Qt keeps the
    // interface in its own cache, so a test must not delete it.
    static QAccessibleInterface* Interface(QObject* object) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
        return iface;
    }
    // Searches the window's whole widget tree by objectName, so the control names in the tables
    // below have to be object names. An unknown name adds a failure that quotes it, and null comes
    // back.
    QWidget* Control(const char* name) const {
        auto* control = Widget(window.get())->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::unique_ptr<TFrundreim> window;
};

TEST_F(Accessibility, windowIsAFrameWithItsTitle) {
    QAccessibleInterface* iface = Interface(Widget(window.get()));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Window);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromStdU16String(TFrundreim::Title()));
    // Readers find it as one of the application's windows.
    EXPECT_GE(Interface(QCoreApplication::instance())->indexOfChild(iface), 0);
    // A plain child area stays what it was.
    EXPECT_NE(Interface(Widget(window->Panel2))->role(), QAccessible::Window);
}

// Each row checks one name in two places: Edit1 and its Label2 both have to read "Personenzahl".
// The relation is followed from the field to the label and back, so a link known to one side alone
// fails.
TEST_F(Accessibility, everyNumberFieldIsNamedAndLabelledByItsLabel) {
    const struct {
        const char* field;
        const char* label;
        const char* name;
        QAccessible::Role role;
        const char* value;
    } cases[] = {
        {"Edit1", "Label2", "Personenzahl", QAccessible::EditableText, "100"},
        {"Edit2", "Label3", "Abzählweite", QAccessible::EditableText, "3"},
        {"SpinEdit1", "Label4", "Personenzahl", QAccessible::SpinBox, "41"},
        {"SpinEdit2", "Label5", "Abzählweite", QAccessible::SpinBox, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QAccessibleInterface* iface = Interface(Control(c.field));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), c.value);

        // Asking for Label gives the objects that label this field, each paired with its relation.
        // The size is asserted first because front() on an empty list is undefined.
        const auto labels = iface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->object(), Control(c.label));
        EXPECT_EQ(labels.front().first->text(QAccessible::Name).toStdString(), c.name);
        // Seen from the label: it labels this field.
        const auto labelled = labels.front().first->relations(QAccessible::Labelled);
        ASSERT_EQ(labelled.size(), 1);
        EXPECT_EQ(labelled.front().first->object(), Control(c.field));
    }
}

TEST_F(Accessibility, spinEditsReportValueAndRange) {
    const struct {
        // A pointer to member names a spin edit without needing a window, which keeps the table
        // constant. In window.get()->*c.spin the member c.spin is taken first, because . binds
        // tighter than ->*.
        platform::SpinEdit* TFrundreim::*spin;
        int value, minimum, maximum;
    } cases[] = {
        {&TFrundreim::SpinEdit1, 41, 1, 50},
        {&TFrundreim::SpinEdit2, 3, 2, 50},
    };
    for (const auto& c : cases) {
        QAbstractSpinBox* spin = Widget(window.get()->*c.spin);
        SCOPED_TRACE(spin->objectName().toStdString());
        QAccessibleInterface* iface = Interface(spin);
        ASSERT_NE(iface, nullptr);
        QAccessibleValueInterface* value = iface->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toInt(), c.value);
        EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        // The text interface reads the field as typed.
        ASSERT_NE(iface->textInterface(), nullptr);
        // The range from 0 to characterCount() covers the whole text, so anything shown around the
        // number would fail the comparison.
        EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
                  QString::number(c.value));
    }

    // The value reads as the field does: unclamped, the minimum for no number;
    // setting it writes clamped, as the arrows do.
    QAbstractSpinBox* spin = Widget(window->SpinEdit1);
    // This one interface is used by both loops below, so it has to follow the field as its text
    // changes.
    QAccessibleValueInterface* value = Interface(spin)->valueInterface();
    ASSERT_NE(value, nullptr);
    const struct {
        const char* typed;
        int read;
    } reads[] = {{"99", 99}, {"0", 0}, {"-3", -3}, {"abc", 1}, {"", 1}, {"$10", 16}};
    // The range is 1 to 50, yet 99 and -3 read as they stand. "$10" is hexadecimal and reads as
    // 16, while the text value still has to be "$10".
    for (const auto& r : reads) {
        SCOPED_TRACE(r.typed);
        window->SpinEdit1->SetText(QString::fromUtf8(r.typed).toStdU16String());
        EXPECT_EQ(value->currentValue().toInt(), r.read);
        EXPECT_EQ(Interface(spin)->text(QAccessible::Value).toStdString(), r.typed);
    }
    const struct {
        int set;
        const char* shown;
    } writes[] = {{7, "7"}, {99, "50"}, {0, "1"}, {50, "50"}};
    // Checks the field's text, because currentValue() does not clamp: 99 has to be written as "50"
    // and 0 as "1", while 7 and the upper limit 50 pass unchanged.
    for (const auto& w : writes) {
        SCOPED_TRACE(w.set);
        value->setCurrentValue(w.set);
        EXPECT_EQ(spin->text().toStdString(), w.shown);
    }
}

TEST_F(Accessibility, listLogAndCircleHaveShortNames) {
    const struct {
        const char* control;
        const char* name;
        QAccessible::Role role;
    } cases[] = {
        {"Liste", "Reihenfolge", QAccessible::List},
        {"Memo1", "Protokoll", QAccessible::EditableText},
        {"Paintbox", "Kreis", QAccessible::Client},
    };
    // The expected names differ from the object names, so falling back on "Liste" or "Memo1" would
    // fail here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = Interface(Control(c.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(iface->role(), c.role);
    }
}

TEST_F(Accessibility, buttonsAndLabelsKeepTheirTexts) {
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"Button1", "Berechnung"},
        {"Button2", "Zurücksetzen"},
        {"Label1", "0 %"},
        {"Label6", "Zum Start des Auswahlprozesses eine Person anklicken"},
    };
    // toStdString() gives UTF-8, so the ü in "Zurücksetzen" is compared byte by byte with the
    // literal in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = Interface(Control(c.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    }
}

} // namespace
