#include "vorelith/project/autosave.hpp"

#include <chrono>

#include "vorelith/io/fs.hpp"
#include "vorelith/project/project_file.hpp"

namespace vorelith {

namespace {

using Clock = std::chrono::system_clock;

bool before_1970(Clock::time_point time) { return time < Clock::time_point(); }

std::chrono::seconds whole_seconds(Clock::time_point time) {
  return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch());
}

bool should_recover(const std::string& path, Clock::time_point autosave_modified) {
  const auto project = file_info(path);
  if (!project || before_1970(project->modified)) return true;
  if (before_1970(autosave_modified)) return false;
  // Times within one second count as equal: the copy is not offered.
  return whole_seconds(project->modified) < whole_seconds(autosave_modified);
}

}  // namespace

std::optional<AutosaveStatus> check_autosave(const std::string& path) {
  std::string autosave = autosave_path(path);
  const auto info = file_info(autosave);
  // Only a regular file can be recovered: a FIFO, a device or a folder of that name is no copy.
  if (!info || !info->is_regular_file) return std::nullopt;
  const bool recover = should_recover(path, info->modified);
  return AutosaveStatus{std::move(autosave), recover};
}

}  // namespace vorelith
