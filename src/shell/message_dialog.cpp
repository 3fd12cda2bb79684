/*
 * Shows the page's question box and turns the pressed button into a bridge answer. show_ask_dialog
 * builds a modal message dialog with its buttons in the order cancel, optional other, OK, makes OK
 * the default, and hands the PageReply to a heap AskCall bound to the response signal. on_response
 * maps the response to JSON, sends it, destroys the dialog and deletes the AskCall.
 */
#include "shell/message_dialog.hpp"

#include <gtk/gtk.h>

#include <utility>

#include "shell/app_description.hpp"
#include "shell/bridge_reply.hpp"

namespace vorelith {
namespace {

struct AskCall {
  PageReply reply;
};

// The response of the third button; GTK's own responses are negative.
constexpr gint kOtherResponse = 1;

GtkMessageType message_type(AskKind kind) {
  switch (kind) {
    case AskKind::info:
      return GTK_MESSAGE_INFO;
    case AskKind::warning:
      return GTK_MESSAGE_WARNING;
    case AskKind::error:
      return GTK_MESSAGE_ERROR;
  }
  // Reached only for a value outside the three kinds.
  return GTK_MESSAGE_INFO;
}

// Button labels are mnemonics in GTK; the page's text is shown as given.
std::string button_label(const std::string& text) {
  std::string label;
  for (const char c : text) {
    // Each underscore is doubled, so "Save_As" becomes "Save__As" and shows its underscore instead
    // of making A a mnemonic.
    if (c == '_') label += '_';
    label += c;
  }
  return label;
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* call = static_cast<AskCall*>(data);
  // Any other response, such as Cancel or closing the dialog's window, answers false.
  const char* answer = response == GTK_RESPONSE_OK  ? "true"
                       : response == kOtherResponse ? "\"other\""
                                                    : "false";
  call->reply.send(ok_reply(answer));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  delete call;
}

}  // namespace

void show_ask_dialog(Shell& shell, std::string message, AskOptions options, PageReply reply) {
  GtkWidget* dialog = gtk_message_dialog_new(
      shell.window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      message_type(options.kind.value_or(AskKind::info)), GTK_BUTTONS_NONE, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), options.title.value_or(std::string(kProductName)).c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), button_label(options.cancel_label.value_or("Cancel")).c_str(),
                        GTK_RESPONSE_CANCEL);
  if (options.other_label)
    gtk_dialog_add_button(GTK_DIALOG(dialog), button_label(*options.other_label).c_str(), kOtherResponse);
  gtk_dialog_add_button(GTK_DIALOG(dialog), button_label(options.ok_label.value_or("OK")).c_str(),
                        GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);

  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new AskCall{std::move(reply)});
  gtk_widget_show(dialog);
}

}  // namespace vorelith
