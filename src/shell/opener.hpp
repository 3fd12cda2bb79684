#pragma once

#include <string>

#include "shell/page_reply.hpp"

namespace vorelith {

// Shows the file at the absolute `path` in the system's file manager: the file manager's ShowItems over
// D-Bus, else the folder opened by its default application. Never through a shell command line.
void reveal_item_in_dir(std::string path, PageReply reply);

}  // namespace vorelith
