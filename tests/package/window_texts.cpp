// Reads another program's dialog from outside, as a user sees it: waits for
// a top-level window with the given title, prints the text of each visible
// control in it, and presses a button by its text if asked. One
// "class=text" line each, in UTF-8, for a test script to compare.
//   window_texts.exe TITLE [BUTTON_TO_PRESS]

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

void Print(const std::wstring& line) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size,
                        nullptr, nullptr);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

// Through SendMessageTimeout: a busy program cannot hang the reader.
std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &copied);
    // A text of several lines on one line.
    std::wstring line;
    for (const wchar_t c : std::wstring(text, copied)) {
        if (c == L'\n') {
            line += L' ';
        } else if (c != L'\r') {
            line += c;
        }
    }
    return line;
}

struct Control {
    HWND window;
    std::wstring className;
    std::wstring text;
};

std::vector<Control> VisibleControls(HWND dialog) {
    std::vector<Control> controls;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) -> BOOL {
            if (IsWindowVisible(child)) {
                wchar_t name[128] = {};
                GetClassNameW(child, name, 128);
                reinterpret_cast<std::vector<Control>*>(found)->push_back(
                    {child, name, TextOf(child)});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

std::wstring Trimmed(std::wstring text) {
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

// The visible top-level window with this title, blanks at its end aside (NSIS
// adds one for a page without a subcaption); a program may have hidden ones of
// the same title.
HWND VisibleWindow(const wchar_t* title) {
    struct Search {
        const wchar_t* title;
        HWND found;
    } search{title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            if (IsWindowVisible(window) && Trimmed(TextOf(window)) == search->title) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: window_texts TITLE [BUTTON_TO_PRESS]\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    HWND dialog = nullptr;
    std::vector<Control> controls;
    // Up to a minute for the window and its first page (a started wine
    // session is slow on a busy machine).
    for (int tries = 0; tries < 600; ++tries) {
        dialog = VisibleWindow(argv[1]);
        if (dialog) {
            controls = VisibleControls(dialog);
            bool page = false;
            for (const Control& control : controls) {
                page = page || (control.className == L"Static" && !control.text.empty());
            }
            if (page) {
                break;
            }
        }
        Sleep(100);
    }
    if (controls.empty()) {
        std::fprintf(stderr, "no window with that title\n");
        return 1;
    }
    // The page may still be filling in: read it once more after a moment.
    Sleep(500);
    controls = VisibleControls(dialog);
    Print(L"title=" + Trimmed(TextOf(dialog)));
    for (const Control& control : controls) {
        if (!control.text.empty()) {
            Print(control.className + L"=" + control.text);
        }
    }
    if (argc == 3) {
        for (const Control& control : controls) {
            if (control.className == L"Button" && control.text == argv[2]) {
                const int id = GetDlgCtrlID(control.window);
                DWORD_PTR ignored = 0;
                SendMessageTimeoutW(
                    GetParent(control.window), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(control.window), SMTO_ABORTIFHUNG, 5000, &ignored);
                return 0;
            }
        }
        std::fprintf(stderr, "no button to press with that text\n");
        return 1;
    }
    return 0;
}
