// What a screen reader learns of the Win32 controls through MSAA, asked as
// a reader asks (AccessibleObjectFromWindow, which sends WM_GETOBJECT): the
// names the window code gives, by label or directly, the roles, and the spin
// edit's value. In this process; the real program is read from a second
// process by the accessibility test of the installed layout.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/paint_box.h"
#include "platform/spin_edit.h"
#include "platform/win32/spin_edit.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>

namespace {

using platform::Text;

struct Answer {
    bool found = false;
    std::wstring name;
    LONG role = 0;
    std::wstring value;
};

Answer Ask(HWND window) {
    Answer answer;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        return answer;
    }
    answer.found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK && text) {
        answer.name = text;
    }
    SysFreeString(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK && text) {
        answer.value = text;
    }
    SysFreeString(text);
    VARIANT role{};
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        answer.role = role.lVal;
    }
    VariantClear(&role);
    object->Release();
    return answer;
}

// The role Windows' own object for the window's class gives (without the
// backend's wrapper): a list, a push button, a static text on Windows; wine's
// oleacc knows only edit fields apart and calls the others a client area.
LONG OwnRole(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object))) ||
        !object) {
        return -1;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    LONG own = -1;
    if (object->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        own = role.lVal;
    }
    object->Release();
    return own;
}

class Win32Accessible : public testing::Test {
protected:
    Win32Accessible() {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        form.SetFont({u"DejaVu Sans", 12});
        label->SetBounds({10, 10, 90, 16});
        edit->SetBounds({100, 10, 60, 22});
        spinLabel->SetBounds({10, 40, 90, 16});
        spin->SetBounds({100, 40, 57, 22});
        spin->SetRange(1, 50);
        spin->SetValue(41);
        list->SetBounds({10, 70, 100, 60});
        memo->SetBounds({120, 70, 100, 60});
        box->SetBounds({230, 10, 60, 60});
        button->SetBounds({230, 80, 97, 25});
        unnamed->SetBounds({10, 140, 60, 22});
        label->SetFocusControl(*edit);
        spinLabel->SetFocusControl(*spin);
        list->SetAccessibleName(u"Reihenfolge");
        memo->SetAccessibleName(u"Protokoll");
        box->SetAccessibleName(u"Kreis");
        form.ShowCentred();
        HandlePending();
    }
    ~Win32Accessible() override { CoUninitialize(); }
    HWND Field() const {
        return platform::native::StateAs<platform::native::SpinEditWindow>(
                   platform::native::HwndOf(*spin))
            ->Field();
    }

    platform::Form form{u"Probe", {400, 200}};
    platform::Label* label = form.Create<platform::Label>(form, u"Personenzahl");
    platform::Edit* edit = form.Create<platform::Edit>(form, u"100");
    platform::Label* spinLabel = form.Create<platform::Label>(form, u"Abzählweite");
    platform::SpinEdit* spin = form.Create<platform::SpinEdit>(form);
    platform::ListBox* list = form.Create<platform::ListBox>(form);
    platform::Memo* memo = form.Create<platform::Memo>(form);
    platform::PaintBox* box = form.Create<platform::PaintBox>(form);
    platform::Button* button = form.Create<platform::Button>(form, u"Berechnung");
    platform::Edit* unnamed = form.Create<platform::Edit>(form, u"7");
};

