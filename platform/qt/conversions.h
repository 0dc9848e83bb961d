#pragma once
// Conversions between the window code's plain types and Qt's, and the widget
// behind a control. Only the backend and its tests include this.

#include "platform/control.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/picture.h"
#include "platform/text.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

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

// Every control's native object is the QWidget the backend made for it;
// `Widget` names the class it was made as.
template <typename Widget = QWidget> Widget* WidgetOf(const platform::Control& control) {
    return static_cast<Widget*>(static_cast<QWidget*>(control.Native()));
}

} // namespace platform::native
