/*
 * Keeps the page's background colour from one run to the next so the window opens in it. At start,
 * show_remembered_background reads the stored colour text from the user's data folder and paints
 * it if it parses. remember_page_background adds the compiled-in script to a separate script world
 * and connects on_background_message, which paints each colour the script reports and writes it
 * back to the same file. Each paint sets the web view's background colour and the window's CSS
 * background, using one CSS provider kept on the window.
 */
#include "shell/window_background.hpp"

#include <string>

#include "shell/background_colour.hpp"
#include "shell/web_view.hpp"

// Compiled in by glib-compile-resources (src/shell/CMakeLists.txt).
extern "C" GResource* vorelith_shell_resources_get_resource(void);

namespace vorelith {
namespace {

// The user script and the message handler are both placed in this world, so the script's messages
// go to the handler registered there.
constexpr const char* kScriptWorld = "vorelith-shell";
constexpr const char* kMessageHandlerName = "background";
constexpr const char* kScriptResource = "/com/vorelith/shell/window-background.js";
// The window holds its CSS provider under this key, so later paints reuse one provider instead of
// adding another each time.
constexpr const char* kCssProviderKey = "vorelith-background-css";

std::string app_data_folder() { return app_folder(g_get_user_data_dir()); }

std::string remembered_path() { return app_data_folder() + "/window-background"; }

void paint_background(Shell& shell, BackgroundColour colour) {
  // GdkRGBA takes channels from 0 to 1, so each 0–255 channel is divided by 255 and alpha is
  // always opaque; for example, green 128 gives about 0.502.
  const GdkRGBA rgba{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1.0};
  if (shell.view) webkit_web_view_set_background_color(shell.view, &rgba);
  if (!shell.window) return;
  auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(shell.window), kCssProviderKey));
  // The provider is created on the first paint only; set_data_full gives the window the reference,
  // which is released with the window.
  if (!provider) {
    provider = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(shell.window)),
                                   GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_set_data_full(G_OBJECT(shell.window), kCssProviderKey, provider, g_object_unref);
  }
  // The whole rule is rebuilt each time, because loading data into a provider clears what it held
  // before; a load error is not reported.
  const std::string css = "window { background-color: " + background_colour_text(colour) + "; }";
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

// The colour only spares the eyes a flash at start: a run that cannot keep it starts in the toolkit's
// colour, as a first run does.
void on_background_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  JSCValue* message = webkit_javascript_result_get_js_value(result);
  // Messages that are not strings, and strings that do not parse as a colour, are dropped without
  // painting or storing anything.
  if (!jsc_value_is_string(message)) return;
  g_autofree char* text = jsc_value_to_string(message);
  const auto colour = parse_background_colour(text);
  if (!colour) return;
  paint_background(shell, *colour);
  // The folder is created owner-only; if that fails, only the saving is skipped, because the
  // colour is already painted; a failed write is also ignored.
  if (g_mkdir_with_parents(app_data_folder().c_str(), 0700) != 0) return;
  const std::string stored = background_colour_text(*colour);
  g_file_set_contents(remembered_path().c_str(), stored.c_str(), static_cast<gssize>(stored.size()), nullptr);
}

}  // namespace

void show_remembered_background(Shell& shell) {
  g_autofree char* text = nullptr;
  gsize length = 0;
  // When there is no file or it cannot be read, the toolkit's colour stays; the length is passed,
  // so the text needs no terminator.
  if (!g_file_get_contents(remembered_path().c_str(), &text, &length, nullptr)) return;
  if (const auto colour = parse_background_colour(std::string_view(text, length)))
    paint_background(shell, *colour);
}

void remember_page_background(WebKitUserContentManager* manager, Shell& shell) {
  g_autoptr(GBytes) script = g_resource_lookup_data(vorelith_shell_resources_get_resource(), kScriptResource,
                                                    G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  const std::string source(static_cast<const char*>(g_bytes_get_data(script, nullptr)),
                           g_bytes_get_size(script));
  g_autoptr(WebKitUserScript) user_script = webkit_user_script_new_for_world(
      source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
      kScriptWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  // The detailed signal name makes the handler receive only messages posted to the "background"
  // handler, and &shell must stay valid for as long as the manager can emit.
  const std::string signal = std::string("script-message-received::") + kMessageHandlerName;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_background_message), &shell);
  webkit_user_content_manager_register_script_message_handler_in_world(manager, kMessageHandlerName,
                                                                       kScriptWorld);
}

}  // namespace vorelith