TEST_F(Win32Accessible, controlsTellNameRoleAndValue) {
    const struct {
        const char* what;
        HWND window;
        const wchar_t* name;
        LONG role;            // 0: Windows' own for the class (OwnRole)
        const wchar_t* value; // nullptr: not looked at
    } cases[] = {
        {"field named by its label", platform::native::HwndOf(*edit), L"Personenzahl",
         ROLE_SYSTEM_TEXT, L"100"},
        {"spin edit named by its label", platform::native::HwndOf(*spin), L"Abzählweite",
         ROLE_SYSTEM_SPINBUTTON, L"41"},
        {"the field inside the spin edit", Field(), L"Abzählweite", ROLE_SYSTEM_TEXT, L"41"},
        {"list", platform::native::HwndOf(*list), L"Reihenfolge", 0, nullptr},
        {"log", platform::native::HwndOf(*memo), L"Protokoll", ROLE_SYSTEM_TEXT, L""},
        {"paint box", platform::native::HwndOf(*box), L"Kreis", ROLE_SYSTEM_CLIENT, nullptr},
        {"button, by its caption", platform::native::HwndOf(*button), L"Berechnung", 0, nullptr},
        {"label, by its text", platform::native::HwndOf(*label), L"Personenzahl", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = Ask(c.window);
        ASSERT_TRUE(answer.found);
        EXPECT_EQ(answer.name, c.name);
        EXPECT_EQ(answer.role, c.role != 0 ? c.role : OwnRole(c.window));
        EXPECT_GT(answer.role, 0);
        if (c.value) {
            EXPECT_EQ(answer.value, c.value);
        }
    }
    // A field nobody named is still a text with its text as value, as
    // Windows' own object tells of its edit fields.
    const Answer plain = Ask(platform::native::HwndOf(*unnamed));
    ASSERT_TRUE(plain.found);
    EXPECT_EQ(plain.role, ROLE_SYSTEM_TEXT);
    EXPECT_EQ(plain.value, L"7");
}

// Read at the time of asking: the spin edit's text as typed, unclamped, and
// a label's new text.
TEST_F(Win32Accessible, valueAndNameFollowTheControls) {
    HWND spinWindow = platform::native::HwndOf(*spin);
    for (const Text& typed : {Text(u"99"), Text(u"abc"), Text(u""), Text(u"7")}) {
        spin->SetText(typed);
        EXPECT_EQ(Ask(spinWindow).value, platform::native::ToWide(typed));
    }
    spinLabel->SetCaption(u"&Weite");
    EXPECT_EQ(Ask(spinWindow).name, L"Weite");
    EXPECT_EQ(Ask(Field()).name, L"Weite");
}

// A reader sets a spin edit's value as its arrows would: a number held to
// the range; text that is no number is refused and changes nothing.
TEST_F(Win32Accessible, readerSetsTheSpinEditsValueWithinItsRange) {
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(platform::native::HwndOf(*spin),
                                         static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const struct {
        const wchar_t* set;
        HRESULT result;
        Text shown;
    } cases[] = {{L"7", S_OK, u"7"},    {L"99", S_OK, u"50"},          {L"0", S_OK, u"1"},
                 {L"$10", S_OK, u"16"}, {L"abc", E_INVALIDARG, u"16"}, {L"", E_INVALIDARG, u"16"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set, c.set + wcslen(c.set)));
        BSTR value = SysAllocString(c.set);
        EXPECT_EQ(object->put_accValue(self, value), c.result);
        SysFreeString(value);
        EXPECT_EQ(spin->GetText(), c.shown);
    }
    object->Release();
}

// A reader sets a field's text as Windows' object for an edit field does
// (WM_SETTEXT): the field shows it, and what the reader reads next is the
// new text, whatever it is.
TEST_F(Win32Accessible, readerSetsAFieldsText) {
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(platform::native::HwndOf(*edit),
                                         static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const wchar_t* set : {L"500", L"abc", L""}) {
        SCOPED_TRACE(std::string(set, set + wcslen(set)));
        BSTR value = SysAllocString(set);
        EXPECT_EQ(object->put_accValue(self, value), S_OK);
        SysFreeString(value);
        EXPECT_EQ(platform::native::ToWide(edit->GetText()), set);
        EXPECT_EQ(Ask(platform::native::HwndOf(*edit)).value, set);
    }
    object->Release();
}

// The answer to WM_GETOBJECT itself, as a reader in another process gets it
// (there the result is unmarshalled by ObjectFromLresult).
TEST_F(Win32Accessible, answersWmGetObjectForTheClientAreaOnly) {
    HWND window = platform::native::HwndOf(*box);
    const LRESULT client = SendMessageW(window, WM_GETOBJECT, 0,
                                        static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT)));
    ASSERT_GT(client, 0);
    IAccessible* object = nullptr;
    ASSERT_EQ(
        ObjectFromLresult(client, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&object)),
        S_OK);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name ? name : L""), L"Kreis");
    SysFreeString(name);
    object->Release();
    // The window's frame is Windows' own matter.
    EXPECT_EQ(SendMessageW(window, WM_GETOBJECT, 0,
                           static_cast<LPARAM>(static_cast<DWORD>(OBJID_WINDOW))),
              0);
}

} // namespace
