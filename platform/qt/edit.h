#pragma once
// A single-line field that takes any text, a long paste included; it is
// checked only when the program reads it.

#include <QLineEdit>

namespace platform::native {

class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const QString& text);
};

} // namespace platform::native
