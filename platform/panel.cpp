/*
 * Children are kept as pointers in the order they were placed; arranging turns their current sizes
 * into rectangles inside the bevel.
 */
#include "platform/panel.h"

namespace platform {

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
    // Nested panels come last: their client area follows from the bounds they were just given
    // above.
    for (const Placement& placement : m_placed) {
        if (auto* panel = dynamic_cast<Panel*>(placement.control)) {
            panel->Arrange();
        }
    }
}

} // namespace platform
