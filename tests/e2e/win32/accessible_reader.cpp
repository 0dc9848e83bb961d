// Reads a running program's controls as a screen reader does, from another
// process: waits for its window by title, finds each control by the name the
// program gives it (the "Rundreim.Name" atom), asks MSAA for the control's
// object (AccessibleObjectFromWindow, which sends WM_GETOBJECT) and prints
// what it tells, then the accessible tree from the window down. One line
// each, in UTF-8:
//   control=NAME|role=N|ownRole=N|name=TEXT|value=TEXT
//   tree=INDENT role name
// ownRole is what Windows' own object for the control's class says, made
// here without asking the program.
//   accessible_reader.exe TITLE

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <oleacc.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Converts in two passes: the first call has no buffer and only returns the byte count, the second
// fills a string of that size. The count can differ from line.size(), as "ä" is one wchar_t but
// two bytes in UTF-8. The length is passed explicitly, so no terminator is counted or written.
void Print(const std::wstring& line) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size,
                        nullptr, nullptr);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// The child id that makes an IAccessible call answer for the object itself instead of one of its
// simple children.
VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// Empty when the object has no name or the call fails. SysFreeString accepts null, so one call
// covers every path.
std::wstring Name(IAccessible* object, VARIANT child) {
    BSTR text = nullptr;
    std::wstring name;
    if (object->get_accName(child, &text) == S_OK && text) {
        name = text;
    }
    SysFreeString(text);
    return name;
}

std::wstring Value(IAccessible* object, VARIANT child) {
    BSTR text = nullptr;
    std::wstring value;
    if (object->get_accValue(child, &text) == S_OK && text) {
        value = text;
    }
    SysFreeString(text);
    return value;
}

// 0 means no numeric role: the call failed, or the object gave its role as a string, which
// VariantClear then frees.
LONG Role(IAccessible* object, VARIANT child) {
    VARIANT role{};
    LONG result = 0;
    if (object->get_accRole(child, &role) == S_OK && role.vt == VT_I4) {
        result = role.lVal;
    }
    VariantClear(&role);
    return result;
}

// The window property holds the atom itself, not a pointer, and a global atom can be read from any
// process in the session. A window without the property gives atom 0 and so an empty name, by
// which wmain passes over unnamed windows.
std::wstring ControlName(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, L"Rundreim.Name")));
    wchar_t name[128] = {};
    if (atom == 0 || GlobalGetAtomNameW(atom, name, 128) == 0) {
        return {};
    }
    return name;
}

// Takes the first visible top-level window whose whole title equals the argument; null if there is
// none. The buffer holds 255 characters and a terminator, so a longer title never matches.
HWND VisibleWindow(const wchar_t* title) {
    struct Search {
        const wchar_t* title;
        HWND found;
    } search{title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (IsWindowVisible(window) && std::wstring(text) == search->title) {
                search->found = window;
                // FALSE ends the enumeration, so a later window with the same title can't replace
                // this one.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void PrintControl(HWND window) {
    const std::wstring control = ControlName(window);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object) {
        Print(L"control=" + control + L"|none");
        return;
    }
    // Stays 0 if the standard object can't be made, the same value Role gives for no numeric role.
    LONG ownRole = 0;
    IAccessible* own = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&own))) &&
        own) {
        ownRole = Role(own, Self());
        own->Release();
    }
    Print(L"control=" + control + L"|role=" + std::to_wstring(Role(object, Self())) + L"|ownRole=" +
          std::to_wstring(ownRole) + L"|name=" + Name(object, Self()) + L"|value=" +
          Value(object, Self()));
    object->Release();
}

// The tree below an object, its children as the object gives them.
void PrintTree(IAccessible* object, int depth) {
    Print(L"tree=" + std::wstring(static_cast<std::size_t>(depth) * 2, L' ') +
          std::to_wstring(Role(object, Self())) + L" " + Name(object, Self()));
    LONG count = 0;
    // An object at depth 8 is still printed but its children are not, which bounds the recursion
    // whatever the program reports.
    if (depth >= 8 || object->get_accChildCount(&count) != S_OK || count <= 0) {
        return;
    }
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    // Fewer children than asked for is still a success, so the loop runs to got, not count.
    if (FAILED(AccessibleChildren(object, 0, count, children.data(), &got))) {
        return;
    }
    for (LONG i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<std::size_t>(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            // A child window's object: its client area is what a reader
            // walks into.
            IAccessible* inner = nullptr;
            IOleWindow* childWindow = nullptr;
            HWND handle = nullptr;
            if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IOleWindow),
                                                         reinterpret_cast<void**>(&childWindow)))) {
                childWindow->GetWindow(&handle);
                childWindow->Release();
            }
            // Without a window handle, or if its client object can't be had, the branch below
            // walks the child's own IAccessible instead.
            if (handle && SUCCEEDED(AccessibleObjectFromWindow(
                              handle, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                              reinterpret_cast<void**>(&inner)))) {
                PrintTree(inner, depth + 1);
                inner->Release();
            } else if (SUCCEEDED(child.pdispVal->QueryInterface(
                           __uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
                PrintTree(inner, depth + 1);
                inner->Release();
            }
        } else if (child.vt == VT_I4) {
            // A simple element has no object of its own: the parent answers for it when given its
            // id, and there is nothing to descend into.
            Print(L"tree=" + std::wstring(static_cast<std::size_t>(depth + 1) * 2, L' ') +
                  std::to_wstring(Role(object, child)) + L" " + Name(object, child));
        }
        // Releases the reference AccessibleChildren handed over, so it has to come after the last
        // use of child.
        VariantClear(&child);
    }
}

} // namespace

// Exits with 2 for a wrong argument count, 1 if the window never appears, and 0 otherwise, even
// when a control printed "none".
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: accessible_reader TITLE\n");
        return 2;
    }
    // Binary mode keeps the '\n' from Print from becoming "\r\n" and leaves the UTF-8 bytes as
    // they are.
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = nullptr;
    // Up to 600 tries 100 ms apart, so a program still starting gets about a minute.
    for (int tries = 0; tries < 600 && !window; ++tries) {
        window = VisibleWindow(argv[1]);
        if (!window) {
            Sleep(100);
        }
    }
    if (!window) {
        std::fprintf(stderr, "no window with that title\n");
        return 1;
    }
    std::vector<HWND> controls;
    // Reaches nested child windows too, not just direct ones. The handles are gathered first and
    // queried afterwards, in the order they were found.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            if (!ControlName(child).empty()) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
        PrintControl(control);
    }
    IAccessible* top = nullptr;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&top))) &&
        top) {
        PrintTree(top, 0);
        top->Release();
    }
    std::fflush(stdout);
    // Comes last because every COM object has to be released before it; PrintControl, PrintTree
    // and the block above each release their own.
    CoUninitialize();
    return 0;
}
