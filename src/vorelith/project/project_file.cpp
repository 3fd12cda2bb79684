/*
 * Converts a project between its in-memory form (metres, kelvin) and its file form (millimetres,
 * Celsius), then writes the file form as pretty JSON text or reads it back. model_to_file builds a
 * whole ProjectFile from a VorelithProject, while loading runs piece by piece: die_from_file,
 * leakage_model_from_file, region_from_file, ui_state_from_file and reference_image_from_file each
 * rebuild one part. The reference image is not rebuilt by ui_state_from_file; the caller builds it
 * separately and supplies its source path. Through a save and a load, an optional value that is
 * not finite is dropped rather than kept.
 */
#include "vorelith/project/project_file.hpp"

#include <cmath>

#include "vorelith/model/model_json.hpp"

namespace vorelith {

namespace {

// Plain floating-point conversions: a value may change in its last bits through a save and a load.
constexpr double kMillimetresPerMetre = 1000;
constexpr std::string_view kAutosaveSuffix = ".autosave";

// Plain scaling with no rounding, so 0.0125 m becomes 12.5 mm, and from_mm divides by the same
// factor.
double to_mm(double metres) { return metres * kMillimetresPerMetre; }
double from_mm(double millimetres) { return millimetres / kMillimetresPerMetre; }
// Only absolute temperatures pass through these; gamma_per_k is a per-degree rate and stays
// unchanged, because a kelvin step and a Celsius step are the same size.
double to_celsius(double kelvin) { return kelvin - kCelsiusOffsetK; }
double to_kelvin(double celsius) { return celsius + kCelsiusOffsetK; }

// An optional number that is not finite reads back as none: write it as none.
std::optional<double> finite_or_none(std::optional<double> value) {
  // NaN or either infinity becomes none; a finite value, zero included, is kept as is.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

// None stays none and no finiteness check is made here, so callers wrap the result in
// finite_or_none where that matters.
std::optional<double> optional_celsius(std::optional<double> kelvin) {
  return kelvin ? std::optional(to_celsius(*kelvin)) : std::nullopt;
}

std::optional<double> optional_kelvin(std::optional<double> celsius) {
  return celsius ? std::optional(to_kelvin(*celsius)) : std::nullopt;
}

// Any model that is not the analytical alternative is taken as a table; both kinds convert their
// reference and critical temperatures to Celsius and keep power values unchanged.
LeakageModelFile leakage_model_to_file(const LeakageModel& model) {
  if (const auto* analytical = std::get_if<AnalyticalLeakageModel>(&model)) {
    return AnalyticalLeakageModelFile{analytical->id,
                                      analytical->name,
                                      to_celsius(analytical->reference_temperature_k),
                                      analytical->reference_power_w,
                                      analytical->exponent_n,
                                      analytical->gamma_per_k,
                                      to_celsius(analytical->critical_temperature_k)};
  }
  // Each point's temperature is converted and its multiplier is kept; point order is preserved,
  // and nothing is sorted or checked here.
  const auto& table = std::get<TableLeakageModel>(model);
  std::vector<LeakagePointFile> points;
  points.reserve(table.points.size());
  for (const LeakagePoint& point : table.points) {
    points.push_back({to_celsius(point.temperature_k), point.multiplier});
  }
  return TableLeakageModelFile{table.id,
                               table.name,
                               to_celsius(table.reference_temperature_k),
                               table.reference_power_w,
                               std::move(points),
                               table.extrapolation,
                               to_celsius(table.critical_temperature_k)};
}

// Only the file name given by the caller is stored, not the image's source path; origin and size
// are written in millimetres.
ReferenceImageFile reference_image_to_file(const ReferenceImage& image, std::string file_name) {
  return ReferenceImageFile{std::move(file_name),
                            {to_mm(image.origin_x_m), to_mm(image.origin_y_m)},
                            {to_mm(image.width_m), to_mm(image.height_m)},
                            image.opacity,
                            image.visible,
                            image.locked,
                            image.layer_on_top};
}

}  // namespace

RegionFile region_to_file(const DieRegion& region) {
  RegionFile file;
  file.id = region.id;
  file.name = region.name;
  file.vertices_mm.reserve(region.polygon.vertices.size());
  for (const Point2D& vertex : region.polygon.vertices) {
    file.vertices_mm.push_back({to_mm(vertex.x_m), to_mm(vertex.y_m)});
  }
  file.dynamic_power_w = region.dynamic_power_w;
  file.derating_factor = region.derating_factor;
  file.leakage_model_id = region.leakage_model_id;
  // Only the optional fields are cleaned this way. A non-finite dynamic power or derating factor
  // is written as is, and write_project_file then returns the writer's error, because that writer
  // refuses non-finite numbers.
  file.leakage_power_at_t0_override_w = finite_or_none(region.leakage_power_at_t0_override_w);
  file.priority = region.priority;
  file.goal_mode = region.goal_mode;
  // The conversion runs before the check, so an infinite kelvin goal becomes an infinite Celsius
  // value and is then dropped to none.
  file.average_temperature_goal_c = finite_or_none(optional_celsius(region.average_temperature_goal_k));
  file.maximum_temperature_goal_c = finite_or_none(optional_celsius(region.maximum_temperature_goal_k));
  file.color = region.color;
  file.render_mode = region.render_mode;
  file.visible = region.visible;
  file.locked = region.locked;
  file.source_cells = region.source_cells;
  return file;
}

ProjectFile model_to_file(const VorelithProject& project, const std::optional<std::string>& image_file_name) {
  ProjectFile file;
  file.schema_version = project.schema_version;
  file.project_name = project.project_name;
  const Die& die = project.die;
  file.die = DieFile{die.name,
                     to_mm(die.length_x_m),
                     to_mm(die.width_y_m),
                     to_mm(die.thickness_z_m),
                     {to_mm(die.origin_x_m), to_mm(die.origin_y_m)}};
  const GridDefinition& grid = project.grid;
  file.grid = GridFile{grid.longest_edge_count, grid.nx, grid.ny, grid.snap_enabled};
  file.leakage_models.reserve(project.leakage_models.size());
  for (const LeakageModel& model : project.leakage_models) {
    file.leakage_models.push_back(leakage_model_to_file(model));
  }
  file.regions.reserve(project.regions.size());
  for (const DieRegion& region : project.regions) file.regions.push_back(region_to_file(region));
  const UiState& ui = project.ui_state;
  file.ui_state.camera = ui.camera;
  file.ui_state.preview_temperature_c = to_celsius(ui.preview_temperature_k);
  file.ui_state.show_grid = ui.show_grid;
  file.ui_state.show_axes = ui.show_axes;
  file.ui_state.show_region_labels = ui.show_region_labels;
  file.ui_state.active_tool = ui.active_tool;
  file.ui_state.selected_region_ids = ui.selected_region_ids;
  file.ui_state.selected_cells = ui.selected_cells;
  // The image is saved only when the project has one and the caller gave a file name for it; if
  // either is missing, the field stays unset.
  if (ui.reference_image && image_file_name) {
    file.ui_state.reference_image = reference_image_to_file(*ui.reference_image, *image_file_name);
  }
  return file;
}

Die die_from_file(const DieFile& die) {
  return Die{die.name,
             from_mm(die.length_mm),
             from_mm(die.width_mm),
             from_mm(die.thickness_mm),
             from_mm(die.origin_mm[0]),
             from_mm(die.origin_mm[1])};
}

// Inverse of leakage_model_to_file: Celsius temperatures go back to kelvin, and every other field
// is copied.
LeakageModel leakage_model_from_file(const LeakageModelFile& model) {
  if (const auto* analytical = std::get_if<AnalyticalLeakageModelFile>(&model)) {
    return AnalyticalLeakageModel{analytical->id,
                                  analytical->name,
                                  to_kelvin(analytical->reference_temperature_c),
                                  analytical->reference_power_w,
                                  analytical->exponent_n,
                                  analytical->gamma_per_k,
                                  to_kelvin(analytical->critical_temperature_c)};
  }
  const auto& table = std::get<TableLeakageModelFile>(model);
  std::vector<LeakagePoint> points;
  points.reserve(table.points.size());
  for (const LeakagePointFile& point : table.points) {
    points.push_back({to_kelvin(point.temperature_c), point.multiplier});
  }
  return TableLeakageModel{table.id,
                           table.name,
                           to_kelvin(table.reference_temperature_c),
                           table.reference_power_w,
                           std::move(points),
                           table.extrapolation,
                           to_kelvin(table.critical_temperature_c)};
}

// Takes the file by value so that strings, the colour and the source cells can be moved rather
// than copied.
DieRegion region_from_file(RegionFile file) {
  DieRegion region;
  region.id = std::move(file.id);
  region.name = std::move(file.name);
  region.polygon.vertices.reserve(file.vertices_mm.size());
  for (const PairMm& vertex : file.vertices_mm) {
    region.polygon.vertices.push_back({from_mm(vertex[0]), from_mm(vertex[1])});
  }
  region.dynamic_power_w = file.dynamic_power_w;
  region.derating_factor = file.derating_factor;
  region.leakage_model_id = std::move(file.leakage_model_id);
  region.leakage_power_at_t0_override_w = file.leakage_power_at_t0_override_w;
  region.priority = file.priority;
  // The goal_enabled flag counts only when the mode is off: off with the flag set loads as
  // monitoring, and any other mode is kept whatever the flag says.
  region.goal_mode =
      file.goal_mode == GoalMode::off && file.goal_enabled ? GoalMode::monitoring : file.goal_mode;
  // Unlike saving, loading makes no finiteness check; the optional goals are only converted to
  // kelvin.
  region.average_temperature_goal_k = optional_kelvin(file.average_temperature_goal_c);
  region.maximum_temperature_goal_k = optional_kelvin(file.maximum_temperature_goal_c);
  region.color = std::move(file.color);
  region.render_mode = file.render_mode;
  region.visible = file.visible;
  region.locked = file.locked;
  region.source_cells = std::move(file.source_cells);
  return region;
}

// The reference image is left unset here; reference_image_from_file builds it with the source path
// the caller resolved.
UiState ui_state_from_file(const UiStateFile& file) {
  UiState ui;
  ui.camera = file.camera;
  ui.selected_region_ids = file.selected_region_ids;
  ui.selected_cells = file.selected_cells;
  ui.preview_temperature_k = to_kelvin(file.preview_temperature_c);
  ui.show_grid = file.show_grid;
  ui.show_axes = file.show_axes;
  ui.show_region_labels = file.show_region_labels;
  ui.active_tool = file.active_tool;
  return ui;
}

ReferenceImage reference_image_from_file(const ReferenceImageFile& file, std::string source_path) {
  ReferenceImage image;
  image.source_path = std::move(source_path);
  image.file_name = file.file_name;
  image.origin_x_m = from_mm(file.origin_mm[0]);
  image.origin_y_m = from_mm(file.origin_mm[1]);
  image.width_m = from_mm(file.size_mm[0]);
  image.height_m = from_mm(file.size_mm[1]);
  image.opacity = file.opacity;
  image.visible = file.visible;
  image.locked = file.locked;
  image.layer_on_top = file.layer_on_top;
  return image;
}

// The suffix is appended to the whole path, so "designs/chip.json" gives
// "designs/chip.json.autosave".
std::string autosave_path(std::string_view project_path) {
  return std::string(project_path) + std::string(kAutosaveSuffix);
}

// What the pretty text takes, about: a pair of numbers on its own lines, a region's other fields, the rest.
constexpr std::size_t kTextBytesPerPair = 96;
// Worked example: one region with 4 vertices and no source cells gives 65536 + 2048 + 96 × 4 =
// 67968 bytes. The figure only sizes the reservation; text longer than this still gets written.
constexpr std::size_t kTextBytesPerRegion = 2048;
constexpr std::size_t kTextBytesPerProject = 65536;

std::expected<std::string, std::string> write_project_file(const ProjectFile& file) {
  // Room for the whole text up front: a large project's text would otherwise be copied as it grows.
  std::size_t estimate = kTextBytesPerProject;
  // Both vertices and source cells count as pairs of numbers; a region with no source cells adds
  // none.
  for (const RegionFile& region : file.regions) {
    const std::size_t pairs =
        region.vertices_mm.size() + (region.source_cells ? region.source_cells->size() : 0);
    estimate += kTextBytesPerRegion + kTextBytesPerPair * pairs;
  }
  // Because the writer refuses non-finite numbers, a NaN or an infinity anywhere in the file sets
  // the writer's error, and that message is returned in place of the text.
  JsonWriter writer(JsonWriter::Style::pretty, JsonWriter::NonFinite::refuse);
  writer.reserve(estimate);
  write_value(writer, file);
  if (writer.error()) return std::unexpected(*writer.error());
  return writer.take();
}

// A key that appears twice in one object is rejected rather than resolved by keeping the first or
// the last; readable_after is passed to the reader unchanged.
std::expected<ProjectFile, ReadError> read_project_file(std::string_view text, std::size_t readable_after) {
  return from_json<ProjectFile>(text,
                                ReadOptions{.reject_repeated_keys = true, .readable_after = readable_after});
}

}  // namespace vorelith
