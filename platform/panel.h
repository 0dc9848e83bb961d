#pragma once
// A panel: a plain coloured area with an optional raised one-pixel bevel that
// arranges the controls placed on it by alignment: top-aligned ones first,
// each across the full width, then left- and right-aligned ones over the
// height that is left, then the one client-aligned control in the rest.

#include "platform/control.h"

#include <vector>

namespace platform {

enum class Align { None, Top, Left, Right, Client };
enum class Bevel { None, Raised };

// Where each aligned control goes inside `client`, in placing order; a
// control's size along its aligned edge is kept.
struct Placement {
    Control* control;
    Align align;
};
std::vector<Rect> ArrangeRects(const Rect& client, const std::vector<Placement>& placed,
                               const std::vector<Size>& sizes);

class Panel : public Control {
public:
    Panel(Control& parent, Color color, Bevel bevel = Bevel::None);

    Color GetColor() const { return m_color; }
    Bevel Edge() const { return m_bevel; }

    // Places a child control; Arrange lays it out.
    void Place(Control& child, Align align);
    // Lays out the placed controls, and those of placed panels in turn.
    void Arrange();
    // The area inside the bevel, in the panel's coordinates.
    Rect ClientRect() const;

private:
    Color m_color;
    Bevel m_bevel;
    std::vector<Placement> m_placed;
};

// The desktop's colour for button faces, as a panel without a colour of its
// own shows.
Color ButtonFaceColor();

} // namespace platform
