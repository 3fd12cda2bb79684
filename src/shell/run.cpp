/*
 * Starts the shell: initialises GTK, builds the web view and then the window that holds it,
 * installs the window handlers, loads the entry page and runs gtk_main until the window is
 * destroyed. run turns a start-up failure into the fatal message and status 101.
 */
#include "shell/run.hpp"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <expected>
#include <string>

#include "shell/app_description.hpp"
#include "shell/close_request.hpp"
#include "shell/main_window.hpp"
#include "shell/shell.hpp"
#include "shell/web_view.hpp"
#include "shell/window_background.hpp"
#include "shell/window_controls.hpp"

namespace vorelith {
namespace {

constexpr int kExitFatal = 101;

std::expected<void, std::string> run_main_window() {
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected(std::string("cannot open the display"));

  // Lives on this frame, so it is destroyed, stopping the command worker, before run calls exit.
  Shell shell;
  // WebKitWebDriver starts the program with this variable set; nobody else may automate it.
  shell.automation = g_getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;

  auto view = create_web_view(shell);
  if (!view) return std::unexpected(view.error());
  shell.view = *view;
  shell.window = create_main_window(shell);
  gtk_container_add(GTK_CONTAINER(shell.window), GTK_WIDGET(shell.view));
  install_close_request_handling(shell);
  track_window_state(shell);
  track_button_presses(shell);
  show_remembered_background(shell);

  load_entry_page(shell);
  gtk_widget_show_all(GTK_WIDGET(shell.window));
  gtk_main();
  return {};
}

}  // namespace

void run() {
  if (auto ran = run_main_window(); !ran) {
    // %.* prints the prefix by its length, since a string_view need not end in a zero.
    std::fprintf(stderr, "%.*s%s\n", static_cast<int>(kFatalMessagePrefix.size()), kFatalMessagePrefix.data(),
                 ran.error().c_str());
    std::exit(kExitFatal);
  }
  std::exit(EXIT_SUCCESS);
}

}  // namespace vorelith
