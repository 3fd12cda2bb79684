#include "shell/file_dialog_options.hpp"

namespace vorelith {

std::string with_default_extension(std::string_view path, const FileFilter& filter) {
  std::string result(path);
  if (filter.extensions.empty()) return result;
  const auto& extension = filter.extensions.front();
  if (extension.empty() || extension.find_first_of("*?[") != std::string::npos) return result;
  const auto name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos && dot != 0) return result;
  return result + "." + extension;
}

}  // namespace vorelith
