#include "fake_button.h"

#include <cstdint>
#include <cstring>
#include <sys/uio.h>
#include <xcb/xcbext.h>

namespace {

// The extension's FakeInput request, as the protocol lays it out.
constexpr std::uint8_t kFakeInput = 2;
struct FakeInputRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint8_t pad0[2];
    std::uint32_t time;
    xcb_window_t root;
    std::uint8_t pad1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t pad2[7];
    std::uint8_t deviceId;
};
static_assert(sizeof(FakeInputRequest) == 36);

xcb_extension_t g_xtest = {"XTEST", 0};

} // namespace

FakeButton::FakeButton() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection) != 0) {
        return;
    }
    // Asked here, so that no request later waits for the answer.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_connection, &g_xtest);
    m_ready = extension != nullptr && extension->present != 0;
}

FakeButton::~FakeButton() {
    xcb_disconnect(m_connection);
}

void FakeButton::Send(std::uint8_t type) {
    if (!m_ready) {
        return;
    }
    static const xcb_protocol_request_t request = {1, &g_xtest, kFakeInput, 1};
    FakeInputRequest out{};
    out.type = type;
    out.detail = 1; // the left button
    // Two slots before the request are xcb's own.
    iovec parts[3] = {};
    parts[2].iov_base = &out;
    parts[2].iov_len = sizeof(out);
    xcb_send_request(m_connection, 0, parts + 2, &request);
    xcb_flush(m_connection);
}
