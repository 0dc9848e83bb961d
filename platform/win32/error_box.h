#pragma once
// The default error box on Win32: Windows' own message box with the stop
// symbol and one OK button. It breaks lines only at blanks and grows with its
// text, so a message that would not fit the work area is laid out first
// (LayOutBoxText) with the box's font, its middle left out when it is too
// long. Ctrl+C copies the whole message, in Windows' own form.

#include "platform/text.h"
#include "platform/win32/native.h"

namespace platform::native {

// `text` is the message with its full stop already added; `style` the
// modality. Returns when the box has been answered.
void ShowErrorBox(HWND owner, const Text& caption, const Text& text, UINT style);

// What the box shows of a text, laid out for the work area of `monitor`.
Text ErrorBoxShownText(const Text& text, HMONITOR monitor);

} // namespace platform::native
