#pragma once
// Ends every modal dialog that runs (message boxes too): each one's loop
// returns as if it were cancelled. For a termination that arrives while a
// program's start runs its boxes, before the application's loop.

namespace platform {
inline namespace gui {

void closeModalDialogs();

}  // namespace gui
}  // namespace platform
