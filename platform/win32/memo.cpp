#include "platform/win32/memo.h"

#include <algorithm>
#include <usp10.h>
#include <windowsx.h>

namespace platform::native {
namespace {

// More characters than a line on screen holds: a line that the memo is too
// narrow to wrap is measured and drawn this far.
constexpr std::size_t kMeasured = 4096;
// As Windows' edit: the mouse selecting past the text scrolls it a line a
// tick.
constexpr UINT kDragIntervalMs = 100;
constexpr std::size_t kNone = std::wstring::npos;

// Where a line may wrap: after blanks, before the next word.
bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The x of each boundary as Windows' edit places the characters: shaped by
// Uniscribe, kerning included, which GDI's own extents leave out.
std::vector<int> ShapedExtents(HDC dc, const wchar_t* text, std::size_t count) {
    if (count == 0) {
        return {0};
    }
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const auto length = static_cast<int>(count);
    if (FAILED(ScriptStringAnalyse(dc, text, length, length * 3 / 2 + 16, -1,
                                   SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, -1, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, &analysis)) ||
        !analysis) {
        return MeasureExtents(dc, text, count);
    }
    std::vector<int> widths(count, 0);
    const bool measured = SUCCEEDED(ScriptStringGetLogicalWidths(analysis, widths.data()));
    ScriptStringFree(&analysis);
    if (!measured) {
        return MeasureExtents(dc, text, count);
    }
    std::vector<int> x(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        x[i + 1] = x[i] + widths[i];
    }
    return x;
}

} // namespace

MemoWindow::MemoWindow() : m_measuring(CreateCompatibleDC(nullptr)) {}

MemoWindow::~MemoWindow() {
    if (m_measuring) {
        DeleteDC(m_measuring);
    }
    if (m_brush) {
        DeleteObject(m_brush);
    }
}

HWND MemoWindow::Create(HWND parent, DWORD style, std::unique_ptr<MemoWindow> state) {
    return CreateOwnWindow(kMemoClass, WS_CHILD | WS_VSCROLL | style, 0, parent, {},
                           std::move(state));
}

void MemoWindow::SetColor(Color color) {
    if (m_brush) {
        DeleteObject(m_brush);
    }
    m_color = ToColorRef(color);
    m_brush = CreateSolidBrush(m_color);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

HBRUSH MemoWindow::ControlColor(HDC dc) {
    if (!m_brush) {
        return nullptr;
    }
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, m_color);
    return m_brush;
}

std::size_t MemoWindow::LineEnd(std::size_t line) const {
    return line + 1 < m_lines.size() ? m_lines[line + 1] : m_text.size();
}

bool MemoWindow::Wrapped(std::size_t line) const {
    return line + 1 < m_lines.size() && m_text[m_lines[line + 1] - 1] != L'\n';
}

// A line ends with "\r\n", with the soft break "\r\r\n", with a lone "\n",
// by wrapping, or at the end of the text.
std::size_t MemoWindow::ContentEnd(std::size_t line) const {
    std::size_t end = LineEnd(line);
    if (line + 1 < m_lines.size() && !Wrapped(line)) {
        --end;
        for (int i = 0; i < 2 && end > m_lines[line] && m_text[end - 1] == L'\r'; ++i) {
            --end;
        }
    }
    return end;
}

std::size_t MemoWindow::ParagraphStart(std::size_t position) const {
    if (position == 0) {
        return 0;
    }
    const std::size_t newline = m_text.rfind(L'\n', position - 1);
    return newline == kNone ? 0 : newline + 1;
}

std::size_t MemoWindow::ParagraphContentEnd(std::size_t position) const {
    std::size_t end = m_text.find(L'\n', position);
    if (end == kNone) {
        return m_text.size();
    }
    for (int i = 0; i < 2 && end > 0 && m_text[end - 1] == L'\r'; ++i) {
        --end;
    }
    return end;
}

// Tabs stop every eight average characters from the line's start.
std::vector<int> MemoWindow::LineExtents(std::size_t line) const {
    const std::size_t start = m_lines[line];
    const std::size_t count = std::min(ContentEnd(line) - start, kMeasured);
    const std::vector<int> measured = ShapedExtents(m_measuring, m_text.data() + start, count);
    std::vector<int> x(count + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const int advance = m_text[start + i] == L'\t' ? m_tabWidth - x[i] % m_tabWidth
                                                       : measured[i + 1] - measured[i];
        x[i + 1] = x[i] + advance;
    }
    return x;
}

// The position at the end of a wrapped line is also the start of the next:
// the caret shows on the line it came by.
std::size_t MemoWindow::LineOf(std::size_t position, bool afterWrap) const {
    auto line = static_cast<std::size_t>(
        std::upper_bound(m_lines.begin(), m_lines.end(), position) - m_lines.begin() - 1);
    if (afterWrap && line > 0 && m_lines[line] == position && Wrapped(line - 1)) {
        --line;
    }
    return line;
}

// As Windows' multi-line edit: the text keeps the font's margins from the
// sides, starts at the top, and shows whole lines only.
RECT MemoWindow::FormatRect() const {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    RECT rect = client;
    rect.left += m_leftMargin;
    rect.right = std::max(rect.right - m_rightMargin, rect.left + m_charWidth);
    rect.bottom = std::min(client.bottom, rect.top + VisibleLines() * m_lineHeight);
    return rect;
}

int MemoWindow::VisibleLines() const {
    RECT client{};
    GetClientRect(m_hwnd, &client);
    return std::max(1, static_cast<int>(client.bottom - client.top) / std::max(1, m_lineHeight));
}

// The metrics Windows' edit takes from its font: the line height, the
// average width, and margins of half the alphabet's average width on each
// side for a TrueType font, unless the memo is too narrow for them.
void MemoWindow::FontChanged() {
    SelectObject(m_measuring,
                 m_font ? m_font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_measuring, &metrics);
    m_lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
    m_charWidth = std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    m_tabWidth = 8 * m_charWidth;
    m_widths.clear();
    static constexpr wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE alphabet{};
    GetTextExtentPoint32W(m_measuring, kAlphabet, 52, &alphabet);
    const int average = (static_cast<int>(alphabet.cx) / 26 + 1) / 2;
    if (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) {
        RECT client{};
        GetClientRect(m_hwnd, &client);
        const int width = IsRectEmpty(&client) ? 80 : static_cast<int>(client.right - client.left);
        if (width >= 2 * (average / 2) + 2 * average) {
            m_leftMargin = m_rightMargin = average / 2;
        }
    } else {
        m_leftMargin = m_rightMargin = 0;
    }
    const RECT rect = FormatRect();
    m_wrapWidth = rect.right - rect.left;
    WrapAll();
}

// Where the line after the one starting at `start` begins: past its line
// break, or, where the line is wider than the memo, after the last blank
// that lets it fit, or, in a word longer than the line, after the last
// character that fits. kNone for the last line.
// A character's width where it stands, as Uniscribe places it in a line:
// before another, kerned with it; at the line's end, alone. Each pair is
// shaped once: a long text costs a look-up a character.
int MemoWindow::WidthBefore(wchar_t c, wchar_t next) const {
    const std::uint32_t key = static_cast<std::uint32_t>(c) << 16 | next;
    if (const auto known = m_widths.find(key); known != m_widths.end()) {
        return known->second;
    }
    const wchar_t pair[2] = {c, next};
    const std::vector<int> x = ShapedExtents(m_measuring, pair, next ? 2 : 1);
    m_widths.emplace(key, x[1]);
    return x[1];
}

std::size_t MemoWindow::NextLineStart(std::size_t start) const {
    // Windows' edit wraps nothing in a memo narrower than a character.
    if (m_wrapWidth <= m_charWidth) {
        const std::size_t newline = m_text.find(L'\n', start);
        return newline == kNone ? kNone : newline + 1;
    }
    // The line's break is looked for only as far as the line reaches: a
    // long paragraph is walked once, not once a line. `x` is the width of
    // the characters before `fit`, each kerned with the next.
    int x = 0;
    std::size_t fit = start;
    for (;; ++fit) {
        if (fit >= m_text.size()) {
            return kNone;
        }
        const wchar_t c = m_text[fit];
        if (c == L'\n') {
            return fit + 1;
        }
        if (c == L'\r' && fit + 1 < m_text.size()) { // "\r\n", or the soft "\r\r\n"
            if (m_text[fit + 1] == L'\n') {
                return fit + 2;
            }
            if (fit + 2 < m_text.size() && m_text[fit + 1] == L'\r' && m_text[fit + 2] == L'\n') {
                return fit + 3;
            }
        }
        const int tab = m_tabWidth - x % m_tabWidth;
        if (x + (c == L'\t' ? tab : WidthBefore(c, 0)) > m_wrapWidth) {
            break;
        }
        const wchar_t next = fit + 1 < m_text.size() ? m_text[fit + 1] : 0;
        x += c == L'\t' ? tab : WidthBefore(c, next == L'\r' || next == L'\n' ? 0 : next);
    }
    for (std::size_t b = fit; b > start; --b) {
        if (IsSpace(m_text[b - 1]) && !IsSpace(m_text[b])) {
            return b;
        }
    }
    if (fit == start) {
        return CharRight(m_text, start);
    }
    if (IsLowSurrogate(m_text[fit]) && fit - 1 > start) {
        --fit;
    }
    return fit;
}

void MemoWindow::WrapAll() {
    m_lines.assign(1, 0);
    for (std::size_t start = 0;;) {
        start = NextLineStart(start);
        if (start == kNone) {
            break;
        }
        m_lines.push_back(start);
    }
    m_top = std::min(m_top, m_lines.size() - 1);
}

// A line's wrapping depends only on the text from its start on: once a new
// line starts past the change where an old one did, the rest stays.
void MemoWindow::Rewrap(std::size_t from, std::size_t removed, std::size_t inserted) {
    const std::size_t to = from + removed;
    const std::size_t changeEnd = from + inserted;
    auto line = static_cast<std::size_t>(std::upper_bound(m_lines.begin(), m_lines.end(), from) -
                                         m_lines.begin() - 1);
    // Two lines back: the start of the line before may move with a change
    // at the start of this one.
    line = line >= 2 ? line - 2 : 0;
    std::vector<std::size_t> lines(m_lines.begin(), m_lines.begin() + static_cast<long>(line));
    auto old = std::lower_bound(m_lines.begin(), m_lines.end(), to);
    const auto shifted = [&](std::size_t start) { return start - removed + inserted; };
    for (std::size_t start = m_lines[line];;) {
        lines.push_back(start);
        start = NextLineStart(start);
        if (start == kNone) {
            break;
        }
        while (old != m_lines.end() && shifted(*old) < start) {
            ++old;
        }
        if (start >= changeEnd && old != m_lines.end() && shifted(*old) == start) {
            for (; old != m_lines.end(); ++old) {
                lines.push_back(shifted(*old));
            }
            break;
        }
    }
    m_lines = std::move(lines);
    m_top = std::min(m_top, m_lines.size() - 1);
}

POINT MemoWindow::PointOf(std::size_t position, bool afterWrap) const {
    position = std::min(position, m_text.size());
    const std::size_t line = LineOf(position, afterWrap);
    const RECT rect = FormatRect();
    const std::vector<int> x = LineExtents(line);
    const std::size_t offset = std::min(position - m_lines[line], x.size() - 1);
    const auto row = static_cast<long>(line) - static_cast<long>(m_top);
    return {rect.left + x[offset], rect.top + static_cast<LONG>(row * m_lineHeight)};
}

std::pair<std::size_t, bool> MemoWindow::PositionInLine(std::size_t line, int x) const {
    const RECT rect = FormatRect();
    const int at = x - rect.left;
    const std::size_t start = m_lines[line];
    const std::vector<int> extents = LineExtents(line);
    if (at <= 0) {
        return {start, false};
    }
    if (at >= extents.back()) {
        const std::size_t end = ContentEnd(line);
        if (start + extents.size() - 1 < end) {
            return {start + extents.size() - 1, false};
        }
        return {end, Wrapped(line)};
    }
    std::size_t i = 0;
    while (i + 1 < extents.size() && (extents[i] + extents[i + 1] + 1) / 2 <= at) {
        ++i;
    }
    std::size_t position = start + i;
    if (position < m_text.size() && IsLowSurrogate(m_text[position])) {
        ++position;
    }
    return {position, position == ContentEnd(line) && Wrapped(line)};
}

// A point outside the text counts as the nearest point within it.
std::pair<std::size_t, bool> MemoWindow::PositionAt(POINT at) const {
    const RECT rect = FormatRect();
    const LONG x = std::clamp(at.x, rect.left, std::max(rect.left, rect.right - 1));
    const LONG y = std::clamp(at.y, rect.top, std::max(rect.top, rect.bottom - 1));
    const std::size_t line = std::min(
        m_top + static_cast<std::size_t>((y - rect.top) / m_lineHeight), m_lines.size() - 1);
    return PositionInLine(line, x);
}

void MemoWindow::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE | SIF_POS | SIF_RANGE | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = static_cast<int>(m_lines.size()) - 1;
    const RECT rect = FormatRect();
    info.nPage = static_cast<UINT>((rect.bottom - rect.top) / m_lineHeight);
    info.nPos = static_cast<int>(m_top);
    SCROLLINFO now{};
    now.cbSize = sizeof now;
    now.fMask = SIF_PAGE | SIF_POS | SIF_RANGE;
    if (GetScrollInfo(m_hwnd, SB_VERT, &now) && now.nMin == info.nMin && now.nMax == info.nMax &&
        now.nPage == info.nPage && now.nPos == info.nPos) {
        return;
    }
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

// The last line stays at the bottom: no room is left empty below it while
// lines lie hidden above.
void MemoWindow::ScrollTo(std::ptrdiff_t top) {
    const auto most = static_cast<std::ptrdiff_t>(m_lines.size()) - VisibleLines();
    const auto wanted = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(top, 0, std::max<std::ptrdiff_t>(0, most)));
    if (wanted != m_top) {
        m_top = wanted;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        PlaceCaret();
    }
    UpdateScrollBar();
}

