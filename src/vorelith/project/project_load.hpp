#pragma once

// Loading a project file: reading it, converting it into the model and repairing what no longer fits,
// each repair reported as a finding ahead of the validation of the repaired project.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "vorelith/model/model.hpp"
#include "vorelith/model/record_fields.hpp"
#include "vorelith/project/project_file.hpp"

namespace vorelith {

namespace load_code {
inline constexpr std::string_view kGridMismatch = "LOAD_GRID_MISMATCH";
inline constexpr std::string_view kSkipRegion = "LOAD_SKIP_REGION";
inline constexpr std::string_view kStaleSourceCells = "LOAD_STALE_SOURCE_CELLS";
}  // namespace load_code

struct LoadProjectResult {
  VorelithProject project;
  // The findings of loading in the order made, then the validation issues of the repaired project.
  std::vector<ValidationIssue> issues;
  friend bool operator==(const LoadProjectResult&, const LoadProjectResult&) = default;
};
template <>
struct Fields<LoadProjectResult> {
  static constexpr std::string_view name = "LoadProjectResult";
  static constexpr auto list =
      std::tuple{field("project", &LoadProjectResult::project), field("issues", &LoadProjectResult::issues)};
};

// The project that a file read from `project_path` stands for, repaired: the grid recomputed from the die
// (its count brought into 1..1000 first), regions without a usable outline dropped, references to missing
// models unbound, source cells outside the grid cleared, the reference image kept only when its file lies
// in the project's folder. Then validated. The file's regions are moved over.
LoadProjectResult model_from_file(ProjectFile file, std::string_view project_path);

// Reads the file as UTF-8 ("io"), then as a project file ("format", with the line and column of the
// fault), refuses any schema version but "1.0" and any name longer than kMaxNameBytes ("format"), and
// answers model_from_file. Never writes.
std::expected<LoadProjectResult, ProjectFileError> load_project(const std::string& path);

}  // namespace vorelith
