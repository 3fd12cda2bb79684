#include "vorelith/project/project_load.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "vorelith/geometry/grid.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/io/path_text.hpp"
#include "vorelith/model/name_bound.hpp"
#include "vorelith/power/validation.hpp"
#include "vorelith/project/reference_image.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kSupportedSchemaVersion = "1.0";
constexpr std::size_t kMinVertices = 3;

ValidationIssue finding(std::string_view code, Severity severity, std::string message,
                        std::optional<std::string> region_id = std::nullopt,
                        std::optional<std::string> model_id = std::nullopt) {
  return ValidationIssue{std::string(code),   severity,     std::move(message), std::move(region_id),
                         std::move(model_id), std::nullopt, std::nullopt};
}

GridDefinition recomputed_grid(const GridFile& file, const Die& die, std::vector<ValidationIssue>& findings) {
  // A damaged count is brought into range first: N beyond 1000 would give a grid too large to cover.
  const std::uint32_t count = std::clamp(file.longest_edge_count, kMinGridCount, kMaxGridCount);
  GridDefinition grid = compute_grid(die.length_x_m, die.width_y_m, count);
  // Only a die with two negative sizes gets more cells on an edge than N: keep it within the grid's limit.
  if (grid.nx > kMaxGridCount || grid.ny > kMaxGridCount) {
    grid.nx = std::min(grid.nx, kMaxGridCount);
    grid.ny = std::min(grid.ny, kMaxGridCount);
    grid.cell_size_x_m = die.length_x_m / grid.nx;
    grid.cell_size_y_m = die.width_y_m / grid.ny;
  }
  grid.snap_enabled = file.snap_enabled;
  if (file.nx != grid.nx || file.ny != grid.ny) {
    findings.push_back(finding(load_code::kGridMismatch, Severity::warning,
                               fmt::format("Grid size {}\u00d7{} in project file does not match computed "
                                           "{}\u00d7{} from die size; using computed values",
                                           file.nx, file.ny, grid.nx, grid.ny)));
  }
  return grid;
}

// Why an outline cannot be used, if it cannot: the count is tested first.
std::optional<std::string_view> unusable_outline(const RegionFile& region) {
  if (region.vertices_mm.size() < kMinVertices) return "not enough vertices";
  const bool finite =
      std::all_of(region.vertices_mm.begin(), region.vertices_mm.end(),
                  [](const PairMm& vertex) { return std::isfinite(vertex[0]) && std::isfinite(vertex[1]); });
  if (!finite) return "invalid vertex coordinates (NaN or infinity)";
  return std::nullopt;
}

std::optional<DieRegion> repaired_region(RegionFile&& file, const std::unordered_set<std::string>& model_ids,
                                         const GridDefinition& grid, std::vector<ValidationIssue>& findings) {
  if (const auto reason = unusable_outline(file)) {
    findings.push_back(finding(load_code::kSkipRegion, Severity::error,
                               fmt::format("Skipped invalid region \"{}\": {}", file.name, *reason),
                               file.id));
    return std::nullopt;
  }
  DieRegion region = region_from_file(std::move(file));
  if (region.leakage_model_id && !model_ids.contains(*region.leakage_model_id)) {
    findings.push_back(finding(
        issue_code::kDanglingModel, Severity::warning,
        fmt::format("Leakage model reference for region \"{}\" was automatically unbound", region.name),
        region.id, region.leakage_model_id));
    region.leakage_model_id.reset();
  }
  if (region.source_cells) {
    const bool stale = std::any_of(region.source_cells->begin(), region.source_cells->end(),
                                   [&](const Cell& cell) { return cell.i >= grid.nx || cell.j >= grid.ny; });
    if (stale) {
      findings.push_back(finding(
          load_code::kStaleSourceCells, Severity::info,
          fmt::format("sourceCells for region \"{}\" do not match current grid; cleared", region.name),
          region.id));
      region.source_cells.reset();
    }
  }
  return region;
}

// The image is looked for beside the project file, under the last segment of its recorded name only, and
// taken only when it is fit to be a reference image: a folder from elsewhere may hold any file so named.
std::optional<ReferenceImage> found_image(const ReferenceImageFile& file, std::string_view project_path) {
  const auto name = plain_file_name(file.file_name);
  if (!name) return std::nullopt;
  const bool has_folder = path_file_name(project_path).size() != project_path.size();
  const std::string path = has_folder ? sibling_path(project_path, *name) : "./" + std::string(*name);
  if (!is_reference_picture(path)) return std::nullopt;
  ReferenceImage image = reference_image_from_file(file, path);
  image.file_name = std::string(*name);
  return image;
}

}  // namespace

LoadProjectResult model_from_file(ProjectFile file, std::string_view project_path) {
  LoadProjectResult result;
  VorelithProject& project = result.project;
  std::vector<ValidationIssue>& findings = result.issues;
  project.schema_version = file.schema_version;
  project.project_name = file.project_name;

  std::unordered_set<std::string> model_ids;
  project.leakage_models.reserve(file.leakage_models.size());
  for (const LeakageModelFile& model : file.leakage_models) {
    project.leakage_models.push_back(leakage_model_from_file(model));
    model_ids.insert(model_id(project.leakage_models.back()));
  }
  project.die = die_from_file(file.die);
  project.grid = recomputed_grid(file.grid, project.die, findings);
  project.regions.reserve(file.regions.size());
  for (RegionFile& region : file.regions) {
    if (auto repaired = repaired_region(std::move(region), model_ids, project.grid, findings)) {
      project.regions.push_back(std::move(*repaired));
    }
  }
  project.ui_state = ui_state_from_file(file.ui_state);
  if (file.ui_state.reference_image) {
    project.ui_state.reference_image = found_image(*file.ui_state.reference_image, project_path);
  }

  ValidationReport report = validate_project(project);
  findings.insert(findings.end(), std::make_move_iterator(report.issues.begin()),
                  std::make_move_iterator(report.issues.end()));
  return result;
}

std::expected<LoadProjectResult, ProjectFileError> load_project(const std::string& path) {
  const auto text = read_whole_file(path);
  if (!text) return std::unexpected(ProjectFileError{ProjectFileError::Kind::io, text.error().message});
  // The parser checks the encoding of the whole text as it reads it: only a text that it refuses is checked
  // apart, so that bytes that are no UTF-8 are still told as such.
  auto file = read_project_file(*text, text->capacity() - text->size());
  if (!file) {
    if (auto fault = utf8_fault(*text)) {
      return std::unexpected(ProjectFileError{ProjectFileError::Kind::io, fault->message});
    }
    return std::unexpected(ProjectFileError{ProjectFileError::Kind::format, file.error().text()});
  }
  if (file->schema_version != kSupportedSchemaVersion) {
    return std::unexpected(ProjectFileError{
        ProjectFileError::Kind::format, fmt::format("Unsupported schema version: {}", file->schema_version)});
  }
  // Before any name is copied into the project or into a finding.
  if (auto overlong = overlong_name(*file)) {
    return std::unexpected(ProjectFileError{ProjectFileError::Kind::format, std::move(*overlong)});
  }
  return model_from_file(std::move(*file), path);
}

}  // namespace vorelith
