// The platform's controls on Qt: each one a widget of this backend, made in
// the control's constructor and parented to its parent's widget, which owns
// it from then on.

#include "platform/qt/controls.h"
#include "platform/qt/edit.h"
#include "platform/qt/list_box.h"
#include "platform/qt/native.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/panel.h"
#include "platform/qt/spin_edit.h"

#include <QApplication>
#include <QPalette>

namespace platform {

using native::FromQColor;
using native::FromQRect;
using native::FromQString;
using native::NativeOf;
using native::ToQColor;
using native::ToQRect;
using native::ToQString;
using native::WidgetBehind;

// The position is relative to the parent widget, not to the screen.
Rect Control::Bounds() const {
    return FromQRect(WidgetBehind(*this)->geometry());
}

// Qt holds the size within the widget's minimum and maximum, so Bounds may give back another size
// than was set: an Image, fixed at its picture's size, moves but does not grow.
void Control::SetBounds(const Rect& bounds) {
    WidgetBehind(*this)->setGeometry(ToQRect(bounds));
}

void Control::MoveTo(int left, int top) {
    WidgetBehind(*this)->move(left, top);
}

void Control::Resize(int width, int height) {
    WidgetBehind(*this)->resize(width, height);
}

// In a window that is not active, Qt remembers the widget and gives it the focus once the window
// becomes active.
void Control::SetFocus() {
    WidgetBehind(*this)->setFocus();
}

void Control::SetName(const Text& name) {
    WidgetBehind(*this)->setObjectName(ToQString(name));
}

// This is the name a screen reader speaks; the one from SetName is Qt's object name, which the
// user never sees.
void Control::SetAccessibleName(const Text& name) {
    WidgetBehind(*this)->setAccessibleName(ToQString(name));
}

// The bevel goes to the widget, which is made with it, and into m_bevel, so both must get the same
// value.
Panel::Panel(Control& parent, Color color, Bevel bevel)
    : Control(
          static_cast<QWidget*>(new native::Panel(WidgetBehind(parent), ToQColor(color), bevel))),
      m_bevel(bevel) {}

// The palette is read afresh at each call, so a colour kept by the caller does not follow a later
// change of scheme.
Color ButtonFaceColor() {
    return FromQColor(QApplication::palette().color(QPalette::Button));
}

Label::Label(Control& parent, const Text& caption, Sizing sizing)
    : Control(static_cast<QWidget*>(new native::Label(WidgetBehind(parent), ToQString(caption),
                                                      sizing == Sizing::FitText
                                                          ? native::Label::Sizing::FitText
                                                          : native::Label::Sizing::Fixed))) {}

Text Label::Caption() const {
    return FromQString(NativeOf(this)->text());
}

// Goes through the widget's own SetCaption, not setText: only that one fits an auto-sized label to
// its new text.
void Label::SetCaption(const Text& caption) {
    NativeOf(this)->SetCaption(ToQString(caption));
}

// Changing the wrap does not itself fit the label again: that happens in the widget's constructor
// and in SetCaption.
void Label::SetWordWrap(bool wrap) {
    NativeOf(this)->setWordWrap(wrap);
}

// With a buddy set, an ampersand in the caption marks a shortcut that moves the focus: "&Name"
// makes it Alt+N. Without one, QLabel shows the ampersand as it stands.
void Label::SetFocusControl(Control& control) {
    NativeOf(this)->setBuddy(WidgetBehind(control));
}

Button::Button(Control& parent, const Text& caption)
    : Control(static_cast<QWidget*>(new native::Button(WidgetBehind(parent), ToQString(caption)))) {
}

Text Button::Caption() const {
    return FromQString(NativeOf(this)->text());
}

void Button::SetCaption(const Text& caption) {
    NativeOf(this)->setText(ToQString(caption));
}

// Each call adds a handler beside the earlier ones and replaces none. The handler must not be
// empty, since calling an empty std::function throws. The button is also the connection's context,
// so the handler goes when the widget does. Enter arrives here too, because the widget turns it
// into a click.
void Button::OnClick(std::function<void()> handler) {
    QObject::connect(NativeOf(this), &QPushButton::clicked, NativeOf(this),
                     [handler = std::move(handler)] { handler(); });
}

Edit::Edit(Control& parent, const Text& text)
    : Control(static_cast<QWidget*>(new native::Edit(ToQString(text), WidgetBehind(parent)))) {}

Text Edit::GetText() const {
    return FromQString(NativeOf(this)->text());
}

// QLineEdit also drops the selection and the undo history and puts the caret at the end.
void Edit::SetText(const Text& text) {
    NativeOf(this)->setText(ToQString(text));
}

Memo::Memo(Control& parent)
    : Control(static_cast<QWidget*>(new native::Memo(WidgetBehind(parent)))) {}

void Memo::SetColor(Color color) {
    NativeOf(this)->SetColor(ToQColor(color));
}

// Lines then gives an empty list, not one empty line.
void Memo::Clear() {
    NativeOf(this)->clear();
}

// Starts a new paragraph unless the memo is empty: "a" and then "b" give two lines. A line break
// inside the text splits it as well, so "a\nb" in one call also gives two.
void Memo::Append(const Text& line) {
    NativeOf(this)->appendPlainText(ToQString(line));
}

// These are the paragraphs, not the rows on the screen: a long line that wraps over three rows is
// still one entry.
std::vector<Text> Memo::Lines() const {
    std::vector<Text> lines;
    for (const QString& line : NativeOf(this)->Lines()) {
        lines.push_back(FromQString(line));
    }
    return lines;
}

Image::Image(Control& parent, std::span<const std::uint8_t> bitmapFile)
    : Image(parent, DecodeBmp(bitmapFile)) {}

// The base is built before m_picture, so the width and height are read while the picture is still
// whole, and only then is it moved. The pixels stay in m_picture; the widget gets just the size.
Image::Image(Control& parent, platform::Picture picture)
    : Control(static_cast<QWidget*>(
          new native::Image(WidgetBehind(parent), QSize(picture.width, picture.height)))),
      m_picture(std::move(picture)) {}

ListBox::ListBox(Control& parent)
    : Control(static_cast<QWidget*>(new native::ListBox(WidgetBehind(parent)))) {
    NativeOf(this)->setFrameShape(QFrame::NoFrame);
}

void ListBox::SetItemHeight(int pixels) {
    NativeOf(this)->SetItemHeight(pixels);
}

// The width goes on in dialog units, not in pixels as in SetItemHeight.
void ListBox::SetTabWidth(int dialogUnits) {
    NativeOf(this)->SetTabWidth(dialogUnits);
}

void ListBox::Clear() {
    NativeOf(this)->clear();
}

void ListBox::Add(std::u16string_view line) {
    NativeOf(this)->addItem(ToQString(line));
}

void ListBox::Insert(int index, std::u16string_view line) {
    NativeOf(this)->insertItem(index, ToQString(line));
}

int ListBox::Count() const {
    return NativeOf(this)->count();
}

Text ListBox::Line(int index) const {
    return FromQString(NativeOf(this)->Line(index));
}

std::vector<Text> ListBox::Lines() const {
    std::vector<Text> lines;
    for (const QString& line : NativeOf(this)->Lines()) {
        lines.push_back(FromQString(line));
    }
    return lines;
}

SpinEdit::SpinEdit(Control& parent)
    : Control(static_cast<QWidget*>(new native::SpinEdit(WidgetBehind(parent)))) {}

std::int32_t SpinEdit::MinValue() const {
    return NativeOf(this)->MinValue();
}

std::int32_t SpinEdit::MaxValue() const {
    return NativeOf(this)->MaxValue();
}

void SpinEdit::SetRange(std::int32_t minValue, std::int32_t maxValue) {
    NativeOf(this)->SetRange(minValue, maxValue);
}

Text SpinEdit::GetText() const {
    return FromQString(NativeOf(this)->text());
}

void SpinEdit::SetText(const Text& text) {
    NativeOf(this)->SetText(ToQString(text));
}

std::int32_t SpinEdit::Value() const {
    return NativeOf(this)->Value();
}

// A caller may pass more than Value can give back, say 3000000000; no range is checked here.
void SpinEdit::SetValue(std::int64_t value) {
    NativeOf(this)->SetValue(value);
}

PaintBox::PaintBox(Control& parent)
    : Control(static_cast<QWidget*>(new native::PaintBox(WidgetBehind(parent)))) {}

Canvas& PaintBox::GetCanvas() {
    return NativeOf(this)->GetCanvas();
}

void PaintBox::OnPaint(std::function<void()> handler) {
    NativeOf(this)->OnPaint(std::move(handler));
}

namespace {

MouseButton FromQt(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    // Qt knows further buttons, such as back and forward, which all end up here.
    default:
        return MouseButton::Other;
    }
}

ShiftState FromQt(Qt::KeyboardModifiers modifiers) {
    // The values go by position: Ctrl+Shift gives true, true, false. Other modifiers, such as
    // Meta, are dropped.
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

} // namespace

// Wraps the handler so that it gets the platform's own types; the argument's type picks between
// the two FromQt functions. The coordinates pass unchanged.
void PaintBox::OnMouseDown(MouseDownHandler handler) {
    NativeOf(this)->OnMouseDown(
        [handler = std::move(handler)](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                       int y) { handler(FromQt(button), FromQt(shift), x, y); });
}

} // namespace platform
