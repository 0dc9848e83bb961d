// Text as the window code makes it: numbers in plain decimal, the error
// text's full stop, and UTF-8 for the standard library's messages.

#include "platform/text.h"
#include "platform/user_error.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The two limits matter most: the minimum has no positive counterpart in 64 bits, so a conversion
// that negated the value first would overflow.
TEST(ToText, writesPlainDecimal) {
    const struct {
        std::int64_t value;
        platform::Text text;
    } cases[] = {
        {0, u"0"},
        {7, u"7"},
        {20000, u"20000"},
        {-1, u"-1"},
        {2147483647, u"2147483647"},
        {std::numeric_limits<std::int64_t>::max(), u"9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ToText(c.value), c.text) << c.value;
    }
}

TEST(ToUtf8, keepsEveryCharacterThatHasAForm) {
    EXPECT_EQ(platform::ToUtf8(u"Abzählweite"), "Abz\xC3\xA4hlweite");
    // The length is given because a null-terminated reading would stop after the a; the zero
    // character has to come through as one zero byte.
    EXPECT_EQ(platform::ToUtf8(platform::Text(u"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(platform::ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80"); // a surrogate pair
    EXPECT_EQ(platform::ToUtf8(u"\u20AC"), "\xE2\x82\xAC");
    // A high surrogate followed by y forms no pair. It becomes EF BF BD, the UTF-8 form of U+FFFD,
    // and the y after it must survive.
    const char16_t lone[] = {u'x', 0xD800, u'y'};
    EXPECT_EQ(platform::ToUtf8(std::u16string_view(lone, 3)), "x\xEF\xBF\xBDy");
}

// The table also expects a stop after a slash, while !, a full stop, a closing bracket and an
// empty message stay as they are.
TEST(ErrorText, addsAFullStopAfterLettersAndDigits) {
    const struct {
        platform::Text message;
        platform::Text shown;
    } cases[] = {
        {u"abc", u"abc."},
        {u"Fehler 42", u"Fehler 42."},
        {u"Schluss!", u"Schluss!"},
        {u"Ende.", u"Ende."},
        {u"(Klammer)", u"(Klammer)"},
        {u"Pfad/", u"Pfad/."},
        {u"", u""},
        {u"'abc' ist kein gültiger Integerwert", u"'abc' ist kein gültiger Integerwert."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ErrorText(c.message), c.shown) << platform::ToUtf8(c.message);
    }
}

// The box shows the message with its full stop, every character of it: none
// lost at a NUL, none at a length limit, none changed on the way to UTF-8.
TEST(UserError, keepsItsMessageWhole) {
    const platform::UserError nul(platform::Text(u"'\0x' ist kein gültiger Integerwert", 34));
    const platform::Text nulShown(u"'\0x' ist kein gültiger Integerwert.", 35);
    EXPECT_EQ(platform::ErrorText(nul.Message()), nulShown);

    const platform::UserError umlaut(u"'Zähler' ist kein gültiger Integerwert");
    EXPECT_EQ(platform::ErrorText(umlaut.Message()), u"'Zähler' ist kein gültiger Integerwert.");
    EXPECT_STREQ(umlaut.what(), "'Z\xC3\xA4hler' ist kein g\xC3\xBCltiger Integerwert");

    // A million sevens, as a paste into a field brings them.
    const platform::UserError million(u"'" + platform::Text(1000000, u'7') +
                                      u"' ist kein gültiger Integerwert");
    const platform::Text shown = platform::ErrorText(million.Message());
    ASSERT_EQ(shown.size(), 1000033u);
    EXPECT_EQ(shown.substr(0, 4), u"'777");
    EXPECT_EQ(shown.substr(shown.size() - 33), u"7' ist kein gültiger Integerwert.");
    EXPECT_EQ(shown.find_first_not_of(u'7', 1), 1000001u);
    EXPECT_EQ(std::strlen(million.what()), 1000033u); // the "ü" takes two bytes
}

} // namespace
