#pragma once
// Presses and releases mouse button 1 through the XTEST extension on a
// connection of this process's own, so that the moment a button goes out is
// known to the caller: a tool started for it (xdotool) would first spend
// milliseconds starting up.

#include <cstdint>
#include <xcb/xcb.h>

class FakeButton {
public:
    FakeButton();
    ~FakeButton();
    FakeButton(const FakeButton&) = delete;
    FakeButton& operator=(const FakeButton&) = delete;

    // Whether the display has the extension.
    bool Ready() const { return m_ready; }
    // Each returns once the request has gone out to the server.
    void Press() { Send(XCB_BUTTON_PRESS); }
    void Release() { Send(XCB_BUTTON_RELEASE); }

private:
    void Send(std::uint8_t type);

    xcb_connection_t* m_connection = nullptr;
    bool m_ready = false;
};
