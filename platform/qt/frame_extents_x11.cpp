/*
 * Speaks to the X server directly, over the connection Qt already has open, for what Qt does not
 * tell or do itself. The four functions at the end each begin with X11Connection() and give
 * nothing, or do nothing, when there is none. Questions wait for the server's reply; FrameExtents
 * also polls a property, since its answer comes from the window manager and not from the server.
 * Requests that only change something are flushed at once, because xcb otherwise holds them in its
 * buffer.
 */
#include "platform/qt/frame_extents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace platform::native {
namespace {

constexpr int kAnswerWaitMs = 500;
// With the wait above, this makes about a hundred looks at the property at most.
constexpr int kPollMs = 5;

// xcb hands over each reply as a malloc'd block that the caller must release with free, not
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// Asks the server and waits for the reply. The 0 lets the server create a name it does not know
// yet, so XCB_ATOM_NONE comes back only when the request fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window property, or nothing when it is not set.
std::optional<std::vector<std::uint32_t>>
Cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    // Reads from the start and at most four 32-bit units, so a longer property is cut to its first
    // four values.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4), nullptr));
    // An unset property comes back with format 0, and one of another type with no values; both
    // count as nothing.
    if (!reply || reply->format != 32 || reply->value_len == 0) {
        return std::nullopt;
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // Copied, because the reply and the values inside it are freed on return.
    return std::vector<std::uint32_t>(values, values + reply->value_len);
}

xcb_connection_t* X11Connection() {
    // Null before the application object exists and on platforms other than X11. The connection
    // stays Qt's, so nothing here closes it.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

std::optional<QMargins> FrameExtents(const QWindow& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto id = static_cast<xcb_window_t>(window.winId());

    // A window manager that follows the desktop conventions announces itself
    // on the root window; without one, the window gets no frame.
    if (!Cardinals(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                   XCB_ATOM_WINDOW)) {
        return std::nullopt;
    }
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with the substructure masks, the way a client reaches the window
    // manager, which listens there for them.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    const QDeadlineTimer deadline(kAnswerWaitMs);
    // Looks once before testing the time, so a property that is already set costs no sleep. The
    // calling thread is blocked meanwhile, for about kAnswerWaitMs at worst.
    do {
        if (const auto values = Cardinals(connection, id, extents, XCB_ATOM_CARDINAL);
            values && values->size() == 4) {
            const auto& v = *values; // left, right, top, bottom
            // QMargins takes left, top, right, bottom, so the middle values change places: 1, 2,
            // 24, 3 becomes QMargins(1, 24, 2, 3).
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

std::optional<QSize> NativeSize(const QWindow& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return std::nullopt;
    }
    const Reply<xcb_get_geometry_reply_t> reply(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window.winId())),
        nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return QSize(reply->width, reply->height);
}

void MoveNative(const QWindow& window, QPoint topLeft) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    // The value list is unsigned; a negative coordinate travels as its bit pattern.
    const std::uint32_t place[] = {static_cast<std::uint32_t>(topLeft.x()),
                                   static_cast<std::uint32_t>(topLeft.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    xcb_flush(connection);
}

void SetFixedBorderHints(const QWindow& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    // The Motif window manager hints: which fields count, the functions,
    // the decorations, the input mode and a status.
    enum : std::uint32_t { kFunctions = 1, kDecorations = 2 };
    // Only what is listed is allowed, so leaving out resize, minimise and maximise is what forbids
    // them. The fields come to 3, 36, 26, 0, 0.
    enum : std::uint32_t { kMove = 4, kClose = 32 };
    enum : std::uint32_t { kBorder = 2, kTitle = 8, kMenu = 16 };
    const std::uint32_t hints[] = {kFunctions | kDecorations, kMove | kClose,
                                   kBorder | kTitle | kMenu, 0, 0};
    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    // Replaces the whole property, including hints already written there. Its type is the same
    // atom as its name.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), motif, motif, 32,
                        std::size(hints), hints);
    xcb_flush(connection);
}

} // namespace platform::native
