#pragma once
// The application object on Win32: the loop over the thread's message queue
// with the terminated flag, processing of pending messages inside a handler,
// and the default error display, Windows' own message box.

#include "platform/frame_pacer.h"
#include "platform/text.h"
#include "platform/win32/native.h"

#include <vector>

namespace platform::native {

class Application {
public:
    Application();

    void ProcessMessages();
    void Terminate();
    bool Terminated() const { return m_terminated; }
    void ResetTerminated() { m_terminated = false; }
    void Run();
    void ShowException(const Text& title, const Text& message);

    // The first form made is the main window: it owns the error boxes.
    void SetMainWindow(HWND window);
    void FormGone(HWND window);
    HWND MainWindow() const { return m_mainWindow; }

    static Application* Instance();

    // A list whose redraw is off while lines are added, or a label with a
    // new text not shown yet: it is asked to show them (kShowHeld) at the
    // next pause that paints, once control is back in the loop, or at the
    // latest by a timer, for the ways a listing may end without either (a
    // message box's own loop, say).
    void HoldRedraw(HWND window);
    static constexpr UINT kShowHeld = WM_APP + 21;
    static constexpr UINT kShowHeldAfterMs = 33; // two frames

private:
    void Dispatch(MSG& message);
    void ShowHeld();
    static void CALLBACK ShowHeldLate(HWND, UINT, UINT_PTR, DWORD);

    bool m_terminated = false;
    HWND m_mainWindow = nullptr;
    FramePacer m_pacer;
    std::vector<HWND> m_held;
    UINT_PTR m_showTimer = 0;
};

} // namespace platform::native
