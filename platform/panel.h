#pragma once
// A panel: a plain coloured area with an optional raised one-pixel bevel that
// arranges the controls placed on it by alignment: top-aligned ones first,
// each across the full width, then left- and right-aligned ones over the
// height that is left, then the one client-aligned control in the rest.

#include "platform/control.h"
#include "platform/layout.h"

#include <vector>

namespace platform {

class Panel : public Control {
public:
    Panel(Control& parent, Color color, Bevel bevel = Bevel::None);

    Bevel Edge() const { return m_bevel; }

    // Places a child control; Arrange lays it out.
    void Place(Control& child, Align align);
    // Lays out the placed controls, and those of placed panels in turn.
    void Arrange();
    // The area inside the bevel, in the panel's coordinates.
    Rect ClientRect() const;

private:
    Bevel m_bevel;
    std::vector<Placement> m_placed;
};

// The desktop's colour for button faces, as a panel without a colour of its
// own shows.
Color ButtonFaceColor();

} // namespace platform
