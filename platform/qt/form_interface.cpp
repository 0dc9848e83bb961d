// The platform's window and application object on Qt.

#include "platform/application.h"
#include "platform/form.h"
#include "platform/qt/application.h"
#include "platform/qt/form.h"
#include "platform/qt/native.h"

#include <QCoreApplication>

namespace platform {

using native::FromQRect;
using native::FromQString;
using native::NativeOf;
using native::ToQFont;
using native::ToQString;
using native::WidgetBehind;

// The native window has no Qt parent, so this object owns it and the destructor has to delete it.
Form::Form(const Text& caption, Size clientSize)
    : Control(static_cast<QWidget*>(
          new native::Form(ToQString(caption), QSize(clientSize.width, clientSize.height)))) {
    // The native form calls this at the start of its ShowCentred, before it centres and maps the
    // window, so what the handler changes is in place when the window appears. The captured
    // pointer stays valid because the destructor deletes the native form.
    NativeOf(this)->OnShow([this] { RunShowHandler(); });
}

// The widget goes first, and its children with it; the controls only point
// at them.
Form::~Form() {
    delete NativeOf(this);
}

Text Form::Caption() const {
    return FromQString(NativeOf(this)->windowTitle());
}

Rect Form::ClientRect() const {
    return FromQRect(NativeOf(this)->rect());
}

void Form::SetFont(const Font& font) {
    NativeOf(this)->setFont(ToQFont(font));
}

// Links each control to the next and the last back to the first: for A, B, C the calls are A-B,
// B-C and C-A. A list of none or one changes nothing.
void Form::SetTabOrder(std::initializer_list<Control*> order) {
    const Control* previous = nullptr;
    for (const Control* control : order) {
        if (previous) {
            QWidget::setTabOrder(WidgetBehind(*previous), WidgetBehind(*control));
        }
        previous = control;
    }
    if (order.size() > 1) {
        QWidget::setTabOrder(WidgetBehind(*previous), WidgetBehind(**order.begin()));
    }
}

void Form::ShowCentred() {
    NativeOf(this)->ShowCentred();
}

void Form::Update() {
    NativeOf(this)->Update();
}

namespace {

// Qt keeps a reference to the argument count and the vector for the whole
// life of its application object.
int g_argc = 1;
// The second entry ends the vector with a null pointer, as programs expect of their arguments.
char* g_argv[] = {nullptr, nullptr};
Application* g_instance = nullptr;

} // namespace

// The path is kept as a pointer, not copied, so it must outlive this object.
Application::Application(const char* programPath) {
    g_argv[0] = const_cast<char*>(programPath);
    g_argc = 1;
    // The vector is filled first, as Qt reads it while its application object is built.
    m_native = std::make_unique<native::Application>(g_argc, g_argv);
    g_instance = this;
}

// This body runs before the members are destroyed, so Instance() is already null while the Qt
// application goes down.
Application::~Application() {
    g_instance = nullptr;
}

Application* Application::Instance() {
    return g_instance;
}

void Application::SetTitle(const Text& title) {
    m_title = title;
    m_native->SetTitle(ToQString(title));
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
    m_native->ShowException(ToQString(message));
}

} // namespace platform