bool MemoWindow::ScrollByStep(WPARAM code) {
    const auto top = static_cast<std::ptrdiff_t>(m_top);
    switch (code) {
    case SB_LINEUP:
        ScrollTo(top - 1);
        return true;
    case SB_LINEDOWN:
        ScrollTo(top + 1);
        return true;
    case SB_PAGEUP:
        ScrollTo(top - VisibleLines());
        return true;
    case SB_PAGEDOWN:
        ScrollTo(top + VisibleLines());
        return true;
    default:
        return false;
    }
}

void MemoWindow::ScrollToCaret() {
    const std::size_t line = LineOf(m_caret, m_afterWrap);
    const auto lines = static_cast<std::size_t>(VisibleLines());
    std::size_t top = m_top;
    if (line >= top + lines) {
        top = line - lines + 1;
    }
    if (line < top) {
        top = line;
    }
    ScrollTo(static_cast<std::ptrdiff_t>(top));
}

void MemoWindow::PlaceCaret() {
    if (GetFocus() != m_hwnd) {
        return;
    }
    const POINT at = PointOf(m_caret, m_afterWrap);
    SetCaretPos(at.x, at.y);
}

void MemoWindow::Select(std::size_t anchor, std::size_t caret, bool afterWrap) {
    m_afterWrap = afterWrap;
    TextEditWindow::Select(anchor, caret);
}

