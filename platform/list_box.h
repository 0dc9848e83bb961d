#pragma once
// A list of text lines without a border, one per fixed-height row, that expands tab characters
// to stops every so many dialog units (a dialog unit being a quarter of the
// font's average character width). Lines show as soon as the list is painted,
// also while they are still being added.

#include "platform/control.h"

#include <string_view>
#include <vector>

namespace platform {

class ListBox : public Control {
public:
    explicit ListBox(Control& parent);

    void SetItemHeight(int pixels);
    void SetTabWidth(int dialogUnits);

    void Clear();
    // Views, so that a line made in a buffer needs no string of its own.
    void Add(std::u16string_view line);
    void Insert(int index, std::u16string_view line);
    int Count() const;
    Text Line(int index) const;
    std::vector<Text> Lines() const;
};

} // namespace platform
