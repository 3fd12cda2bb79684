#pragma once

#include "shell/file_dialog_options.hpp"
#include "shell/page_reply.hpp"
#include "shell/shell.hpp"

namespace vorelith {

// The open and save dialogs, modal to the main window. Each answers the page from its response signal
// (never a nested loop, which would let other requests run inside this one): the chosen path, or null.
// Saving asks before replacing an existing file, also one whose name got the filter's extension.
void show_open_dialog(Shell& shell, FileDialogOptions options, PageReply reply);
void show_save_dialog(Shell& shell, FileDialogOptions options, PageReply reply);

}  // namespace vorelith
