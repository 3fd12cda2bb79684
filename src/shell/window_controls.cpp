/*
 * Keeps the Shell's window state current from GTK signals and performs the window operations the
 * page asks for. The web view's press handlers record the last button press in shell.press with a
 * held flag, and each drag uses that press through take_held_press, so one press starts at most
 * one drag. The window's state and configure handlers update shell.maximized and the size and send
 * the page a resize event only when these change; toggle_maximize_main_window decides from
 * shell.maximized. Destroying is deferred to an idle callback, and destroy_pending guards it.
 */
#include "shell/window_controls.hpp"

#include "shell/app_description.hpp"
#include "shell/page_bridge.hpp"

namespace vorelith {
namespace {

gboolean on_button_pressed(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Only single presses are recorded, so a double click's extra press events do not replace the
  // press that a drag would use.
  if (event->type == GDK_BUTTON_PRESS) {
    shell.press = ButtonPress{event->button, static_cast<gint>(event->x_root),
                              static_cast<gint>(event->y_root), event->time, true};
  }
  // FALSE lets the event continue to the web view, so the page still gets the click.
  return FALSE;
}

gboolean on_button_released(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Only releasing the recorded button clears held; releasing any other button leaves it held.
  if (shell.press && shell.press->button == event->button) shell.press->held = false;
  return FALSE;
}

gboolean on_window_state_changed(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // The page is told only when the maximized bit changes, not when other state bits change.
  const bool maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  if (maximized != shell.maximized) {
    shell.maximized = maximized;
    emit_page_event(shell, kWindowResizedEvent, "null");
  }
  return FALSE;
}

gboolean on_configured(GtkWidget*, GdkEventConfigure* event, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  // Configure events also arrive when the window moves; position is ignored, so only a change of
  // width or height sends the event.
  if (event->width != shell.width_px || event->height != shell.height_px) {
    shell.width_px = event->width;
    shell.height_px = event->height;
    emit_page_event(shell, kWindowResizedEvent, "null");
  }
  return FALSE;
}

// Runs from the idle loop, after the current request has been answered, and returns REMOVE, so it
// runs once.
gboolean destroy_now(gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  if (shell.window) gtk_widget_destroy(GTK_WIDGET(shell.window));
  return G_SOURCE_REMOVE;
}

// Takes the held press for one drag: the window system owns the pointer from then on.
std::expected<ButtonPress, std::string> take_held_press(Shell& shell) {
  // Refused when nothing was pressed, when the button is already up, or when an earlier drag has
  // already used this press.
  if (!shell.press || !shell.press->held) {
    return std::unexpected(std::string("no mouse button is held in the window"));
  }
  const ButtonPress press = *shell.press;
  // The press is marked used, so another drag request fails until a new press arrives.
  shell.press->held = false;
  return press;
}

GdkWindowEdge window_edge(ResizeDirection direction) {
  switch (direction) {
    case ResizeDirection::north:
      return GDK_WINDOW_EDGE_NORTH;
    case ResizeDirection::south:
      return GDK_WINDOW_EDGE_SOUTH;
    case ResizeDirection::east:
      return GDK_WINDOW_EDGE_EAST;
    case ResizeDirection::west:
      return GDK_WINDOW_EDGE_WEST;
    case ResizeDirection::north_east:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case ResizeDirection::north_west:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case ResizeDirection::south_east:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
    case ResizeDirection::south_west:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
  }
  // Reached only for a value outside the enumerators; that value falls back to the south-east
  // edge.
  return GDK_WINDOW_EDGE_SOUTH_EAST;
}

}  // namespace

void track_button_presses(Shell& shell) {
  g_signal_connect(shell.view, "button-press-event", G_CALLBACK(on_button_pressed), &shell);
  g_signal_connect(shell.view, "button-release-event", G_CALLBACK(on_button_released), &shell);
}

void track_window_state(Shell& shell) {
  g_signal_connect(shell.window, "window-state-event", G_CALLBACK(on_window_state_changed), &shell);
  g_signal_connect(shell.window, "configure-event", G_CALLBACK(on_configured), &shell);
}

void destroy_main_window(Shell& shell) {
  // Repeated calls before the idle callback runs add no second callback.
  if (shell.destroy_pending) return;
  shell.destroy_pending = true;
  g_idle_add(destroy_now, &shell);
}

void minimize_main_window(Shell& shell) { gtk_window_iconify(shell.window); }

void toggle_maximize_main_window(Shell& shell) {
  if (shell.maximized) {
    gtk_window_unmaximize(shell.window);
  } else {
    gtk_window_maximize(shell.window);
  }
}

std::expected<void, std::string> start_move_drag(Shell& shell) {
  const auto press = take_held_press(shell);
  if (!press) return std::unexpected(press.error());
  // The recorded button, root position and time are passed so the window system ties the drag to
  // that press.
  gtk_window_begin_move_drag(shell.window, static_cast<gint>(press->button), press->x_root, press->y_root,
                             press->time);
  return {};
}

std::expected<void, std::string> start_resize_drag(Shell& shell, ResizeDirection direction) {
  const auto press = take_held_press(shell);
  if (!press) return std::unexpected(press.error());
  gtk_window_begin_resize_drag(shell.window, window_edge(direction), static_cast<gint>(press->button),
                               press->x_root, press->y_root, press->time);
  return {};
}

}  // namespace vorelith
