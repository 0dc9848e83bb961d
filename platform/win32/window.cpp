// The windows of the backend and the one way their messages take: each
// window's object sees them first, and nothing a handler throws leaves a
// window procedure (it would unwind through Windows' own frames).

#include "platform/application.h"
#include "platform/density.h"
#include "platform/win32/native.h"

#include <commctrl.h>
#include <cwctype>
#include <stdexcept>
#include <uxtheme.h>
#include <vector>

namespace platform::native {
namespace {

// Binds each window to a C++ object through GWLP_USERDATA and routes its messages there, with
// Windows' default handling for what the object leaves open. Own windows get their object during
// WM_NCCREATE, system controls only after creation, when their procedure is swapped; in both cases
// the window then owns the object and WM_NCDESTROY deletes it. The second half converts between
// layout and device pixels. Rounding happens in the form's coordinates rather than the parent's,
// and a window property records which windows were placed that way, so that they can be placed
// again when their parent moves.
constexpr wchar_t kLaidProperty[] = L"Rundreim.Laid";
// The two values are bits that PlaceLogical adds up and does not clear: placing and later sizing
// gives 3, and a later place-only call leaves the size bit set. Zero, which an absent property
// also reads as, means the window was not laid out.
constexpr UINT_PTR kLaidPlace = 1; // placed in layout pixels
constexpr UINT_PTR kLaidSize = 2;  // and sized in them

// Must be called from inside a catch block, since the application shows the exception currently
// being handled. The inner catch keeps a second failure from leaving the window procedure that
// called it.
void ShowEscaped() {
    try {
        if (platform::Application* application = platform::Application::Instance()) {
            application->ShowCurrentException();
        }
    } catch (...) {
        // Showing failed as well: nothing is left to tell the user with.
    }
}

// What an own window or a parent of controls does for its children.
std::optional<LRESULT> ParentMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // A zero lParam means a menu or an accelerator, not a control, so it goes on to the
        // default handling.
        if (lParam != 0) {
            if (Window* child = StateOf(reinterpret_cast<HWND>(lParam))) {
                child->Command(HIWORD(wParam));
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
        if (Window* child = StateOf(reinterpret_cast<HWND>(lParam))) {
            // A null brush means the child has no colour of its own, and the system's default
            // colours apply.
            if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam))) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

// Windows' own controls are subclassed by their window procedure, not with
// SetWindowSubclass: that looks its chain up in a window property for every
// message, a round trip to the window server under wine.
LRESULT CALLBACK SystemControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* state = StateOf(window);
    // Copied out of the object because it is still called after WM_NCDESTROY has deleted that
    // object. It is also null for the moment in CreateSystemControl between swapping the procedure
    // and storing the old one.
    const WNDPROC original = state ? state->m_systemProc : nullptr;
    if (!original) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        if (message == WM_NCDESTROY) {
            // The control's own procedure and an empty user data slot are restored before the
            // delete, so a message sent during the teardown cannot reach a dead object.
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            RemovePropW(window, kLaidProperty);
            delete state;
            return CallWindowProcW(original, window, message, wParam, lParam);
        }
        if (message == WM_SETFONT) {
            // Only noted here: the message still goes on to the control, which has to draw with
            // the font.
            state->RememberFont(reinterpret_cast<HFONT>(wParam));
        }
        if (message == WM_GETOBJECT) {
            if (const auto answer = AnswerGetObject(window, wParam, lParam)) {
                return *answer;
            }
        }
        if (const auto handled = state->Handle(window, message, wParam, lParam)) {
            return *handled;
        }
        return CallWindowProcW(original, window, message, wParam, lParam);
    } catch (...) {
        ShowEscaped();
        return 0;
    }
}

// Goes unit by unit: wchar_t is 16 bits wide on Windows, so surrogate pairs pass through
// unchanged.
std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

Text FromWide(std::wstring_view text) {
    return Text(text.begin(), text.end());
}

// Gives a handler the default behaviour without going through Handle again, so it can be called
// from within Handle for the same message. Own windows have no m_systemProc and end at
// DefWindowProcW.
LRESULT Window::CallSystem(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_systemProc ? CallWindowProcW(m_systemProc, m_hwnd, message, wParam, lParam)
                        : DefWindowProcW(m_hwnd, message, wParam, lParam);
}

