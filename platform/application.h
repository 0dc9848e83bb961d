#pragma once
// The application object: title, the loop with its terminated flag,
// processing of pending messages inside a handler, and the default error
// display for anything a handler throws.

#include "platform/text.h"

#include <memory>

namespace platform {

namespace native {
class Application;
}

class Application {
public:
    // One per process. The program's path is the only thing of the command
    // line that the platform gets; the program reads nothing else of it.
    explicit Application(const char* programPath);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The platform's start-up, once per process before the application
    // object: whatever must be done before a first window. False when there
    // is nothing to show a window on; the platform has then said so in one
    // line on stderr, and the program ends with exit code 1.
    static bool Start(const char* programPath);

    static Application* Instance();

    void SetTitle(const Text& title);
    const Text& Title() const { return m_title; }

    // Handles every message already queued, then returns without waiting.
    void ProcessMessages();

    // Sets the terminated flag: the loop ends once control is back in it,
    // while handlers that are still running go on with everything working.
    void Terminate();
    bool Terminated() const;
    // For tests that run many windows in one process: the flag cleared.
    void ResetTerminated();

    // Runs the loop until the terminated flag is set.
    void Run();

    // The default error display: a modal box owned by the application, with
    // the title as caption, the stop symbol, one OK button and ErrorText of
    // the message, shown as it is (never as markup).
    void ShowException(const Text& message);
    // Shows the exception being handled: a user error with its message, any
    // other fault as an internal error, never in a foreign language.
    void ShowCurrentException();

    native::Application& Native() { return *m_native; }

private:
    Text m_title;
    std::unique_ptr<native::Application> m_native;
};

} // namespace platform
