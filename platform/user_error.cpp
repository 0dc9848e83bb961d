/*
 * Prepares messages for the error box; an empty one stays empty.
 */
#include "platform/user_error.h"

namespace platform {

Text ErrorText(const Text& message) {
    if (!message.empty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}

} // namespace platform
