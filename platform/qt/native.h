#pragma once
// The Qt side of the platform's values and controls: conversions between the
// window code's plain types and Qt's, and the widget behind each control.
// Only the backend and its tests include this.

#include "platform/controls.h"
#include "platform/font.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/list_box.h"
#include "platform/paint_box.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/qt/controls.h"
#include "platform/qt/edit.h"
#include "platform/qt/form.h"
#include "platform/qt/list_box.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/panel.h"
#include "platform/qt/spin_edit.h"
#include "platform/spin_edit.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::native {

// A plain copy of the UTF-16 units: QString holds the same units, and the
// general conversion's checks cost more than the copy for short texts.
inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}
inline Text FromQString(const QString& text) {
    return text.toStdU16String();
}
inline QRect ToQRect(const Rect& r) {
    return {r.left, r.top, r.width, r.height};
}
inline Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}
inline QColor ToQColor(Color c) {
    return {c.red, c.green, c.blue};
}
inline Color FromQColor(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}
QFont ToQFont(const Font& font);
Font FromQFont(const QFont& font);
// The picture's own pixels seen as an RGB32 image, without a copy: valid as
// long as the picture lives unchanged.
QImage PictureImage(const platform::Picture& picture);

// The widget class behind each kind of control.
template <typename Control> struct WidgetOf;
template <> struct WidgetOf<platform::Button> { using Type = native::Button; };
template <> struct WidgetOf<platform::Edit> { using Type = native::Edit; };
template <> struct WidgetOf<platform::Form> { using Type = native::Form; };
template <> struct WidgetOf<platform::Image> { using Type = native::Image; };
template <> struct WidgetOf<platform::Label> { using Type = native::Label; };
template <> struct WidgetOf<platform::ListBox> { using Type = native::ListBox; };
template <> struct WidgetOf<platform::Memo> { using Type = native::Memo; };
template <> struct WidgetOf<platform::PaintBox> { using Type = native::PaintBox; };
template <> struct WidgetOf<platform::Panel> { using Type = native::Panel; };
template <> struct WidgetOf<platform::SpinEdit> { using Type = native::SpinEdit; };
template <> struct WidgetOf<platform::Control> { using Type = QWidget; };

// Every control's native object is the QWidget the backend made for it.
inline QWidget* WidgetBehind(const platform::Control& control) {
    return static_cast<QWidget*>(control.Native());
}

template <typename Control> typename WidgetOf<Control>::Type* NativeOf(const Control* control) {
    return static_cast<typename WidgetOf<Control>::Type*>(WidgetBehind(*control));
}
// A window class of the program's own is a form.
inline native::Form* NativeOf(const platform::Form* form) {
    return NativeOf<platform::Form>(form);
}

} // namespace platform::native