void MemoWindow::MoveTo(std::size_t position, bool extend, bool afterWrap) {
    Select(extend ? m_anchor : position, position, afterWrap);
}

// A change without undo (the program's own lines) forgets the last step,
// as Windows' edit does; a change of nothing is none.
void MemoWindow::ReplaceSelection(std::wstring_view text, bool canUndo, bool typing) {
    if (!HasSelection() && text.empty()) {
        return;
    }
    if (!canUndo) {
        m_undo.Clear();
    }
    TextEditWindow::ReplaceSelection(text, canUndo, typing);
}

void MemoWindow::TextReplaced(std::size_t from, std::size_t removed, std::size_t inserted) {
    Rewrap(from, removed, inserted);
    m_afterWrap = false;
}

void MemoWindow::ContentsSet() {
    m_top = 0;
    m_afterWrap = false;
    WrapAll();
}

// A line break is one step, "\r\n" and "\r\r\n" alike.
std::size_t MemoWindow::Left(std::size_t position) const {
    if (position >= 2 && m_text[position - 1] == L'\n' && m_text[position - 2] == L'\r') {
        position -= 2;
        if (position > 0 && m_text[position - 1] == L'\r') {
            --position;
        }
        return position;
    }
    return CharLeft(m_text, position);
}

std::size_t MemoWindow::Right(std::size_t position) const {
    if (position < m_text.size() && m_text[position] == L'\r') {
        if (position + 1 < m_text.size() && m_text[position + 1] == L'\n') {
            return position + 2;
        }
        if (position + 2 < m_text.size() && m_text[position + 1] == L'\r' &&
            m_text[position + 2] == L'\n') {
            return position + 3;
        }
    }
    return CharRight(m_text, position);
}

