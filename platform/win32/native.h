#pragma once
// The Win32 side of the platform: every control is a window of user32 or of
// the common controls, and the backend keeps what it needs of each (its
// handlers, its rules) in an object attached to that window. Only the backend
// and its tests include this.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The platform's canvas has a TextOut of its own.
#undef TextOut

#include "platform/control.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::native {

// Windows' wide strings are UTF-16 like Text; the copy is unit by unit.
std::wstring ToWide(std::u16string_view text);
Text FromWide(std::wstring_view text);
Text WindowText(HWND window);
void SetText(HWND window, const Text& text);

inline COLORREF ToColorRef(Color c) {
    return RGB(c.red, c.green, c.blue);
}
inline Color FromColorRef(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

inline HWND HwndOf(const platform::Control& control) {
    return static_cast<HWND>(control.Native());
}

// A GDI font for a platform font: the height of the em square in pixels of
// the layout, made for the given ratio of device pixels to those, the Western
// character set. The caller owns it.
HFONT MakeFont(const Font& font, double ratio = 1);
Font FontOf(HFONT font, double ratio = 1);

// Dense screens: controls are placed in pixels of the 96-dpi layout and
// shown in device pixels at the density of the window they are in. The
// edges are rounded from the form's client origin, so that neighbours meet.
int DpiOf(HWND window);
double RatioOf(HWND window);
// The density Windows gives the window now: 96 unless the program is aware
// of densities.
int ScreenDpiOf(HWND window);
// A child window's rectangle in its parent, in layout pixels at the ratio.
Rect LogicalBounds(HWND window, double ratio);
// Places a child window; without `size`, its device size stays.
void PlaceLogical(HWND window, const Rect& bounds, double ratio, bool size = true);
// Whether a window was placed in layout pixels (and is placed again when
// the density changes), and whether sized in them too (a label that fits its
// text is only placed).
bool LaidOut(HWND window);
bool SizedInLayout(HWND window);

// What a screen reader is told of a window beyond what Windows' own answer
// for it says (accessible.cpp): its name, or the label whose text names it,
// or the window whose name it shares; its role (ROLE_SYSTEM_...); its value,
// and how a reader sets it (false: refused).
struct AccessibleFacts {
    Text name;
    HWND labelledBy = nullptr;
    HWND namedAs = nullptr;
    LONG role = 0;
    std::function<Text()> value;
    std::function<bool(const Text&)> setValue;

    bool Any() const {
        return !name.empty() || labelledBy || namedAs || role != 0 || value || setValue;
    }
};

// A window's answer to WM_GETOBJECT: Windows' own object for it, telling the
// facts above; nothing when it has none.
std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam);
// The name a screen reader hears for a window with facts, or nothing.
std::optional<Text> AccessibleName(HWND window);

// What the backend keeps for one window. It is deleted with the window.
class Window {
public:
    virtual ~Window() = default;

    // A message for the window itself, before Windows' own handling; nothing
    // means "not handled here".
    virtual std::optional<LRESULT> Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A notification this control sent its parent (WM_COMMAND).
    virtual void Command(WORD /*code*/) {}
    // The brush the parent gives this control for its background, or none.
    virtual HBRUSH ControlColor(HDC /*dc*/) { return nullptr; }
    // The colour this window shows, for labels lying on it.
    virtual HBRUSH Background() { return nullptr; }
    // The screen density a top-level window lays its controls out for, or 0.
    virtual int Dpi() const { return 0; }

    HWND Hwnd() const { return m_hwnd; }
    HFONT GetFont() const { return m_font; }
    void RememberFont(HFONT font) { m_font = font; }
    // For one of Windows' own controls: its own handling of a message.
    LRESULT CallSystem(UINT message, WPARAM wParam, LPARAM lParam);

    AccessibleFacts accessible;

protected:
    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
    // The procedure of Windows' own control class, for a subclassed control.
    WNDPROC m_systemProc = nullptr;

    friend HWND CreateOwnWindow(const wchar_t*, DWORD, DWORD, HWND, const Rect&,
                                std::unique_ptr<Window>);
    friend HWND CreateSystemControl(const wchar_t*, const wchar_t*, DWORD, DWORD, HWND,
                                    std::unique_ptr<Window>);
    friend LRESULT CALLBACK OwnWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK SystemControlProc(HWND, UINT, WPARAM, LPARAM);
};

// The object behind a window of this backend, or none.
Window* StateOf(HWND window);
template <typename Kind> Kind* StateAs(HWND window) {
    return dynamic_cast<Kind*>(StateOf(window));
}

// The window classes of the backend: one class whose procedure hands every
// message to the window's object.
inline constexpr wchar_t kOwnClass[] = L"Rundreim.Window";
inline constexpr wchar_t kFormClass[] = L"Rundreim.Form";
// The backend's own single-line edit field (edit.h).
inline constexpr wchar_t kEditClass[] = L"Rundreim.Edit";
// The backend's own multi-line memo (memo.h).
inline constexpr wchar_t kMemoClass[] = L"Rundreim.Memo";
void RegisterClasses(HINSTANCE instance);

// A window of the backend's own class, with its object.
HWND CreateOwnWindow(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent,
                     const Rect& bounds, std::unique_ptr<Window> state);
// A control of Windows' own (button, edit, list box, static), subclassed so
// that its object sees its messages first. It takes its parent's font.
HWND CreateSystemControl(const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle,
                         HWND parent, std::unique_ptr<Window> state);

// Whether the common controls of version 6 draw with visual styles: then
// panels show the window's button face and labels have no background.
bool VisualStyles();

// The message a form uses to see a tab key meant for its order.
bool HandleTabKey(const MSG& message);

} // namespace platform::native
