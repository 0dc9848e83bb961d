#pragma once
// Errors as the user meets them: a user error carries its German message,
// and the guard around every handler shows whatever the handler throws.

#include "platform/application.h"
#include "platform/text.h"

#include <exception>
#include <string>
#include <utility>

namespace platform {

// An error the user caused and is told about in German, such as text that
// is no number. Its message is kept whole, whatever characters it holds.
class UserError : public std::exception {
public:
    explicit UserError(Text message) : m_message(std::move(message)), m_utf8(ToUtf8(m_message)) {}
    const Text& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    Text m_message;
    std::string m_utf8;
};

// The message as the error box shows it: a full stop is added when the last
// character sorts after ".".
Text ErrorText(const Text& message);

// Runs a handler and shows whatever it throws in the error box, so that no
// exception unwinds through the window system's own frames.
template <typename Handler> void Guard(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        Application::Instance()->ShowCurrentException();
    }
}

} // namespace platform
