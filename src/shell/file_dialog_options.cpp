/*
 * Builds the page's reply to a file dialog and completes a saved file's name with its filter's
 * first extension.
 */
#include "shell/file_dialog_options.hpp"

#include "shell/bridge_reply.hpp"
#include "vorelith/model/json_writer.hpp"

namespace vorelith {

std::string chosen_path_reply(std::optional<std::string_view> path) {
  if (!path) return ok_reply("null");
  JsonWriter writer;
  writer.value(*path);
  // The writer flags a path that is not UTF-8, which is answered with the refusal text instead.
  if (writer.error()) return error_text_reply(kPathNotUtf8Message);
  return ok_reply(writer.take());
}

std::string with_default_extension(std::string_view path, const FileFilter& filter) {
  std::string result(path);
  if (filter.extensions.empty()) return result;
  const auto& extension = filter.extensions.front();
  if (extension.empty() || extension.find_first_of("*?[") != std::string::npos) return result;
  const auto name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  // A leading dot counts as no extension, so "/tmp/.bashrc" with extension "png" becomes
  // "/tmp/.bashrc.png".
  if (dot != std::string_view::npos && dot != 0) return result;
  return result + "." + extension;
}

}  // namespace vorelith
