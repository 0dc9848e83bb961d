#pragma once
// _NET_WM_PING through the X server, as a window manager asks whether a
// window still answers.

#include <cstdint>
#include <xcb/xcb.h>

// The program answers it from its event loop, so an answer means the GUI
// thread handles events again.
class Pinger {
public:
    Pinger();
    ~Pinger();
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    bool Connected() const;
    // Whether the window answers a ping within the time; handles this
    // process's events meanwhile (it may own a selection the program reads).
    bool Answers(xcb_window_t window, int timeoutMs);

private:
    xcb_atom_t Atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_ping = XCB_ATOM_NONE;
    std::uint32_t m_stamp = 0;
};
