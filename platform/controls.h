#pragma once
// The small controls of a window: labels, push buttons, single-line edit
// fields, a memo of lines and a hidden holder of a picture.

#include "platform/control.h"
#include "platform/picture.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace platform {

class Label : public Control {
public:
    // An auto-sized label fits its text whenever the text changes.
    enum class Sizing { FitText, Fixed };
    Label(Control& parent, const Text& caption, Sizing sizing = Sizing::FitText);

    Text Caption() const;
    void SetCaption(const Text& caption);
    void SetWordWrap(bool wrap);
    // The control that a screen reader names by this label, and that the
    // label's mnemonic would focus.
    void SetFocusControl(Control& control);
};

// A push button that Enter clicks as well as Space.
class Button : public Control {
public:
    Button(Control& parent, const Text& caption);

    Text Caption() const;
    void SetCaption(const Text& caption);
    void OnClick(std::function<void()> handler);
};

// A single-line field that takes any text, however long; it is read only
// when the program asks for it.
class Edit : public Control {
public:
    Edit(Control& parent, const Text& text);

    Text GetText() const;
    void SetText(const Text& text);
};

// A multi-line text with a vertical scroll bar, wrapped at its width.
class Memo : public Control {
public:
    explicit Memo(Control& parent);

    // A background of its own, with black text on it.
    void SetColor(Color color);
    void Clear();
    void Append(const Text& line);
    std::vector<Text> Lines() const;
};

// A hidden holder of a picture, read from a Windows bitmap file.
class Image : public Control {
public:
    Image(Control& parent, std::span<const std::uint8_t> bitmapFile);

    const platform::Picture& Picture() const { return m_picture; }

private:
    Image(Control& parent, platform::Picture picture);
    platform::Picture m_picture;
};

} // namespace platform
