#pragma once

#include <expected>
#include <string>

#include "shell/bridge_request.hpp"
#include "shell/shell.hpp"

// The current window's operations that the page may use, and the state they rely on.
namespace vorelith {

// Keeps the web view's last button press for the drags below.
void track_button_presses(Shell& shell);
// Keeps the maximized state and the size current and tells a listening page of every change.
void track_window_state(Shell& shell);

// Destroys the main window once the current request has been answered; raises no close request.
void destroy_main_window(Shell& shell);
void minimize_main_window(Shell& shell);
void toggle_maximize_main_window(Shell& shell);
// Move or resize drags with the press that the page is handling; refused once that button is up.
std::expected<void, std::string> start_move_drag(Shell& shell);
std::expected<void, std::string> start_resize_drag(Shell& shell, ResizeDirection direction);

}  // namespace vorelith
