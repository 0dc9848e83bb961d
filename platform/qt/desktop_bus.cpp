/*
 * Settles, through the environment of the process, which D-Bus addresses Qt will find. A session
 * bus that is already announced ends the work with nothing changed; otherwise the session address
 * is blocked and a short X connection fetches the accessibility bus's address. A failure on the X
 * side comes back as no address and leaves AT_SPI_BUS_ADDRESS unset.
 */
#include "platform/qt/desktop_bus.h"

#include <QByteArray>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace platform::native {
namespace {

// xcb allocates its replies with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// The accessibility bus that at-spi announces on the X root window.
std::optional<QByteArray> RootWindowAccessibilityBus() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return std::nullopt;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // xcb_connect gives an object even when it fails, and that too must be disconnected: hence the
    // guard before the error check.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closing(connection,
                                                                                 xcb_disconnect);
    if (xcb_connection_has_error(connection)) {
        return std::nullopt;
    }
    constexpr char kName[] = "AT_SPI_BUS";
    // The 1 asks for the atom only if it exists, so none is created where no bus was announced.
    const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::strlen(kName), kName), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The length counts units of 4 bytes: 1024 of them read at most 4096 bytes.
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, 1024),
        nullptr));
    if (!property || property->format != 8 || property->value_len == 0) {
        return std::nullopt;
    }
    // The value has no closing zero, so its length goes along; the copy outlives the reply, which
    // is freed on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                      xcb_get_property_value_length(property.get()));
}

} // namespace

void UseAnnouncedBusesOnly() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus"))) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        if (const std::optional<QByteArray> address = RootWindowAccessibilityBus()) {
            qputenv("AT_SPI_BUS_ADDRESS", *address);
        }
    }
}

} // namespace platform::native