// Word moves stay within a paragraph: from its start back to the end of
// the one before, from its end on to the start of the next.
std::size_t MemoWindow::WordBefore(std::size_t position) const {
    const std::size_t start = ParagraphStart(position);
    if (position == start) {
        return position == 0 ? 0 : ParagraphContentEnd(ParagraphStart(position - 1));
    }
    return start +
           WordLeft(std::wstring_view(m_text).substr(start, position - start), position - start);
}

std::size_t MemoWindow::WordAfter(std::size_t position) const {
    const std::size_t end = ParagraphContentEnd(position);
    if (position >= end) {
        const std::size_t newline = m_text.find(L'\n', position);
        return newline == kNone ? position : newline + 1;
    }
    return position + WordRight(std::wstring_view(m_text).substr(position, end - position), 0);
}

bool MemoWindow::KeyDown(WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const auto vertical = [&](std::ptrdiff_t lines, bool page) {
        const std::size_t line = LineOf(m_caret, m_afterWrap);
        const POINT at = PointOf(m_caret, m_afterWrap);
        const auto target = static_cast<std::size_t>(
            std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(line) + lines, 0,
                                       static_cast<std::ptrdiff_t>(m_lines.size()) - 1));
        if (page) { // the view moves with the caret
            ScrollTo(static_cast<std::ptrdiff_t>(m_top) + static_cast<std::ptrdiff_t>(target) -
                     static_cast<std::ptrdiff_t>(line));
        }
        const auto [position, afterWrap] = PositionInLine(target, at.x);
        MoveTo(position, shift, afterWrap);
    };
    switch (key) {
    case VK_UP:
        vertical(-1, false);
        return true;
    case VK_DOWN:
        vertical(1, false);
        return true;
    case VK_PRIOR:
        vertical(-VisibleLines(), true);
        return true;
    case VK_NEXT:
        vertical(VisibleLines(), true);
        return true;
    case VK_HOME:
        MoveTo(control ? 0 : m_lines[LineOf(m_caret, m_afterWrap)], shift);
        return true;
    case VK_END:
        if (control) {
            MoveTo(m_text.size(), shift);
        } else {
            const std::size_t line = LineOf(m_caret, m_afterWrap);
            MoveTo(ContentEnd(line), shift, Wrapped(line));
        }
        return true;
    default:
        return TextEditWindow::KeyDown(key);
    }
}

