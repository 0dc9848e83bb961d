/*
 * Rethrows the exception being handled to choose its message; a call outside a handler ends the
 * program.
 */
#include "platform/application.h"

#include "platform/user_error.h"

namespace platform {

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
