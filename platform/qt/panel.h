#pragma once
// A panel: a plain coloured area with an optional raised one-pixel bevel that
// arranges the children placed on it by alignment: top-aligned children first,
// each across the full width, then left- and right-aligned ones over the
// height that is left, then the one client-aligned child in the rest.

#include <QColor>
#include <QWidget>
#include <vector>

namespace platform::native {

enum class Align { None, Top, Left, Right, Client };
enum class Bevel { None, Raised };

class Panel : public QWidget {
public:
    explicit Panel(QWidget* parent, const QColor& color, Bevel bevel = Bevel::None);

    QColor Color() const { return m_color; }
    Bevel Edge() const { return m_raised ? Bevel::Raised : Bevel::None; }

    // Places a child (already parented to this panel); its size along the
    // aligned edge is kept, the rest follows from Arrange.
    void Place(QWidget* child, Align align);
    // Lays out the placed children, and theirs in turn.
    void Arrange();
    // The area inside the bevel, in the panel's coordinates.
    QRect ClientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placement {
        QWidget* child;
        Align align;
    };
    QColor m_color;
    bool m_raised;
    std::vector<Placement> m_placed;
};

} // namespace platform::native
