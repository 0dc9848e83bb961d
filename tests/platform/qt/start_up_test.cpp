#include "platform/qt/start_up.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets or unsets a variable for one scope, and puts it back as it was.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The display is missing only where Qt would look for one that the
// environment does not name; an empty name counts as none.
TEST(StartUp, aDisplayIsMissingOnlyWhereQtWouldLookForOne) {
    const struct {
        const char* platform; // nullptr: unset
        const char* display;
        const char* wayland;
        bool missing;
    } cases[] = {
        {nullptr, nullptr, nullptr, true},       {nullptr, "", "", true},
        {"xcb", nullptr, nullptr, true},         {"wayland", nullptr, nullptr, true},
        {"wayland-egl", nullptr, nullptr, true}, {"", nullptr, nullptr, true},
        {nullptr, ":0", nullptr, false},         {nullptr, nullptr, "wayland-0", false},
        {"xcb", ":5", nullptr, false},           {"offscreen", nullptr, nullptr, false},
        {"minimal", nullptr, nullptr, false},    {"vnc", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        const ScopedVariable platform("QT_QPA_PLATFORM", c.platform);
        const ScopedVariable display("DISPLAY", c.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(platform::native::DisplayMissing(), c.missing)
            << (c.platform ? c.platform : "(unset)")
            << " DISPLAY=" << (c.display ? c.display : "(unset)")
            << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)");
    }
}

} // namespace
