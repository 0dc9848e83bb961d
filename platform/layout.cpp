/*
 * Divides a client area among aligned controls and centres windows. ArrangeRects makes one pass
 * per alignment, each cutting its strips from the rectangle the earlier passes left over.
 */
#include "platform/layout.h"

#include <algorithm>

namespace platform {

std::vector<Rect> ArrangeRects(const Rect& client, const std::vector<Placement>& placed,
                               const std::vector<Size>& sizes) {
    std::vector<Rect> rects(placed.size());
    Rect rest = client;
    for (const Align pass : {Align::Top, Align::Left, Align::Right, Align::Client}) {
        // Within a pass, list order counts: the earlier control lies nearer the outer edge.
        // `sizes` is read by the same index and must be at least as long as `placed`.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (placed[i].align != pass) {
                continue;
            }
            const Size size = sizes[i];
            switch (pass) {
            case Align::Top:
                rects[i] = {rest.left, rest.top, rest.width, size.height};
                rest.top += size.height;
                rest.height -= size.height;
                break;
            case Align::Left:
                rects[i] = {rest.left, rest.top, size.width, rest.height};
                rest.left += size.width;
                rest.width -= size.width;
                break;
            case Align::Right:
                rects[i] = {rest.Right() - size.width, rest.top, size.width, rest.height};
                rest.width -= size.width;
                break;
            case Align::Client:
                // In a 200 by 100 client at the origin, a top 20, left 50 and right 30 leave {50,
                // 20, 120, 80}. Nothing is subtracted, so a second client-aligned control would
                // get the same rectangle.
                rects[i] = rest;
                break;
            case Align::None:
                break;
            }
        }
    }
    return rects;
}

Point CentredPosition(const Rect& screen, Size outerSize) {
    const int left = (screen.width - outerSize.width) / 2;
    const int top = (screen.height - outerSize.height) / 2;
    return {screen.left + std::max(left, 0), screen.top + std::max(top, 0)};
}

} // namespace platform
