#include "platform/user_error.h"

namespace platform {

Text ErrorText(const Text& message) {
    if (!message.empty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}

void Application::ShowCurrentException() {
    try {
        throw;
    } catch (const UserError& error) {
        ShowException(error.Message());
    } catch (...) {
        ShowException(u"Interner Fehler");
    }
}

} // namespace platform