Text WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The length asked for beforehand may be larger than the text really is, so the count actually
    // copied decides. This also drops the place for the terminating zero; an empty text copies 0
    // and yields an empty result.
    text.resize(static_cast<std::size_t>(copied));
    return FromWide(text);
}

void SetText(HWND window, const Text& text) {
    SetWindowTextW(window, ToWide(text).c_str());
}

// The caller owns the returned font and has to delete it.
HFONT MakeFont(const Font& font, double ratio) {
    LOGFONTW description{};
    // A negative height asks for the height of the characters without the internal leading: a
    // pixelSize of 12 at ratio 1.5 becomes -18.
    description.lfHeight = -ToDevice(font.pixelSize, ratio);
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = ANSI_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // Cut to 31 characters, so that the last element of the zeroed lfFaceName stays as the
    // terminator.
    const std::wstring name = ToWide(font.name).substr(0, LF_FACESIZE - 1);
    name.copy(description.lfFaceName, name.size());
    return CreateFontIndirectW(&description);
}

// The way back from MakeFont: -18 at ratio 1.5 gives 12 again. A null handle, or one that
// GetObjectW cannot read, gives a default Font. Weights below FW_BOLD, such as semibold, come back
// as not bold.
Font FontOf(HFONT font, double ratio) {
    LOGFONTW description{};
    if (!font || GetObjectW(font, sizeof description, &description) == 0) {
        return {};
    }
    const int height = description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
    return {FromWide(description.lfFaceName), ToLogical(height, ratio),
            description.lfWeight >= FW_BOLD};
}

// GetDpiForWindow came with Windows 10 (1607); before it, a program that
// declares itself aware of the density sees the system's in its device
// contexts.
int ScreenDpiOf(HWND window) {
    using GetDpi = UINT(WINAPI*)(HWND);
    // Looked up once per process; it stays null where user32 does not export the function.
    static const auto getDpi = reinterpret_cast<GetDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi) {
        // Zero is the answer for an invalid window, a null one included, and leads on to the
        // screen's density.
        if (const UINT dpi = getDpi(window)) {
            return static_cast<int>(dpi);
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

namespace {

bool IsChildWindow(HWND window) {
    // GetParent also returns the owner of a popup, so the style has to confirm that this is a
    // child.
    return GetParent(window) && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
}

// Where a window's client area begins in its form's client area, in device
// pixels.
POINT OriginInRoot(HWND window) {
    POINT origin{0, 0};
    HWND root = GetAncestor(window, GA_ROOT);
    if (root && root != window) {
        MapWindowPoints(window, root, &origin, 1);
    }
    return origin;
}

} // namespace

// The form keeps the density it is laid out for, which changes with its
// layout when it moves to another screen.
int DpiOf(HWND window) {
    // With a null window the root is null as well, StateOf answers null, and the screen's density
    // is the result. The same happens while the form's Dpi() is still 0.
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (Window* state = StateOf(root)) {
        if (const int dpi = state->Dpi()) {
            return dpi;
        }
    }
    return ScreenDpiOf(root ? root : window);
}

double RatioOf(HWND window) {
    return RatioOfDpi(DpiOf(window));
}

Rect LogicalBounds(HWND window, double ratio) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Top-level windows stay in screen coordinates and are not scaled; PlaceLogical treats them
    // alike.
    if (!IsChildWindow(window)) {
        return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    }
    HWND parent = GetParent(window);
    // The RECT is mapped as two points, from the screen to the parent's client area.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    const Rect device{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    if (ratio == 1) {
        return device;
    }
    // Scaled from the form's origin and then made relative to the parent again. At ratio 2, with
    // the parent at 40 and the child at 20 inside it: 60 in the form becomes 30, less the parent's
    // 20, gives 10.
    const POINT origin = OriginInRoot(parent);
    const Rect inRoot = ToLogical(
        Rect{device.left + origin.x, device.top + origin.y, device.width, device.height}, ratio);
    return {inRoot.left - ToLogical(origin.x, ratio), inRoot.top - ToLogical(origin.y, ratio),
            inRoot.width, inRoot.height};
}

