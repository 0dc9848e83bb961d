#include "platform/error_box_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {
namespace {

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

struct CodePoint {
    char32_t value;
    std::size_t length; // in UTF-16 code units
};

// The character that starts at `at`; a lone surrogate stands for itself.
CodePoint After(std::u16string_view text, std::size_t at) {
    const char16_t first = text[at];
    if (IsHigh(first) && at + 1 < text.size() && IsLow(text[at + 1])) {
        return {0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00),
                2};
    }
    return {first, 1};
}

// The character that ends at `at`.
CodePoint Before(std::u16string_view text, std::size_t at) {
    const char16_t last = text[at - 1];
    if (IsLow(last) && at >= 2 && IsHigh(text[at - 2])) {
        return After(text, at - 2);
    }
    return {last, 1};
}

// One line of the layout: the characters [begin, end) are shown.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    // Forwards: where the next line starts. Backwards: where the line before
    // this one ends.
    std::size_t next = 0;
    // A character run without a blank was cut.
    bool cutAWord = false;
    // Forwards: the text ends in this line.
    bool last = false;
};

// The line that starts at `begin`, as wide as `budget` allows.
Line Forwards(std::u16string_view text, std::size_t begin, int budget, const CharWidth& width) {
    const std::size_t size = text.size();
    int used = 0;
    std::size_t blank = std::u16string_view::npos;
    for (std::size_t at = begin; at < size;) {
        if (text[at] == u'\n') {
            return {begin, at, at + 1};
        }
        if (text[at] == u'\r' && at + 1 < size && text[at + 1] == u'\n') {
            return {begin, at, at + 2};
        }
        const CodePoint c = After(text, at);
        const int w = width(c.value);
        if (used + w > budget) {
            if (IsBlank(c.value)) {
                return {begin, at, at + c.length, false, at + c.length == size};
            }
            if (blank != std::u16string_view::npos) {
                return {begin, blank, blank + 1};
            }
            // A character wider than the whole line still gets one.
            const std::size_t end = at == begin ? at + c.length : at;
            return {begin, end, end, true, end == size};
        }
        if (IsBlank(c.value)) {
            blank = at;
        }
        used += w;
        at += c.length;
    }
    return {begin, size, size, false, true};
}

// The line that ends at `end`, as wide as `budget` allows, taking nothing
// before `stop`: the mirror image of Forwards.
Line Backwards(std::u16string_view text, std::size_t end, int budget, std::size_t stop,
               const CharWidth& width) {
    int used = 0;
    std::size_t blank = std::u16string_view::npos;
    for (std::size_t at = end; at > stop;) {
        if (text[at - 1] == u'\n') {
            const bool crlf = at - 1 > stop && text[at - 2] == u'\r';
            return {at, end, at - 1 - (crlf ? 1 : 0)};
        }
        const CodePoint c = Before(text, at);
        const int w = width(c.value);
        if (used + w > budget) {
            if (IsBlank(c.value)) {
                return {at, end, at - c.length};
            }
            if (blank != std::u16string_view::npos) {
                return {blank + 1, end, blank};
            }
            const std::size_t begin = at == end ? at - c.length : at;
            return {begin, end, begin, true};
        }
        if (IsBlank(c.value)) {
            blank = at - 1;
        }
        used += w;
        at -= c.length;
    }
    return {stop, end, stop};
}

std::u16string_view Shown(std::u16string_view text, const Line& line) {
    return text.substr(line.begin, line.end - line.begin);
}

Text Joined(const std::vector<Text>& lines) {
    Text joined;
    for (const Text& line : lines) {
        if (&line != &lines.front()) {
            joined += u'\n';
        }
        joined += line;
    }
    return joined;
}

} // namespace

BoxText LayOutBoxText(std::u16string_view text, int maxWidth, int maxLines,
                      const CharWidth& width) {
    maxWidth = std::max(maxWidth, 1);
    maxLines = std::max(maxLines, 1);
    const auto lines = static_cast<std::size_t>(maxLines);

    // From the start, one line more than fits tells whether all of it fits.
    std::vector<Line> head;
    for (std::size_t at = 0; head.size() <= lines;) {
        head.push_back(Forwards(text, at, maxWidth, width));
        if (head.back().last) {
            break;
        }
        at = head.back().next;
    }
    BoxText result;
    std::vector<Text> shown;
    for (const Line& line : head) {
        shown.emplace_back(Shown(text, line));
    }
    if (head.size() <= lines) {
        result.fitsAsItIs =
            std::none_of(head.begin(), head.end(), [](const Line& line) { return line.cutAWord; });
        result.shown = Joined(shown);
        return result;
    }

    // Too long: the first half of the lines from the start, the rest from
    // the end, the topmost of those beginning with the elision mark.
    head.resize(lines / 2);
    shown.resize(head.size());
    const std::size_t headEnd = head.empty() ? 0 : head.back().next;
    const std::size_t tailLines = lines - head.size();
    const int markWidth = width(kElision);
    std::vector<Line> tail;
    std::size_t end = text.size();
    bool reached = false;
    while (tail.size() < tailLines && !reached) {
        const int budget = tail.size() + 1 == tailLines ? maxWidth - markWidth : maxWidth;
        tail.push_back(Backwards(text, end, std::max(budget, 1), headEnd, width));
        end = tail.back().next;
        reached = end <= headEnd;
    }
    for (auto line = tail.rbegin(); line != tail.rend(); ++line) {
        shown.emplace_back(Shown(text, *line));
    }
    if (!reached) {
        result.elided = true;
        shown[head.size()].insert(shown[head.size()].begin(), kElision);
    }
    result.shown = Joined(shown);
    return result;
}

Text BoxCopyText(const Text& caption, const Text& text, const Text& button,
                 std::u16string_view lineEnd) {
    const Text dashes = Text(27, u'-') + Text(lineEnd);
    const Text end(lineEnd);
    // Windows follows each button's text with three blanks.
    return dashes + caption + end + dashes + text + end + dashes + button + u"   " + end + dashes;
}

} // namespace platform
