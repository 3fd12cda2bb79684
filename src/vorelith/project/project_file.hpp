/*
 * Defines the on-disk form of a project as plain records with defaulted equality, each paired with
 * a Fields specialization that lists its JSON keys and member pointers, some entries with a third
 * argument equal to the member's initializer. ProjectFile is the root and holds the other records
 * by value, with the leakage models as a variant tagged by a "type" key. Saving runs
 * model_to_file, then write_project_file. Loading runs read_project_file, then the *_from_file
 * conversions, and leaves the repairs to the loader. ProjectFileError carries the outcome of a
 * failed save or load.
 */
#pragma once

// The project file: records that mirror the model in the units an engineer reads (millimetres, degrees
// Celsius, watts), their conversions from and to the model, and their pretty-printed JSON text.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/model.hpp"
#include "vorelith/model/record_fields.hpp"

namespace vorelith {

// [x, y] or [width, height], in millimetres.
using PairMm = std::array<double, 2>;

// Written as constants; read and dropped, whatever the texts say.
struct UnitsMeta {
  std::string length = "mm";
  std::string power = "W";
  std::string temperature = "C";
  friend bool operator==(const UnitsMeta&, const UnitsMeta&) = default;
};
// Each entry pairs the camelCase key written in the file with the member it fills, so renaming a
// key changes the file format while renaming a member does not.
template <>
struct Fields<UnitsMeta> {
  static constexpr std::string_view name = "UnitsMeta";
  static constexpr auto list =
      std::tuple{field("length", &UnitsMeta::length), field("power", &UnitsMeta::power),
                 field("temperature", &UnitsMeta::temperature)};
};

// Holds the die's sizes and origin in millimetres. die_from_file turns it into the model's Die,
// whose sizes the loader then reads in metres as length_x_m and width_y_m to rebuild the grid.
struct DieFile {
  std::string name;
  double length_mm = 0;
  double width_mm = 0;
  double thickness_mm = 0;
  PairMm origin_mm{};
  friend bool operator==(const DieFile&, const DieFile&) = default;
};
template <>
struct Fields<DieFile> {
  static constexpr std::string_view name = "DieFile";
  static constexpr auto list =
      std::tuple{field("name", &DieFile::name), field("lengthMm", &DieFile::length_mm),
                 field("widthMm", &DieFile::width_mm), field("thicknessMm", &DieFile::thickness_mm),
                 field("originMm", &DieFile::origin_mm)};
};

// The cell sizes are not stored: loading recomputes the grid.
struct GridFile {
  // The count for the die's longest edge. On load it is clamped into kMinGridCount..kMaxGridCount
  // and the grid is computed again from the die, so nx and ny serve only as a check: if either
  // differs from the computed value, the loader adds a LOAD_GRID_MISMATCH warning and keeps the
  // computed one.
  std::uint32_t longest_edge_count = 0;
  std::uint32_t nx = 0;
  std::uint32_t ny = 0;
  bool snap_enabled = true;
  friend bool operator==(const GridFile&, const GridFile&) = default;
};
template <>
struct Fields<GridFile> {
  static constexpr std::string_view name = "GridFile";
  static constexpr std::size_t min_array_length = 3;
  static constexpr auto list =
      std::tuple{field("longestEdgeCount", &GridFile::longest_edge_count), field("nx", &GridFile::nx),
                 field("ny", &GridFile::ny), field("snapEnabled", &GridFile::snap_enabled, true)};
};

// Shared by the initializers and field entries of both leakage records, so a default-built record
// and the entry's default cannot disagree.
inline constexpr double kDefaultCriticalTemperatureC = 200;

// A leakage model given by parameters at a reference temperature and power. Its id is what a
// region's leakage_model_id names: the loader gathers the ids of all models before it reads the
// regions, then unbinds, with a warning, any region whose id matches none.
struct AnalyticalLeakageModelFile {
  std::string id;
  std::string name;
  double reference_temperature_c = 0;
  double reference_power_w = 0;
  double exponent_n = 0;
  double gamma_per_k = 0;
  double critical_temperature_c = kDefaultCriticalTemperatureC;
  friend bool operator==(const AnalyticalLeakageModelFile&, const AnalyticalLeakageModelFile&) = default;
};
template <>
struct Fields<AnalyticalLeakageModelFile> {
  static constexpr std::string_view name = "AnalyticalLeakageModelFile";
  static constexpr std::size_t min_array_length = 6;
  static constexpr auto list =
      std::tuple{field("id", &AnalyticalLeakageModelFile::id),
                 field("name", &AnalyticalLeakageModelFile::name),
                 field("referenceTemperatureC", &AnalyticalLeakageModelFile::reference_temperature_c),
                 field("referencePowerW", &AnalyticalLeakageModelFile::reference_power_w),
                 field("exponentN", &AnalyticalLeakageModelFile::exponent_n),
                 field("gammaPerK", &AnalyticalLeakageModelFile::gamma_per_k),
                 field("criticalTemperatureC", &AnalyticalLeakageModelFile::critical_temperature_c,
                       kDefaultCriticalTemperatureC)};
};

struct LeakagePointFile {
  double temperature_c = 0;
  double multiplier = 0;
  friend bool operator==(const LeakagePointFile&, const LeakagePointFile&) = default;
};
template <>
struct Fields<LeakagePointFile> {
  static constexpr std::string_view name = "LeakagePointFile";
  static constexpr auto list = std::tuple{field("temperatureC", &LeakagePointFile::temperature_c),
                                          field("multiplier", &LeakagePointFile::multiplier)};
};

// The tabulated counterpart of the analytical record, with the same id, name, reference and
// critical-temperature fields; points hold its samples by temperature in degrees Celsius.
struct TableLeakageModelFile {
  std::string id;
  std::string name;
  double reference_temperature_c = 0;
  double reference_power_w = 0;
  std::vector<LeakagePointFile> points;
  Extrapolation extrapolation = Extrapolation::clamp;
  double critical_temperature_c = kDefaultCriticalTemperatureC;
  friend bool operator==(const TableLeakageModelFile&, const TableLeakageModelFile&) = default;
};
template <>
struct Fields<TableLeakageModelFile> {
  static constexpr std::string_view name = "TableLeakageModelFile";
  static constexpr std::size_t min_array_length = 6;
  static constexpr auto list =
      std::tuple{field("id", &TableLeakageModelFile::id),
                 field("name", &TableLeakageModelFile::name),
                 field("referenceTemperatureC", &TableLeakageModelFile::reference_temperature_c),
                 field("referencePowerW", &TableLeakageModelFile::reference_power_w),
                 field("points", &TableLeakageModelFile::points),
                 field("extrapolation", &TableLeakageModelFile::extrapolation),
                 field("criticalTemperatureC", &TableLeakageModelFile::critical_temperature_c,
                       kDefaultCriticalTemperatureC)};
};

using LeakageModelFile = std::variant<AnalyticalLeakageModelFile, TableLeakageModelFile>;
// The texts are listed in the order of the variant's alternatives, "analytical" then "table", so
// keep the two in step when either changes.
template <>
struct VariantTags<LeakageModelFile> {
  static constexpr std::string_view name = "LeakageModelFile";
  static constexpr std::string_view key = "type";
  static constexpr std::array<std::string_view, 2> texts = {"analytical", "table"};
};

// Used both as the member's initializer and as its field entry's default.
inline constexpr std::string_view kDefaultRegionColor = "#4f8ef7";

// A region's outline and settings in file units. Loading drops a region with fewer than three
// vertices or any non-finite coordinate and reports a LOAD_SKIP_REGION error with its id. The
// count is tested first, so two vertices, one holding a NaN, are reported as too few.
struct RegionFile {
  std::string id;
  std::string name;
  std::vector<PairMm> vertices_mm;
  double dynamic_power_w = 0;
  double derating_factor = 1;
  std::optional<std::string> leakage_model_id;
  std::optional<double> leakage_power_at_t0_override_w;
  std::int32_t priority = 1;
  GoalMode goal_mode = GoalMode::off;
  bool goal_enabled = false;  // legacy: read, never written
  std::optional<double> average_temperature_goal_c;
  std::optional<double> maximum_temperature_goal_c;
  std::string color = std::string(kDefaultRegionColor);
  RegionRenderMode render_mode = RegionRenderMode::filled;
  bool visible = true;
  bool locked = false;
  // Cells as recorded against the grid they were drawn on. If any cell has i >= nx or j >= ny of
  // the recomputed grid, the loader clears the whole list with an info finding: on a 10×10 grid,
  // cell (10, 3) clears it and cell (9, 9) does not.
  std::optional<std::vector<Cell>> source_cells;
  friend bool operator==(const RegionFile&, const RegionFile&) = default;
};
template <>
struct Fields<RegionFile> {
  static constexpr std::string_view name = "RegionFile";
  static constexpr std::size_t min_array_length = 4;
  static constexpr auto list =
      std::tuple{field("id", &RegionFile::id),
                 field("name", &RegionFile::name),
                 field("verticesMm", &RegionFile::vertices_mm),
                 field("dynamicPowerW", &RegionFile::dynamic_power_w),
                 field("deratingFactor", &RegionFile::derating_factor, 1.0),
                 field("leakageModelId", &RegionFile::leakage_model_id),
                 field("leakagePowerAtT0OverrideW", &RegionFile::leakage_power_at_t0_override_w),
                 field("priority", &RegionFile::priority, 1),
                 field("goalMode", &RegionFile::goal_mode, GoalMode::off),
                 field_read_only("goalEnabled", &RegionFile::goal_enabled, false),
                 field("averageTemperatureGoalC", &RegionFile::average_temperature_goal_c),
                 field("maximumTemperatureGoalC", &RegionFile::maximum_temperature_goal_c),
                 field("color", &RegionFile::color, kDefaultRegionColor),
                 field("renderMode", &RegionFile::render_mode, RegionRenderMode::filled),
                 field("visible", &RegionFile::visible, true),
                 field("locked", &RegionFile::locked, false),
                 field("sourceCells", &RegionFile::source_cells)};
};

inline constexpr double kDefaultImageOpacity = 0.45;

// The copy's name beside the project file, with its place and size in millimetres. On load only
// the last segment of file_name is looked for, in the project's folder, and the image is kept only
// if its content passes the picture check; the name kept is that last segment.
struct ReferenceImageFile {
  std::string file_name;
  PairMm origin_mm{};
  PairMm size_mm{};
  double opacity = kDefaultImageOpacity;
  bool visible = true;
  bool locked = false;
  bool layer_on_top = false;
  friend bool operator==(const ReferenceImageFile&, const ReferenceImageFile&) = default;
};
template <>
struct Fields<ReferenceImageFile> {
  static constexpr std::string_view name = "ReferenceImageFile";
  static constexpr std::size_t min_array_length = 3;
  static constexpr auto list =
      std::tuple{field("fileName", &ReferenceImageFile::file_name),
                 field("originMm", &ReferenceImageFile::origin_mm),
                 field("sizeMm", &ReferenceImageFile::size_mm),
                 field("opacity", &ReferenceImageFile::opacity, kDefaultImageOpacity),
                 field("visible", &ReferenceImageFile::visible, true),
                 field("locked", &ReferenceImageFile::locked, false),
                 field("layerOnTop", &ReferenceImageFile::layer_on_top, false)};
};

inline constexpr Camera kDefaultCamera{0, 0, 1};
inline constexpr double kDefaultPreviewTemperatureC = 85;
inline constexpr std::string_view kDefaultActiveTool = "select";

// The camera keeps its own units (metres), unconverted.
struct UiStateFile {
  Camera camera = kDefaultCamera;
  double preview_temperature_c = kDefaultPreviewTemperatureC;
  bool show_grid = true;
  bool show_axes = true;
  bool show_region_labels = true;
  std::string active_tool = std::string(kDefaultActiveTool);
  std::vector<std::string> selected_region_ids;
  std::vector<Cell> selected_cells;
  // Present only when model_to_file was given an image file name; the loader converts it apart,
  // once the image has been found.
  std::optional<ReferenceImageFile> reference_image;
  friend bool operator==(const UiStateFile&, const UiStateFile&) = default;
};
template <>
struct Fields<UiStateFile> {
  static constexpr std::string_view name = "UiStateFile";
  static constexpr std::size_t min_array_length = 0;
  static constexpr auto list = std::tuple{
      field("camera", &UiStateFile::camera, kDefaultCamera),
      field("previewTemperatureC", &UiStateFile::preview_temperature_c, kDefaultPreviewTemperatureC),
      field("showGrid", &UiStateFile::show_grid, true),
      field("showAxes", &UiStateFile::show_axes, true),
      field("showRegionLabels", &UiStateFile::show_region_labels, true),
      field("activeTool", &UiStateFile::active_tool, kDefaultActiveTool),
      field("selectedRegionIds", &UiStateFile::selected_region_ids, std::vector<std::string>{}),
      field("selectedCells", &UiStateFile::selected_cells, std::vector<Cell>{}),
      field("referenceImage", &UiStateFile::reference_image)};
};

// The root record. load_project accepts it only with schema_version "1.0" and no name over
// kMaxNameBytes. Both checks run before any conversion, so a refused file yields no project and no
// findings.
struct ProjectFile {
  std::string schema_version;
  std::string project_name;
  UnitsMeta units;
  DieFile die;
  GridFile grid;
  std::vector<LeakageModelFile> leakage_models;
  std::vector<RegionFile> regions;
  UiStateFile ui_state;
  friend bool operator==(const ProjectFile&, const ProjectFile&) = default;
};
template <>
struct Fields<ProjectFile> {
  static constexpr std::string_view name = "ProjectFile";
  static constexpr auto list = std::tuple{field("schemaVersion", &ProjectFile::schema_version),
                                          field("projectName", &ProjectFile::project_name),
                                          field("units", &ProjectFile::units),
                                          field("die", &ProjectFile::die),
                                          field("grid", &ProjectFile::grid),
                                          field("leakageModels", &ProjectFile::leakage_models),
                                          field("regions", &ProjectFile::regions),
                                          field("uiState", &ProjectFile::ui_state)};
};

// A failed save or load: "io" for the file system, "format" for the text.
struct ProjectFileError {
  // io also covers a text that is not UTF-8, which load_project reports as io when the parser
  // refuses the text; a failed write_project_file during a save is reported as format.
  enum class Kind { io, format };
  Kind kind;
  std::string message;
  friend bool operator==(const ProjectFileError&, const ProjectFileError&) = default;
};

// Model to file. `image_file_name` is the name of the image's copy beside the project file; without it the
// file records no reference image. An optional number that is not finite is written as none.
RegionFile region_to_file(const DieRegion& region);
ProjectFile model_to_file(const VorelithProject& project, const std::optional<std::string>& image_file_name);

// File to model, value by value; the repairs of loading are not made here.
Die die_from_file(const DieFile& die);
// Converts one variant alternative to the model's LeakageModel; the loader collects model_id of
// each result to check the regions' references.
LeakageModel leakage_model_from_file(const LeakageModelFile& model);
// The legacy `goalEnabled` turns a goal mode "off" into "monitoring". The texts and lists are moved over.
DieRegion region_from_file(RegionFile region);
// Without the reference image, which loading looks for beside the file.
UiState ui_state_from_file(const UiStateFile& ui_state);
// source_path is the path of the found file; found_image then sets the image's file_name to the
// plain last segment, since the recorded name may carry folders.
ReferenceImage reference_image_from_file(const ReferenceImageFile& image, std::string source_path);

// The autosave copy of a project file: its path with ".autosave" appended.
std::string autosave_path(std::string_view project_path);

// Pretty JSON with two-space indentation and no final newline. Fails, naming the place, at a number that is
// not finite, since such a file could not be read again.
std::expected<std::string, std::string> write_project_file(const ProjectFile& file);

// One JSON value and white space only; a repeated key is an error. Errors name their line and column.
// `readable_after` as for `ReadOptions`.
std::expected<ProjectFile, ReadError> read_project_file(std::string_view text,
                                                        std::size_t readable_after = 0);

}  // namespace vorelith
