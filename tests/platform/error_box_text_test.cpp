// The error box's text rule on made-up character widths: lines no wider than
// the box, broken at blanks or anywhere, the middle left out when the screen
// cannot hold it all, and only the shown part measured.

#include "platform/error_box_text.h"
#include "platform/user_error.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every character one unit wide, "W" three, so that widths are easy to add.
int Narrow(char32_t c) {
    return c == U'W' ? 3 : 1;
}

std::vector<platform::Text> LinesOf(const platform::Text& shown) {
    std::vector<platform::Text> lines(1);
    for (char16_t c : shown) {
        if (c == u'\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

int WidthOf(const platform::Text& line) {
    int width = 0;
    for (char16_t c : line) {
        width += Narrow(c);
    }
    return width;
}

TEST(BoxText, laysOutLinesByTheirMeasuredWidth) {
    const platform::Text smile = u"\U0001F600";
    const struct {
        const char* what;
        platform::Text text;
        int width;
        int lines;
        platform::Text shown;
        bool elided;
        bool fitsAsItIs;
    } cases[] = {
        {"short", u"abc", 10, 3, u"abc", false, true},
        {"empty", u"", 10, 3, u"", false, true},
        {"at blanks", u"aa bb cc", 5, 3, u"aa bb\ncc", false, true},
        {"at the last blank that fits", u"a b c d e", 4, 3, u"a b\nc d\ne", false, true},
        {"a blank where the line is full", u"abcd efgh", 4, 3, u"abcd\nefgh", false, true},
        {"no blank anywhere", u"abcdefghij", 4, 5, u"abcd\nefgh\nij", false, false},
        {"by width, not by count", u"WWabc", 7, 3, u"WWa\nbc", false, false},
        {"a long word among short ones", u"ab cdefghij k", 4, 5, u"ab\ncdef\nghij\nk", false,
         false},
        {"its own line breaks", u"ab\ncd\r\nef", 10, 3, u"ab\ncd\nef", false, true},
        {"an empty line", u"ab\n\ncd", 10, 3, u"ab\n\ncd", false, true},
        {"a character wider than a line", u"WWW", 2, 3, u"W\nW\nW", false, false},
        {"a surrogate pair stays whole", smile + smile + smile, 2, 3, smile + smile + u"\n" + smile,
         false, false},
        {"the middle left out", u"0123456789abcdefghij", 4, 3, u"0123\n\u2026def\nghij", true,
         false},
        {"one line: the end", u"abcdefgh", 4, 1, u"\u2026fgh", true, false},
        {"the end at blanks too", u"aaaa bbbb cc dd ee", 6, 2, u"aaaa\n\u2026dd ee", true, false},
        {"the middle of many lines", u"a\nb\nc\nd\ne\nf", 5, 4, u"a\nb\n\u2026e\nf", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::BoxText laidOut = platform::LayOutBoxText(c.text, c.width, c.lines, Narrow);
        EXPECT_EQ(laidOut.shown, c.shown);
        EXPECT_EQ(laidOut.elided, c.elided);
        EXPECT_EQ(laidOut.fitsAsItIs, c.fitsAsItIs);
    }
}

// The message about a pasted number of any length: as many lines as the box
// holds, none too wide, its start and its closing words in view.
TEST(BoxText, keepsTheStartAndTheEndOfAnyLongMessage) {
    for (const std::size_t digits : {30000u, 1000000u}) {
        for (const int lines : {1, 2, 7, 40}) {
            SCOPED_TRACE(testing::Message() << digits << " digits, " << lines << " lines");
            platform::Text quoted(1, u'\'');
            quoted.append(digits, u'7');
            quoted += u"' ist kein gültiger Integerwert";
            const platform::Text message = platform::ErrorText(quoted);
            const int width = 50;
            const platform::BoxText laidOut =
                platform::LayOutBoxText(message, width, lines, Narrow);
            EXPECT_TRUE(laidOut.elided);
            const std::vector<platform::Text> shown = LinesOf(laidOut.shown);
            EXPECT_EQ(shown.size(), static_cast<std::size_t>(lines));
            for (const platform::Text& line : shown) {
                EXPECT_LE(WidthOf(line), width) << "line " << &line - shown.data();
            }
            EXPECT_EQ(laidOut.shown.substr(laidOut.shown.size() - 30),
                      u"ist kein gültiger Integerwert.");
            if (lines > 1) {
                EXPECT_EQ(shown.front(), u"'" + platform::Text(width - 1, u'7'));
            }
            EXPECT_EQ(std::count(laidOut.shown.begin(), laidOut.shown.end(), platform::kElision),
                      1);
        }
    }
}

// What a box can show costs the same however long the message: the widths
// of the characters beyond it are never asked for.
TEST(BoxText, measuresOnlyWhatCanBeShown) {
    std::vector<long> askedFor;
    for (const std::size_t length : {10000u, 1000000u}) {
        long asked = 0;
        const platform::CharWidth counting = [&](char32_t c) {
            ++asked;
            return Narrow(c);
        };
        const platform::Text text(length, u'7');
        const int width = 100;
        const int lines = 50;
        platform::LayOutBoxText(text, width, lines, counting);
        // A line from the start beyond those shown tells that the text is
        // too long; each line costs its characters and the one that did not
        // fit, and the mark is measured once.
        EXPECT_LE(asked, (width + 1) * (lines + 1 + lines / 2) + 1) << length;
        EXPECT_GE(asked, width * lines) << length;
        askedFor.push_back(asked);
    }
    EXPECT_EQ(askedFor.front(), askedFor.back());
}

TEST(BoxText, isCopiedAsWindowsCopiesItsBoxes) {
    EXPECT_EQ(platform::BoxCopyText(u"Rundreim-Problem", u"'x' ist kein gültiger Integerwert.",
                                    u"OK", u"\r\n"),
              u"---------------------------\r\n"
              u"Rundreim-Problem\r\n"
              u"---------------------------\r\n"
              u"'x' ist kein gültiger Integerwert.\r\n"
              u"---------------------------\r\n"
              u"OK   \r\n"
              u"---------------------------\r\n");
    EXPECT_EQ(platform::BoxCopyText(u"T", u"a\nb", u"OK", u"\n"),
              u"---------------------------\nT\n---------------------------\na\nb\n"
              u"---------------------------\nOK   \n---------------------------\n");
}

} // namespace