// Enter's line break and Tab as typed, besides what any edit takes.
void MemoWindow::Character(wchar_t typed) {
    switch (typed) {
    case L'\r':
    case L'\n':
        ReplaceSelection(L"\r\n", true, true);
        break;
    case L'\t':
        ReplaceSelection(std::wstring_view(&typed, 1), true, true);
        break;
    default:
        TextEditWindow::Character(typed);
        break;
    }
}

// While the mouse drags a selection above or below the text, the text
// scrolls a line a tick and the selection follows.
void MemoWindow::DragTick() {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(m_hwnd, &at);
    const RECT rect = FormatRect();
    const auto lines = static_cast<std::size_t>(VisibleLines());
    std::size_t line = 0;
    if (at.y < rect.top && m_top > 0) {
        ScrollTo(static_cast<std::ptrdiff_t>(m_top) - 1);
        line = m_top;
    } else if (at.y >= rect.bottom && m_top + lines < m_lines.size()) {
        ScrollTo(static_cast<std::ptrdiff_t>(m_top) + 1);
        line = std::min(m_top + lines - 1, m_lines.size() - 1);
    } else {
        return;
    }
    const auto [position, afterWrap] =
        PositionInLine(line, std::clamp(at.x, rect.left, std::max(rect.left, rect.right - 1)));
    m_caret = position;
    m_afterWrap = afterWrap;
    Changed();
}

