#include "platform/qt/edit.h"

#include <limits>

namespace platform::native {

Edit::Edit(QWidget* parent, const QString& text) : QLineEdit(text, parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

} // namespace platform::native