void PlaceLogical(HWND window, const Rect& bounds, double ratio, bool size) {
    // Marked before the early return below, so that windows placed at ratio 1 are known as laid
    // out too.
    const auto laid = reinterpret_cast<UINT_PTR>(GetPropW(window, kLaidProperty)) |
                      (size ? kLaidSize : kLaidPlace);
    SetPropW(window, kLaidProperty, reinterpret_cast<HANDLE>(laid));
    if (ratio == 1 || !IsChildWindow(window)) {
        if (size) {
            MoveWindow(window, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
        } else {
            SetWindowPos(window, nullptr, bounds.left, bounds.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return;
    }
    // The children were rounded from this window's old place: read them
    // before it moves, and place them again after.
    struct Child {
        HWND window;
        Rect bounds;
        bool size;
    };
    std::vector<Child> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto childLaid = reinterpret_cast<UINT_PTR>(GetPropW(child, kLaidProperty));
        // Only children placed through PlaceLogical have logical bounds to keep; others simply
        // move along with the window.
        if (childLaid != 0) {
            children.push_back({child, LogicalBounds(child, ratio), (childLaid & kLaidSize) != 0});
        }
    }
    const POINT before = OriginInRoot(window);
    const POINT origin = OriginInRoot(GetParent(window));
    // The inverse of LogicalBounds: at ratio 2, with the parent at 40, a left of 10 becomes 20 +
    // 10 = 30 in the form, 60 in device pixels, and 60 - 40 = 20 in the parent. Because rounding
    // is done in the form's coordinates, the result depends on where the parent lies.
    const int left = ToLogical(origin.x, ratio);
    const int top = ToLogical(origin.y, ratio);
    const Rect inRoot =
        ToDevice(Rect{left + bounds.left, top + bounds.top, bounds.width, bounds.height}, ratio);
    const Rect device{inRoot.left - origin.x, inRoot.top - origin.y, inRoot.width, inRoot.height};
    if (size) {
        MoveWindow(window, device.left, device.top, device.width, device.height, TRUE);
    } else {
        SetWindowPos(window, nullptr, device.left, device.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const POINT after = OriginInRoot(window);
    // A change of size alone leaves the children's rounding as it was. Only a moved origin
    // requires placing them again, which recurses into their own laid children.
    if (after.x != before.x || after.y != before.y) {
        for (const Child& child : children) {
            PlaceLogical(child.window, child.bounds, ratio, child.size);
        }
    }
}

bool LaidOut(HWND window) {
    return GetPropW(window, kLaidProperty) != nullptr;
}

bool SizedInLayout(HWND window) {
    return (reinterpret_cast<UINT_PTR>(GetPropW(window, kLaidProperty)) & kLaidSize) != 0;
}

std::optional<LRESULT> Window::Handle(HWND, UINT, WPARAM, LPARAM) {
    // No value means "not handled" and lets the window procedure go on; a handler that returns 0
    // has handled the message.
    return std::nullopt;
}

// The object sits in the window's user data, which the process reads itself:
// a property would cost a round trip to the window server under wine, on
// every message.
Window* StateOf(HWND window) {
    // The cast is unchecked, so nothing but a Window pointer may ever be stored in the user data
    // of a window that reaches this function, including controls named in a parent's messages.
    return window ? reinterpret_cast<Window*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        // The pointer given to CreateWindowExW arrives here. Messages sent earlier, such as
        // WM_GETMINMAXINFO, find no state and get the default handling.
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            auto* state = static_cast<Window*>(create->lpCreateParams);
            state->m_hwnd = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
        }
        Window* state = StateOf(window);
        if (message == WM_NCDESTROY) {
            // Cleared first, so that StateOf no longer finds the object while its destructor runs.
            // Handle does not see WM_NCDESTROY; cleaning up belongs in the destructor or in an
            // earlier message.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            RemovePropW(window, kLaidProperty);
            delete state;
            return DefWindowProcW(window, message, wParam, lParam);
        }
        if (state) {
            if (message == WM_SETFONT) {
                state->RememberFont(reinterpret_cast<HFONT>(wParam));
            }
            if (message == WM_GETOBJECT) {
                if (const auto answer = AnswerGetObject(window, wParam, lParam)) {
                    return *answer;
                }
            }
            if (const auto handled = state->Handle(window, message, wParam, lParam)) {
                return *handled;
            }
            // DefWindowProcW keeps no font, so the remembered one is the answer. New children rely
            // on it, since they ask their parent for its font when created.
            if (message == WM_GETFONT) {
                return reinterpret_cast<LRESULT>(state->GetFont());
            }
            if (message == WM_SETFONT) {
                return 0;
            }
        }
        // Comes after Handle, so a window can answer these messages itself before they are passed
        // to the child concerned.
        if (const auto handled = ParentMessage(message, wParam, lParam)) {
            return *handled;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    } catch (...) {
        ShowEscaped();
        return 0;
    }
}

void RegisterClasses(HINSTANCE instance) {
    // No background brush is set, and the edit and memo classes copy that: the system does not
    // erase these windows, they fill themselves.
    WNDCLASSEXW own{};
    own.cbSize = sizeof own;
    own.lpfnWndProc = OwnWindowProc;
    own.hInstance = instance;
    own.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    own.lpszClassName = kOwnClass;
    RegisterClassExW(&own);

    // The form has no icon of its own: it shows the application's.
    WNDCLASSEXW form = own;
    form.lpszClassName = kFormClass;
    form.hIcon = LoadIconW(instance, L"MAINICON");
    form.hIconSm = form.hIcon;
    // A system colour used as a class brush is given as its index plus one.
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassExW(&form);

    WNDCLASSEXW edit = own;
    // Without this style the window would get no double-click messages. The memo inherits it,
    // being copied from the edit class.
    edit.style = CS_DBLCLKS;
    edit.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_IBEAM));
    edit.lpszClassName = kEditClass;
    RegisterClassExW(&edit);

    WNDCLASSEXW memo = edit;
    memo.lpszClassName = kMemoClass;
    RegisterClassExW(&memo);
}

HWND CreateOwnWindow(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                     const Rect& bounds, std::unique_ptr<Window> state) {
    // Released before the call because WM_NCCREATE already stores the pointer while
    // CreateWindowExW is running.
    Window* object = state.release();
    HWND window =
        CreateWindowExW(exStyle, className, L"", style, bounds.left, bounds.top, bounds.width,
                        bounds.height, parent, nullptr, GetModuleHandleW(nullptr), object);
    if (!window) {
        delete object;
        throw std::runtime_error("CreateWindowEx failed");
    }
    // A new window starts with its parent's font; one without a parent gets none here.
    if (parent) {
        SendMessageW(window, WM_SETFONT,
                     static_cast<WPARAM>(SendMessageW(parent, WM_GETFONT, 0, 0)), FALSE);
    }
    return window;
}

HWND CreateSystemControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                         HWND parent, std::unique_ptr<Window> state) {
    // Created with no size: the control is to be placed afterwards. The messages of its creation
    // go to its class's own procedure and are not seen by the object.
    HWND window = CreateWindowExW(exStyle, className, text, style, 0, 0, 0, 0, parent, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        throw std::runtime_error("CreateWindowEx failed");
    }
    // Released only now, so the throw above still frees the object through the unique_ptr.
    Window* object = state.release();
    object->m_hwnd = window;
    // The user data has to be set before the procedure is swapped, because SystemControlProc finds
    // its object there.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    object->m_systemProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SystemControlProc)));
    // Sent after the swap, so that the object remembers the font as well.
    SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(SendMessageW(parent, WM_GETFONT, 0, 0)),
                 FALSE);
    return window;
}

bool VisualStyles() {
    if (!IsAppThemed()) {
        return false;
    }
    // Version 6 comes from the side-by-side store; the one in the system
    // folder is version 5 and draws the classic look.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
    std::wstring lower(path);
    // Paths are not case-sensitive, so lower case makes the search independent of how the folder
    // is written.
    for (wchar_t& c : lower) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return lower.find(L"\\winsxs\\") != std::wstring::npos;
}

} // namespace platform::native