// As Windows' edit: the system's lines a notch, what is left of a notch
// kept for the next one in the same direction.
void MemoWindow::Wheel(int delta) {
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if ((delta < 0 && m_wheelRest < 0) || (delta > 0 && m_wheelRest > 0)) {
        m_wheelRest += delta;
    } else {
        m_wheelRest = delta;
    }
    lines = std::min(lines, static_cast<UINT>(m_lines.size()));
    if (m_wheelRest == 0 || lines == 0) {
        return;
    }
    const int scrolled = static_cast<int>(lines) * m_wheelRest / WHEEL_DELTA;
    m_wheelRest -= WHEEL_DELTA * scrolled / static_cast<int>(lines);
    ScrollTo(static_cast<std::ptrdiff_t>(m_top) - scrolled);
}

void MemoWindow::PaintText(HDC dc, const RECT& dirty) {
    HGDIOBJ oldFont = SelectObject(dc, m_font ? m_font : GetStockObject(DEFAULT_GUI_FONT));
    const RECT rect = FormatRect();
    // The selection shows while the memo has the focus.
    const bool selection = HasSelection() && GetFocus() == m_hwnd;
    for (std::size_t line = m_top; line < m_lines.size(); ++line) {
        const int y = rect.top + static_cast<int>(line - m_top) * m_lineHeight;
        if (y >= rect.bottom || y >= dirty.bottom) {
            break;
        }
        if (y + m_lineHeight <= dirty.top) {
            continue;
        }
        const std::size_t start = m_lines[line];
        const std::vector<int> extents = LineExtents(line);
        std::wstring shown = m_text.substr(start, extents.size() - 1);
        std::replace(shown.begin(), shown.end(), L'\t', L' '); // a tab is room, not a glyph
        const auto within = [&](std::size_t position) {
            return std::clamp(position, start, start + shown.size()) - start;
        };
        DrawTextRun(dc, rect.left, y, rect, shown.data(), extents,
                    selection ? within(SelectionStart()) : 0,
                    selection ? within(SelectionEnd()) : 0, m_lineHeight);
    }
    SelectObject(dc, oldFont);
}

void MemoWindow::Created() {
    FontChanged();
    UpdateScrollBar();
}

