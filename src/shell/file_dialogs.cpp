#include "shell/file_dialogs.hpp"

#include <gtk/gtk.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorelith {
namespace {

struct FileDialogCall {
  GtkFileChooserNative* dialog;
  GtkWindow* parent;
  std::vector<std::pair<GtkFileFilter*, FileFilter>> filters;
  bool save;
  PageReply reply;
  std::string path;  // the answer once chosen
};

// "*.png" matching any letter case: GTK 3's patterns are case-sensitive.
std::string extension_pattern(const std::string& extension) {
  if (extension == "*") return "*";
  std::string pattern = "*.";
  for (const char c : extension) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalpha(byte)) {
      pattern += '[';
      pattern += static_cast<char>(std::tolower(byte));
      pattern += static_cast<char>(std::toupper(byte));
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// The name as typed, with the active filter's extension when it has none (saving only).
std::string completed_path(const FileDialogCall& call, const char* typed) {
  GtkFileFilter* active = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(call.dialog));
  for (const auto& [gtk_filter, filter] : call.filters) {
    if (gtk_filter == active) return with_default_extension(typed, filter);
  }
  return typed;
}

// Answers the page with `path`, or null when it is empty, and ends the call.
void answer(FileDialogCall* call, const std::string& path) {
  call->reply.send(chosen_path_reply(path.empty() ? std::nullopt : std::optional<std::string_view>(path)));
  g_object_unref(call->dialog);
  delete call;
}

void on_replace_answered(GtkDialog* box, gint response, gpointer data) {
  auto* call = static_cast<FileDialogCall*>(data);
  gtk_widget_destroy(GTK_WIDGET(box));
  answer(call, response == GTK_RESPONSE_ACCEPT ? call->path : std::string());
}

// GTK asked about replacing the name as typed only; an existing file under the completed name is asked
// about here, so that nothing is overwritten unasked.
void confirm_replace(FileDialogCall* call) {
  g_autofree char* name = g_path_get_basename(call->path.c_str());
  GtkWidget* box = gtk_message_dialog_new(
      call->parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
      "A file named \u201c%s\u201d already exists. Do you want to replace it?", name);
  gtk_window_set_title(GTK_WINDOW(box), "Replace File");
  gtk_dialog_add_button(GTK_DIALOG(box), "_Cancel", GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(box), "_Replace", GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_CANCEL);
  g_signal_connect(box, "response", G_CALLBACK(on_replace_answered), call);
  gtk_widget_show(box);
}

void on_response(GtkNativeDialog*, gint response, gpointer data) {
  auto* call = static_cast<FileDialogCall*>(data);
  g_autofree char* typed = response == GTK_RESPONSE_ACCEPT
                               ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(call->dialog))
                               : nullptr;
  if (!typed) {
    answer(call, std::string());
    return;
  }
  // A path the page cannot read is refused at once, before any question about replacing it.
  if (!g_utf8_validate(typed, -1, nullptr)) {
    answer(call, typed);
    return;
  }
  call->path = call->save ? completed_path(*call, typed) : std::string(typed);
  if (call->path != typed && g_file_test(call->path.c_str(), G_FILE_TEST_EXISTS)) {
    confirm_replace(call);
    return;
  }
  answer(call, call->path);
}

// Starts the dialog in the folder that the page's path names, else in the home folder: never in the folder
// the program was started from. An absolute path names a folder (a folder, or a path ending in a
// separator) or a file in one; a bare name is only a name. Saving proposes the file's name; opening selects
// the file when it exists.
void set_default_path(GtkFileChooser* chooser, const std::string& path, bool save) {
  const bool absolute = g_path_is_absolute(path.c_str());
  const bool names_folder =
      absolute && (path.back() == G_DIR_SEPARATOR || g_file_test(path.c_str(), G_FILE_TEST_IS_DIR));
  std::string folder = path;
  std::string name;
  if (!absolute) {
    folder.clear();
    name = path;
  } else if (!names_folder) {
    g_autofree char* parent = g_path_get_dirname(path.c_str());
    g_autofree char* base = g_path_get_basename(path.c_str());
    folder = parent;
    name = base;
  }
  if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) folder = g_get_home_dir();
  gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  if (name.empty()) return;
  if (save) {
    gtk_file_chooser_set_current_name(chooser, name.c_str());
  } else if (absolute && g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
    gtk_file_chooser_set_filename(chooser, path.c_str());
  }
}

void show_file_dialog(Shell& shell, FileDialogOptions options, PageReply reply, bool save) {
  const std::string title = options.title.value_or(save ? "Save File" : "Open File");
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      title.c_str(), shell.window, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      save ? "_Save" : "_Open", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);

  auto* call = new FileDialogCall{dialog, shell.window, {}, save, std::move(reply), {}};
  for (auto& filter : options.filters.value_or(std::vector<FileFilter>{})) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);
    call->filters.emplace_back(gtk_filter, std::move(filter));
  }
  set_default_path(chooser, options.default_path.value_or(std::string()), save);

  g_signal_connect(dialog, "response", G_CALLBACK(on_response), call);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace

void show_open_dialog(Shell& shell, FileDialogOptions options, PageReply reply) {
  show_file_dialog(shell, std::move(options), std::move(reply), false);
}

void show_save_dialog(Shell& shell, FileDialogOptions options, PageReply reply) {
  show_file_dialog(shell, std::move(options), std::move(reply), true);
}

}  // namespace vorelith
