// The spin edit as every backend keeps its rules (platform/spin_rules.h),
// through real keys, typing and the focus leaving it: the text stays as
// typed until a step, a write or leaving the field.

#include "contract/probe.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/spin_edit.h"
#include "spin_read_cases.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using platform::Text;

// A spin edit with the circle pane's count range, and a neighbour in the
// tab order to leave it for.
class SpinEdit : public testing::Test {
protected:
    SpinEdit() {
        platform::Application::Instance()->ResetTerminated();
        form.SetFont({u"DejaVu Sans", 12});
        spin->SetBounds({10, 10, 57, 23});
        spin->SetRange(spin_cases::kMin, spin_cases::kMax);
        spin->SetValue(41);
        neighbour->SetBounds({10, 50, 60, 22});
        form.SetTabOrder({spin, neighbour});
        contract::Show(form);
        spin->SetFocus();
        contract::HandlePending();
    }
    platform::Form form{u"Probe", {200, 100}};
    platform::SpinEdit* spin = form.Create<platform::SpinEdit>(form);
    platform::Edit* neighbour = form.Create<platform::Edit>(form, u"");
};

TEST_F(SpinEdit, readsTheTextWithoutClampingAndLeavingClamps) {
    for (const auto& c : spin_cases::kReadAndLeave) {
        const Text typed(c.typed);
        SCOPED_TRACE(platform::ToUtf8(typed));
        spin->SetFocus();
        spin->SetText(typed);
        EXPECT_EQ(spin->Value(), c.read);
        EXPECT_EQ(spin->GetText(), typed); // reading changes nothing
        contract::Press(contract::Key::Tab);
        EXPECT_TRUE(contract::HasFocus(*neighbour));
        EXPECT_EQ(spin->GetText(), Text(c.left));
    }
}

TEST_F(SpinEdit, writingClamps) {
    const std::pair<std::int64_t, Text> cases[] = {{99, u"50"}, {0, u"1"},   {-5, u"1"},
                                                   {7, u"7"},   {17, u"17"}, {-5000000000, u"1"}};
    for (const auto& [value, shown] : cases) {
        spin->SetValue(value);
        EXPECT_EQ(spin->GetText(), shown) << value;
        EXPECT_EQ(spin->Value(), std::stoi(platform::ToUtf8(shown)));
    }
}

// Up and Down step from the value as typed, then clamp; the page keys do
// nothing.
TEST_F(SpinEdit, arrowKeysStepFromTheUnclampedValue) {
    const struct {
        Text typed;
        contract::Key key;
        Text after;
    } cases[] = {
        {u"99", contract::Key::Up, u"50"},     {u"99", contract::Key::Down, u"50"},
        {u"abc", contract::Key::Up, u"2"},     {u"10", contract::Key::Up, u"11"},
        {u"10", contract::Key::Down, u"9"},    {u"1", contract::Key::Down, u"1"},
        {u"-7", contract::Key::Up, u"1"},      {u"2147483647", contract::Key::Up, u"50"},
        {u"10", contract::Key::PageUp, u"10"}, {u"10", contract::Key::PageDown, u"10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << platform::ToUtf8(c.typed) << ", key " << static_cast<int>(c.key));
        spin->SetText(c.typed);
        contract::Press(c.key);
        EXPECT_EQ(spin->GetText(), c.after);
    }
}

// Typing takes digits, signs and the locale's decimal point only; Backspace
// edits, and Enter neither changes the text nor moves the focus.
TEST_F(SpinEdit, typingTakesDigitsSignsAndTheDecimalPointOnly) {
    spin->SetText(u"");
    const Text point(1, contract::DecimalPoint());
    contract::Type(u"a1b+-" + point + u"x 2");
    EXPECT_EQ(spin->GetText(), u"1+-" + point + u"2");
    spin->SetText(u"12");
    contract::Press(contract::Key::End);
    contract::Press(contract::Key::Backspace);
    EXPECT_EQ(spin->GetText(), u"1");
    contract::Press(contract::Key::Return);
    EXPECT_EQ(spin->GetText(), u"1");
    EXPECT_TRUE(contract::HasFocus(*spin));
}

} // namespace
