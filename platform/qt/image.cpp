// Where a picture is held on Qt: a plain hidden widget of the picture's size.

#include "platform/controls.h"
#include "platform/qt/conversions.h"

namespace platform {

Image::Image(Control& parent, std::span<const std::uint8_t> bitmapFile)
    : Image(parent, DecodeBmp(bitmapFile)) {}

Image::Image(Control& parent, platform::Picture picture)
    : Control(static_cast<QWidget*>(new QWidget(native::WidgetOf(parent)))),
      m_picture(std::move(picture)) {
    QWidget* holder = native::WidgetOf(*this);
    holder->setFixedSize(m_picture.width, m_picture.height);
    holder->setFocusPolicy(Qt::NoFocus);
    holder->hide();
}

} // namespace platform
