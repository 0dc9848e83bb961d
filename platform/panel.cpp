#include "platform/panel.h"

namespace platform {

std::vector<Rect> ArrangeRects(const Rect& client, const std::vector<Placement>& placed,
                               const std::vector<Size>& sizes) {
    std::vector<Rect> rects(placed.size());
    Rect rest = client;
    for (const Align pass : {Align::Top, Align::Left, Align::Right, Align::Client}) {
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
                rects[i] = rest;
                break;
            case Align::None:
                break;
            }
        }
    }
    return rects;
}

void Panel::Place(Control& child, Align align) {
    m_placed.push_back({&child, align});
}

Rect Panel::ClientRect() const {
    const int inset = m_bevel == Bevel::Raised ? 1 : 0;
    const Rect bounds = Bounds();
    return {inset, inset, bounds.width - 2 * inset, bounds.height - 2 * inset};
}

void Panel::Arrange() {
    std::vector<Size> sizes;
    for (const Placement& placement : m_placed) {
        sizes.push_back(placement.control->Bounds().Extent());
    }
    const std::vector<Rect> rects = ArrangeRects(ClientRect(), m_placed, sizes);
    for (std::size_t i = 0; i < m_placed.size(); ++i) {
        if (m_placed[i].align != Align::None) {
            m_placed[i].control->SetBounds(rects[i]);
        }
    }
    for (const Placement& placement : m_placed) {
        if (auto* panel = dynamic_cast<Panel*>(placement.control)) {
            panel->Arrange();
        }
    }
}

} // namespace platform
