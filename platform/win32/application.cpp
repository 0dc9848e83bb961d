#include "platform/win32/application.h"

#include "platform/application.h"
#include "platform/user_error.h"
#include "platform/win32/error_box.h"

#include <commctrl.h>

namespace platform::native {
namespace {

Application* g_native = nullptr;

} // namespace

Application::Application() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    RegisterClasses(GetModuleHandleW(nullptr));
    g_native = this;
}

Application* Application::Instance() {
    return g_native;
}

void Application::Dispatch(MSG& message) {
    if (message.message == WM_QUIT) {
        m_terminated = true;
        return;
    }
    if (HandleTabKey(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// A pause paints at most once a frame: the others handle everything but
// WM_PAINT, which waits for a pause that paints (or the loop), and the lists
// keep their redraw off until then.
void Application::ProcessMessages() {
    const bool paint = m_pacer.PaintDue(FramePacer::Clock::now());
    if (paint) {
        ShowHeld();
    }
    const UINT which = paint ? 0 : PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE | which)) {
        Dispatch(message);
    }
    m_pacer.PauseEnded(FramePacer::Clock::now());
}

void Application::HoldRedraw(HWND window) {
    m_held.push_back(window);
    if (!m_showTimer) {
        m_showTimer = SetTimer(nullptr, 0, kShowHeldAfterMs, &Application::ShowHeldLate);
    }
}

void CALLBACK Application::ShowHeldLate(HWND, UINT, UINT_PTR, DWORD) {
    if (Application* application = Instance()) {
        application->ShowHeld();
    }
}

void Application::ShowHeld() {
    if (m_showTimer) {
        KillTimer(nullptr, m_showTimer);
        m_showTimer = 0;
    }
    std::vector<HWND> held;
    held.swap(m_held);
    for (HWND window : held) {
        if (IsWindow(window)) {
            SendMessageW(window, kShowHeld, 0, 0);
        }
    }
}

// Nothing but the flag: a quit message would end every modal loop started
// afterwards as well, an error box's among them. The loop looks at the flag
// after each message; the empty message wakes it should it be waiting.
void Application::Terminate() {
    m_terminated = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void Application::Run() {
    MSG message;
    while (!m_terminated) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            m_terminated = true;
            break;
        }
        // With nothing held the screen shows everything: a calculation
        // shorter than a frame paints once, at its end.
        if (m_held.empty()) {
            m_pacer.UpToDate(FramePacer::Clock::now());
        }
        Dispatch(message);
        // A handler has returned: what it left unshown is painted now.
        if (!m_held.empty()) {
            ShowHeld();
            m_pacer.Painted(FramePacer::Clock::now());
        }
    }
}

void Application::SetMainWindow(HWND window) {
    if (!m_mainWindow) {
        m_mainWindow = window;
    }
}

void Application::FormGone(HWND window) {
    if (m_mainWindow == window) {
        m_mainWindow = nullptr;
    }
}

void Application::ShowException(const Text& title, const Text& message) {
    // A held button (a spin edit's, say) lets go before the box appears.
    if (GetCapture()) {
        ReleaseCapture();
    }
    HWND focus = GetFocus();
    HWND owner = m_mainWindow && IsWindow(m_mainWindow) ? m_mainWindow : nullptr;
    ShowErrorBox(owner, title, ErrorText(message), owner ? MB_APPLMODAL : MB_TASKMODAL);
    if (focus && IsWindow(focus)) {
        SetFocus(focus);
    }
}

} // namespace platform::native

namespace platform {
namespace {

Application* g_instance = nullptr;

} // namespace

// A Windows program always has its desktop to show a window on; the common
// controls and the window classes are set up by the application object, and
// the awareness of each screen's density comes with the manifest.
bool Application::Start(const char*) {
    return true;
}

Application::Application(const char*) : m_native(std::make_unique<native::Application>()) {
    g_instance = this;
}

Application::~Application() {
    g_instance = nullptr;
}

Application* Application::Instance() {
    return g_instance;
}

void Application::SetTitle(const Text& title) {
    m_title = title;
}

void Application::ProcessMessages() {
    m_native->ProcessMessages();
}

void Application::Terminate() {
    m_native->Terminate();
}

bool Application::Terminated() const {
    return m_native->Terminated();
}

void Application::ResetTerminated() {
    m_native->ResetTerminated();
}

void Application::Run() {
    m_native->Run();
}

void Application::ShowException(const Text& message) {
    m_native->ShowException(m_title, message);
}

} // namespace platform
