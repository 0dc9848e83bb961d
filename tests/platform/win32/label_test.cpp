// The label on Win32 keeps a new caption until a pause that paints (or the
// loop, or its timer) makes it the window's text: whoever asks the label has
// the new caption at once, and what is painted follows at the next paint.

#include "backend_support.h"
#include "platform/controls.h"
#include "platform/form.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::native::HwndOf;

// The text the window itself holds, as its paint and the window server see it.
std::wstring WindowsOwnText(HWND window) {
    wchar_t buffer[64]{};
    InternalGetWindowText(window, buffer, 64);
    return buffer;
}

std::wstring AskedText(HWND window, int room) {
    std::wstring buffer(static_cast<std::size_t>(room), L'?');
    const int length = GetWindowTextW(window, buffer.data(), room);
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
}

TEST(Win32Label, aNewCaptionIsReadAtOnceAndReachesTheWindowWithTheNextPaint) {
    platform::Form form{u"Probe", {300, 100}};
    auto* label = form.Create<platform::Label>(form, u"0 %");
    form.ShowCentred();
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(HwndOf(form)); }));
    HandlePending();
    HWND window = HwndOf(*label);
    ASSERT_EQ(WindowsOwnText(window), L"0 %");

    label->SetCaption(u"3 %");
    label->SetCaption(u"37 %");
    EXPECT_EQ(label->Caption(), u"37 %");
    EXPECT_EQ(GetWindowTextLengthW(window), 4);
    EXPECT_EQ(AskedText(window, 16), L"37 %");
    EXPECT_EQ(AskedText(window, 3), L"37"); // cut to the room, with its NUL
    EXPECT_EQ(WindowsOwnText(window), L"0 %");

    EXPECT_TRUE(WaitFor([&] { return WindowsOwnText(window) == L"37 %"; }));
    EXPECT_EQ(AskedText(window, 16), L"37 %");
    // A fitting label has its new size at once, not at the paint.
    label->SetCaption(u"100 % und mehr");
    EXPECT_EQ(label->Caption(), u"100 % und mehr");
    RECT client{};
    GetClientRect(window, &client);
    const int wide = client.right;
    label->SetCaption(u"1 %");
    GetClientRect(window, &client);
    EXPECT_LT(client.right, wide);
    EXPECT_TRUE(WaitFor([&] { return WindowsOwnText(window) == L"1 %"; }));
}

} // namespace
