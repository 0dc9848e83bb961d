/*
 * Sends a window the window manager's ping over a separate X connection and waits for the program
 * to send it back to the root window. The constructor subscribes to root events and interns both
 * atoms before a ping can go out; each ping then polls that connection until its own answer, a
 * timeout or a connection error.
 */
#include "pinger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdlib>
#include <cstring>
#include <poll.h>

Pinger::Pinger() {
    m_connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the destructor can still disconnect it.
    if (xcb_connection_has_error(m_connection)) {
        return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    // Answers go to the root window, for whoever listens to its structure.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    m_protocols = Atom("WM_PROTOCOLS");
    m_ping = Atom("_NET_WM_PING");
}

Pinger::~Pinger() {
    xcb_disconnect(m_connection);
}

bool Pinger::Connected() const {
    return xcb_connection_has_error(m_connection) == 0;
}

bool Pinger::Answers(xcb_window_t window, int timeoutMs) {
    // A fresh stamp per ping keeps a late answer to a timed-out one from counting for this one.
    const std::uint32_t stamp = ++m_stamp;
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = m_protocols;
    ping.data.data32[0] = m_ping;
    ping.data.data32[1] = stamp;
    ping.data.data32[2] = window;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&ping));
    xcb_flush(m_connection);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        // Waits at most 10 ms, so Qt's events get their turn even while X is silent.
        poll(&descriptor, 1, 10);
        QCoreApplication::processEvents(); // the clipboard, should the program want it
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            bool answer = false;
            // A sent event carries the top bit: 161 & 0x7f gives 33, XCB_CLIENT_MESSAGE.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                answer = message->type == m_protocols && message->data.data32[0] == m_ping &&
                         message->data.data32[1] == stamp && message->data.data32[2] == window;
            }
            std::free(event);
            if (answer) {
                return true;
            }
        }
        if (xcb_connection_has_error(m_connection)) {
            return false;
        }
    }
    return false;
}

xcb_atom_t Pinger::Atom(const char* name) {
    // The 0 has the server create the atom if it doesn't exist yet.
    const auto cookie = xcb_intern_atom(m_connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}
