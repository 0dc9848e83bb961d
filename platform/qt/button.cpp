// Push buttons on Qt: a QPushButton that Enter clicks as well as Space.

#include "platform/controls.h"
#include "platform/qt/conversions.h"

#include <QKeyEvent>
#include <QPushButton>

namespace platform {
namespace native {
namespace {

// Click handlers hang on the clicked signal and not on key events, so Enter has to end in click()
// to reach them as the mouse and Space do.
class ButtonWidget : public QPushButton {
public:
    ButtonWidget(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
        setAutoDefault(false);
        setDefault(false);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Key_Return is the main key, Key_Enter the keypad's. Returning leaves the event accepted,
        // so the parent widget doesn't see it too.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace
} // namespace native

using native::FromQString;
using native::ToQString;
using native::WidgetOf;

Button::Button(Control& parent, const Text& caption)
    : Control(
          static_cast<QWidget*>(new native::ButtonWidget(WidgetOf(parent), ToQString(caption)))) {}

Text Button::Caption() const {
    return FromQString(WidgetOf<QPushButton>(*this)->text());
}

void Button::SetCaption(const Text& caption) {
    WidgetOf<QPushButton>(*this)->setText(ToQString(caption));
}

void Button::OnClick(std::function<void()> handler) {
    auto* button = WidgetOf<QPushButton>(*this);
    // The button as context ends the connection with it; a second call adds a handler beside the
    // first.
    QObject::connect(button, &QPushButton::clicked, button,
                     [handler = std::move(handler)] { handler(); });
}

} // namespace platform
