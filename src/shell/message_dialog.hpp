#pragma once

#include <string>

#include "shell/file_dialog_options.hpp"
#include "shell/page_reply.hpp"
#include "shell/shell.hpp"

namespace vorelith {

// A question box, modal to the main window, with the page's title, kind and button labels. Answers from
// its response signal: true for the OK button, "other" for the optional third button, false otherwise.
void show_ask_dialog(Shell& shell, std::string message, AskOptions options, PageReply reply);

}  // namespace vorelith
