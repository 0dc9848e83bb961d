// Labels on Qt: a plain QLabel. It writes in the window font's colour,
// black, whatever the desktop's colour scheme: it shows its panel's colour,
// which stays light under any scheme.

#include "platform/controls.h"
#include "platform/qt/conversions.h"

#include <QLabel>

namespace platform {

using native::FromQString;
using native::ToQString;
using native::WidgetOf;

namespace {

// Whether the label fits its text whenever the text changes.
constexpr char kFitsText[] = "fitsText";

} // namespace

Label::Label(Control& parent, const Text& caption, Sizing sizing)
    : Control(static_cast<QWidget*>(new QLabel(ToQString(caption), WidgetOf(parent)))) {
    auto* label = WidgetOf<QLabel>(*this);
    label->setProperty(kFitsText, sizing == Sizing::FitText);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette ink = label->palette();
    ink.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(ink);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (sizing == Sizing::FitText) {
        label->adjustSize();
    }
}

Text Label::Caption() const {
    return FromQString(WidgetOf<QLabel>(*this)->text());
}

void Label::SetCaption(const Text& caption) {
    auto* label = WidgetOf<QLabel>(*this);
    label->setText(ToQString(caption));
    if (label->property(kFitsText).toBool()) {
        label->adjustSize();
    }
}

void Label::SetWordWrap(bool wrap) {
    WidgetOf<QLabel>(*this)->setWordWrap(wrap);
}

void Label::SetFocusControl(Control& control) {
    WidgetOf<QLabel>(*this)->setBuddy(WidgetOf(control));
}

} // namespace platform