std::optional<LRESULT> MemoWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    case WM_SETFONT:
        FontChanged();
        if (GetFocus() == window) {
            DestroyCaret();
            MakeCaret();
        }
        UpdateScrollBar();
        if (LOWORD(lParam)) {
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    case WM_SIZE: {
        const RECT rect = FormatRect();
        if (rect.right - rect.left != m_wrapWidth) {
            m_wrapWidth = rect.right - rect.left;
            WrapAll();
        }
        ScrollTo(static_cast<std::ptrdiff_t>(m_top));
        PlaceCaret();
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONDOWN: {
        if (GetFocus() != window) {
            SetFocus(window);
        }
        const auto [position, afterWrap] = PositionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        MoveTo(position, (wParam & MK_SHIFT) != 0, afterWrap);
        StartDrag(kDragIntervalMs);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        // The word under the pointer, or the blanks there, within its line.
        std::size_t position = PositionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}).first;
        const std::size_t start = ParagraphStart(position);
        const std::size_t end = ParagraphContentEnd(start);
        position = std::min(position, end);
        if (position == end && position > start) {
            --position;
        }
        const auto [first, last] =
            WordAt(std::wstring_view(m_text).substr(start, end - start), position - start);
        Select(start + first, start + last);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging) {
            const auto [position, afterWrap] =
                PositionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (position != m_caret || afterWrap != m_afterWrap) {
                m_caret = position;
                m_afterWrap = afterWrap;
                Changed();
            }
        }
        return 0;
    case WM_MBUTTONDOWN: // wine's edit pastes with the middle button, as X does
        Paste();
        return 0;
    case WM_MOUSEWHEEL:
        if (GET_KEYSTATE_WPARAM(wParam) & (MK_SHIFT | MK_CONTROL)) {
            return std::nullopt;
        }
        Wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_VSCROLL: {
        if (ScrollByStep(LOWORD(wParam))) {
            return 0;
        }
        switch (LOWORD(wParam)) {
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(static_cast<std::ptrdiff_t>(m_lines.size()));
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(window, SB_VERT, &info);
            ScrollTo(info.nTrackPos);
            break;
        }
        default:
            break;
        }
        return 0;
    }
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(m_lines.size());
    case EM_LINEINDEX: {
        const auto line = static_cast<int>(wParam);
        if (line < 0) {
            return static_cast<LRESULT>(m_lines[LineOf(m_caret, false)]);
        }
        return static_cast<std::size_t>(line) < m_lines.size()
                   ? static_cast<LRESULT>(m_lines[static_cast<std::size_t>(line)])
                   : -1;
    }
    case EM_LINEFROMCHAR: {
        const auto index = static_cast<int>(wParam);
        if (index < 0) {
            return static_cast<LRESULT>(LineOf(SelectionStart(), false));
        }
        return static_cast<LRESULT>(
            LineOf(std::min(static_cast<std::size_t>(index), m_text.size()), false));
    }
    case EM_LINELENGTH: {
        const auto index = static_cast<int>(wParam);
        if (index < 0) { // what the selected lines hold beside the selection
            const std::size_t first = LineOf(SelectionStart(), false);
            const std::size_t last = LineOf(SelectionEnd(), false);
            return static_cast<LRESULT>(SelectionStart() - m_lines[first] + ContentEnd(last) -
                                        std::min(ContentEnd(last), SelectionEnd()));
        }
        const std::size_t line =
            LineOf(std::min(static_cast<std::size_t>(index), m_text.size()), false);
        return static_cast<LRESULT>(ContentEnd(line) - m_lines[line]);
    }
    case EM_GETFIRSTVISIBLELINE:
        return static_cast<LRESULT>(m_top);
    case EM_LINESCROLL:
        ScrollTo(static_cast<std::ptrdiff_t>(m_top) + static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLL: {
        const std::size_t before = m_top;
        if (!ScrollByStep(wParam)) {
            return FALSE;
        }
        const auto moved = static_cast<std::ptrdiff_t>(m_top) - static_cast<std::ptrdiff_t>(before);
        return moved == 0 ? FALSE : MAKELONG(static_cast<WORD>(moved), TRUE);
    }
    case EM_GETLINE: {
        if (lParam == 0 || wParam >= m_lines.size()) {
            return 0;
        }
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        const std::size_t room = *reinterpret_cast<const WORD*>(buffer);
        const std::size_t start = m_lines[wParam];
        const std::size_t length = ContentEnd(wParam) - start;
        const std::size_t copied = std::min(room, length);
        m_text.copy(buffer, copied, start);
        if (copied < room) {
            buffer[copied] = L'\0';
        }
        return static_cast<LRESULT>(copied);
    }
    case EM_GETRECT:
        if (lParam) {
            *reinterpret_cast<RECT*>(lParam) = FormatRect();
        }
        return 0;
    case EM_GETMARGINS:
        return MAKELONG(m_leftMargin, m_rightMargin);
    case EM_POSFROMCHAR: {
        if (wParam > m_text.size()) {
            return -1;
        }
        const POINT at = PointOf(wParam, false);
        return MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
    }
    case EM_CHARFROMPOS: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT client{};
        GetClientRect(window, &client);
        if (!PtInRect(&client, at)) {
            return -1;
        }
        const std::size_t position = PositionAt(at).first;
        return MAKELONG(static_cast<WORD>(position & 0xFFFF),
                        static_cast<WORD>(LineOf(position, false) & 0xFFFF));
    }
    default:
        return TextEditWindow::Handle(window, message, wParam, lParam);
    }
}

} // namespace platform::native
