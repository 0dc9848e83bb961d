#pragma once
// The application object on Win32: the loop over the thread's message queue
// with the terminated flag, processing of pending messages inside a handler,
// and the default error display, Windows' own message box.

#include "platform/text.h"
#include "platform/win32/native.h"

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

private:
    void Dispatch(MSG& message);

    bool m_terminated = false;
    HWND m_mainWindow = nullptr;
};

} // namespace platform::native
