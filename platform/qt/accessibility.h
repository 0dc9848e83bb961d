#pragma once
// What screen readers are told about the platform's own widgets where Qt's
// defaults fall short: a form is a window (a frame) named by its title, not a
// nameless filler; a list box is a list whose children are its rows.

namespace platform::native {

// Idempotent. Takes effect for widgets that no screen reader has asked about
// yet, so it belongs before the first form is built.
void InstallAccessibility();

} // namespace platform::native
