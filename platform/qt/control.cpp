// What every control is on Qt: a widget of this backend, made in the
// control's constructor and parented to its parent's widget, which owns it
// from then on.

#include "platform/control.h"

#include "platform/qt/conversions.h"

namespace platform {

using native::FromQRect;
using native::ToQRect;
using native::ToQString;
using native::WidgetOf;

Rect Control::Bounds() const {
    return FromQRect(WidgetOf(*this)->geometry());
}

void Control::SetBounds(const Rect& bounds) {
    WidgetOf(*this)->setGeometry(ToQRect(bounds));
}

void Control::MoveTo(int left, int top) {
    WidgetOf(*this)->move(left, top);
}

void Control::Resize(int width, int height) {
    WidgetOf(*this)->resize(width, height);
}

void Control::SetFocus() {
    WidgetOf(*this)->setFocus();
}

void Control::SetName(const Text& name) {
    WidgetOf(*this)->setObjectName(ToQString(name));
}

void Control::SetAccessibleName(const Text& name) {
    WidgetOf(*this)->setAccessibleName(ToQString(name));
}

} // namespace platform
