#pragma once
// What the program says when its display cannot be reached or goes away: one
// German line and exit code 1, never Qt's English lines with an abort and a
// core dump.

namespace platform::native {

// Before the application object: a platform that cannot reach its display
// then ends the program with that line. What Qt reports while it starts is
// held back until the display is reached.
void WatchDisplay(const char* program);

// Once the display is reached (the application object calls it): the held
// messages go out, and a display lost from now on ends the program with that
// line. Does nothing unless WatchDisplay ran.
void DisplayReached();

// Before the application object goes (its destructor calls it): the X11
// connection it owns is not looked at any more, whatever Qt reports while it
// runs down.
void DisplayLeft();

} // namespace platform::native
