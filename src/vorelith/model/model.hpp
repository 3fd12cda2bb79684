/*
 * Declares the project's records as plain structs, most of them with defaulted memberwise
 * equality. Each record except Cell is followed by a Fields specialisation whose tuple of field()
 * entries sets its keys, their order, and what a reader does when a key is absent. Enumerations
 * become text through EnumTexts, indexed by enumerator value, and the single variant through
 * VariantTags. VorelithProject is the root, nesting Die, GridDefinition, the leakage models, the
 * regions and UiState. ExportOptions and SplitLine are call arguments, and the records after them
 * are results.
 */
#pragma once

// The project data model shared by both halves, in SI units (metres, kelvin, watts), with the JSON form of
// every record declared once beside it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vorelith/model/record_fields.hpp"

namespace vorelith {

// Kelvin = degrees Celsius + this, wherever the page, the files and the model meet.
inline constexpr double kCelsiusOffsetK = 273.15;

// Each enumeration is read and written as the text at its enumerator's index in its EnumTexts
// array. The enumerators and their texts must therefore keep the same order and count; appending
// an enumerator without its text breaks the mapping.
enum class GoalMode { off, convergence, monitoring };
enum class RegionRenderMode { filled, wireframe };
enum class TempUnit { celsius, kelvin };
enum class Extrapolation { clamp, linear };
enum class PowerSplitMode { by_area, equal, all_to_first };
enum class SplitLineKind { horizontal, vertical, grid_line, custom };
enum class LineEnding { crlf, lf };
enum class PolygonsColumnMode { vertex_count, ring_count };
enum class Severity { error, warning, info };

// Example: GoalMode::monitoring has value 2 and so is written as texts[2], "monitoring". The
// array's size, 3, matches the enumerator count.
template <>
struct EnumTexts<GoalMode> {
  static constexpr std::string_view name = "GoalMode";
  static constexpr std::array<std::string_view, 3> texts = {"off", "convergence", "monitoring"};
};
template <>
struct EnumTexts<RegionRenderMode> {
  static constexpr std::string_view name = "RegionRenderMode";
  static constexpr std::array<std::string_view, 2> texts = {"filled", "wireframe"};
};
template <>
struct EnumTexts<TempUnit> {
  static constexpr std::string_view name = "TempUnit";
  static constexpr std::array<std::string_view, 2> texts = {"celsius", "kelvin"};
};
template <>
struct EnumTexts<Extrapolation> {
  static constexpr std::string_view name = "Extrapolation";
  static constexpr std::array<std::string_view, 2> texts = {"clamp", "linear"};
};
template <>
struct EnumTexts<PowerSplitMode> {
  static constexpr std::string_view name = "PowerSplitMode";
  static constexpr std::array<std::string_view, 3> texts = {"byArea", "equal", "allToFirst"};
};
template <>
struct EnumTexts<SplitLineKind> {
  static constexpr std::string_view name = "SplitLineKind";
  static constexpr std::array<std::string_view, 4> texts = {"horizontal", "vertical", "gridLine", "custom"};
};
template <>
struct EnumTexts<LineEnding> {
  static constexpr std::string_view name = "LineEnding";
  static constexpr std::array<std::string_view, 2> texts = {"crlf", "lf"};
};
template <>
struct EnumTexts<PolygonsColumnMode> {
  static constexpr std::string_view name = "PolygonsColumnMode";
  static constexpr std::array<std::string_view, 2> texts = {"vertexCount", "ringCount"};
};
template <>
struct EnumTexts<Severity> {
  static constexpr std::string_view name = "Severity";
  static constexpr std::array<std::string_view, 3> texts = {"error", "warning", "info"};
};

// A grid cell: the (i + 1)-th cell along x and the (j + 1)-th along y; JSON form [i, j].
struct Cell {
  // Cell has no Fields list: JsonCodec<Cell> reads and writes it as a bare two-element array, and
  // its lean pass refuses any index outside 0 to 4294967295.
  std::uint32_t i = 0;
  std::uint32_t j = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Point2D {
  double x_m = 0;
  double y_m = 0;
  friend bool operator==(const Point2D&, const Point2D&) = default;
};
// Neither member is optional and neither has a fallback, so both keys are required and a point
// missing either one is rejected.
template <>
struct Fields<Point2D> {
  static constexpr std::string_view name = "Point2D";
  static constexpr auto list = std::tuple{field("xM", &Point2D::x_m), field("yM", &Point2D::y_m)};
};

// One closed outline; the last vertex does not repeat the first.
struct Polygon2D {
  std::vector<Point2D> vertices;
  friend bool operator==(const Polygon2D&, const Polygon2D&) = default;
};
template <>
struct Fields<Polygon2D> {
  static constexpr std::string_view name = "Polygon2D";
  static constexpr auto list = std::tuple{field("vertices", &Polygon2D::vertices)};
};

// All six keys are required. default_project makes a 0.0425 m square die, 0.0008 m thick, with its
// origin at 0, 0.
struct Die {
  std::string name;
  double length_x_m = 0;
  double width_y_m = 0;
  double thickness_z_m = 0;
  double origin_x_m = 0;
  double origin_y_m = 0;
  friend bool operator==(const Die&, const Die&) = default;
};
template <>
struct Fields<Die> {
  static constexpr std::string_view name = "Die";
  static constexpr auto list =
      std::tuple{field("name", &Die::name),           field("lengthXM", &Die::length_x_m),
                 field("widthYM", &Die::width_y_m),   field("thicknessZM", &Die::thickness_z_m),
                 field("originXM", &Die::origin_x_m), field("originYM", &Die::origin_y_m)};
};

// The cell sizes are stored beside the counts rather than derived on read, and the record keeps no
// link between them. default_project computes each size as die side over longest_edge_count,
// 0.0425 / 10 = 0.00425 m, so a count and its size are changed separately.
struct GridDefinition {
  std::uint32_t longest_edge_count = 0;
  std::uint32_t nx = 0;
  std::uint32_t ny = 0;
  double cell_size_x_m = 0;
  double cell_size_y_m = 0;
  bool snap_enabled = false;
  friend bool operator==(const GridDefinition&, const GridDefinition&) = default;
};
template <>
struct Fields<GridDefinition> {
  static constexpr std::string_view name = "GridDefinition";
  static constexpr auto list = std::tuple{field("longestEdgeCount", &GridDefinition::longest_edge_count),
                                          field("nx", &GridDefinition::nx),
                                          field("ny", &GridDefinition::ny),
                                          field("cellSizeXM", &GridDefinition::cell_size_x_m),
                                          field("cellSizeYM", &GridDefinition::cell_size_y_m),
                                          field("snapEnabled", &GridDefinition::snap_enabled)};
};

// Eight keys are required: id, name, polygon, dynamicPowerW, deratingFactor, priority, goalMode
// and color. The five std::optional members become none when absent and are written as null.
// renderMode, visible and locked take their fallbacks.
struct DieRegion {
  std::string id;
  std::string name;
  Polygon2D polygon;
  double dynamic_power_w = 0;
  double derating_factor = 0;
  std::optional<std::string> leakage_model_id;
  std::optional<double> leakage_power_at_t0_override_w;
  std::int32_t priority = 0;
  GoalMode goal_mode = GoalMode::off;
  std::optional<double> average_temperature_goal_k;
  std::optional<double> maximum_temperature_goal_k;
  std::string color;
  // This initializer and the JSON fallback declared below are separate. A default-constructed
  // region and a region read without renderMode agree only while both say filled; the same holds
  // for visible and locked.
  RegionRenderMode render_mode = RegionRenderMode::filled;
  bool visible = true;
  bool locked = false;
  // An absent key gives none, written back as null, while [] gives a present but empty list,
  // written back as []. Equality also tells the two apart.
  std::optional<std::vector<Cell>> source_cells;
  friend bool operator==(const DieRegion&, const DieRegion&) = default;
};
template <>
struct Fields<DieRegion> {
  static constexpr std::string_view name = "DieRegion";
  static constexpr auto list =
      std::tuple{field("id", &DieRegion::id),
                 field("name", &DieRegion::name),
                 field("polygon", &DieRegion::polygon),
                 field("dynamicPowerW", &DieRegion::dynamic_power_w),
                 field("deratingFactor", &DieRegion::derating_factor),
                 field("leakageModelId", &DieRegion::leakage_model_id),
                 field("leakagePowerAtT0OverrideW", &DieRegion::leakage_power_at_t0_override_w),
                 field("priority", &DieRegion::priority),
                 field("goalMode", &DieRegion::goal_mode),
                 field("averageTemperatureGoalK", &DieRegion::average_temperature_goal_k),
                 field("maximumTemperatureGoalK", &DieRegion::maximum_temperature_goal_k),
                 field("color", &DieRegion::color),
                 field("renderMode", &DieRegion::render_mode, RegionRenderMode::filled),
                 field("visible", &DieRegion::visible, true),
                 field("locked", &DieRegion::locked, false),
                 field("sourceCells", &DieRegion::source_cells)};
};

// Both keys are required, so a points entry lacking either one is rejected.
struct LeakagePoint {
  double temperature_k = 0;
  double multiplier = 0;
  friend bool operator==(const LeakagePoint&, const LeakagePoint&) = default;
};
template <>
struct Fields<LeakagePoint> {
  static constexpr std::string_view name = "LeakagePoint";
  static constexpr auto list = std::tuple{field("temperatureK", &LeakagePoint::temperature_k),
                                          field("multiplier", &LeakagePoint::multiplier)};
};

// No member holds the "type" tag; VariantTags<LeakageModel> supplies it from the alternative's
// index. All seven keys are required.
struct AnalyticalLeakageModel {
  std::string id;
  std::string name;
  double reference_temperature_k = 0;
  double reference_power_w = 0;
  double exponent_n = 0;
  double gamma_per_k = 0;
  double critical_temperature_k = 0;
  friend bool operator==(const AnalyticalLeakageModel&, const AnalyticalLeakageModel&) = default;
};
template <>
struct Fields<AnalyticalLeakageModel> {
  static constexpr std::string_view name = "AnalyticalLeakageModel";
  static constexpr auto list =
      std::tuple{field("id", &AnalyticalLeakageModel::id),
                 field("name", &AnalyticalLeakageModel::name),
                 field("referenceTemperatureK", &AnalyticalLeakageModel::reference_temperature_k),
                 field("referencePowerW", &AnalyticalLeakageModel::reference_power_w),
                 field("exponentN", &AnalyticalLeakageModel::exponent_n),
                 field("gammaPerK", &AnalyticalLeakageModel::gamma_per_k),
                 field("criticalTemperatureK", &AnalyticalLeakageModel::critical_temperature_k)};
};

struct TableLeakageModel {
  std::string id;
  std::string name;
  double reference_temperature_k = 0;
  double reference_power_w = 0;
  std::vector<LeakagePoint> points;
  // The initializer clamp only sets a default-constructed model. The field entry has no fallback,
  // so a table model read from a file must still carry "extrapolation".
  Extrapolation extrapolation = Extrapolation::clamp;
  double critical_temperature_k = 0;
  friend bool operator==(const TableLeakageModel&, const TableLeakageModel&) = default;
};
template <>
struct Fields<TableLeakageModel> {
  static constexpr std::string_view name = "TableLeakageModel";
  static constexpr auto list =
      std::tuple{field("id", &TableLeakageModel::id),
                 field("name", &TableLeakageModel::name),
                 field("referenceTemperatureK", &TableLeakageModel::reference_temperature_k),
                 field("referencePowerW", &TableLeakageModel::reference_power_w),
                 field("points", &TableLeakageModel::points),
                 field("extrapolation", &TableLeakageModel::extrapolation),
                 field("criticalTemperatureK", &TableLeakageModel::critical_temperature_k)};
};

// The one tagged union: its JSON form carries "type" ("analytical" or "table") before the record's keys.
using LeakageModel = std::variant<AnalyticalLeakageModel, TableLeakageModel>;
// texts follow the variant's alternative order: index 0, AnalyticalLeakageModel, is "analytical",
// and index 1 is "table". Reordering the alternatives without the texts would swap the two kinds
// on reading and writing.
template <>
struct VariantTags<LeakageModel> {
  static constexpr std::string_view name = "LeakageModel";
  static constexpr std::string_view key = "type";
  static constexpr std::array<std::string_view, 2> texts = {"analytical", "table"};
};

// The fields both kinds of model share.
const std::string& model_id(const LeakageModel& model);
const std::string& model_name(const LeakageModel& model);
double model_reference_temperature_k(const LeakageModel& model);
double model_reference_power_w(const LeakageModel& model);
double model_critical_temperature_k(const LeakageModel& model);

// The first model of the list with this id; none when no model has it.
const LeakageModel* find_leakage_model(const std::vector<LeakageModel>& models, std::string_view id);

// All three keys are required; the zoom of 1 is a construction default, not a fallback for a
// missing key.
struct Camera {
  double pan_x = 0;
  double pan_y = 0;
  double zoom = 1;
  friend bool operator==(const Camera&, const Camera&) = default;
};
template <>
struct Fields<Camera> {
  static constexpr std::string_view name = "Camera";
  static constexpr auto list =
      std::tuple{field("panX", &Camera::pan_x), field("panY", &Camera::pan_y), field("zoom", &Camera::zoom)};
};

// The two optional paths are treated differently on writing: sourcePath is left out of the written
// object when none, while fileName is written as null. Both are none when their key is absent.
struct ReferenceImage {
  std::optional<std::string> source_path;
  std::optional<std::string> file_name;
  double origin_x_m = 0;
  double origin_y_m = 0;
  double width_m = 0;
  double height_m = 0;
  // Matches the JSON fallback 0.45 declared below. The two are separate literals and must change
  // together.
  double opacity = 0.45;
  bool visible = true;
  bool locked = false;
  bool layer_on_top = false;
  friend bool operator==(const ReferenceImage&, const ReferenceImage&) = default;
};
template <>
struct Fields<ReferenceImage> {
  static constexpr std::string_view name = "ReferenceImage";
  // The array form may stop after its first six entries, sourcePath through heightM. Entries
  // beyond its end count as absent, so an array of seven entries sets opacity and leaves visible,
  // locked and layerOnTop at their fallbacks.
  static constexpr std::size_t min_array_length = 6;
  static constexpr auto list = std::tuple{field_omitted_when_none("sourcePath", &ReferenceImage::source_path),
                                          field("fileName", &ReferenceImage::file_name),
                                          field("originXM", &ReferenceImage::origin_x_m),
                                          field("originYM", &ReferenceImage::origin_y_m),
                                          field("widthM", &ReferenceImage::width_m),
                                          field("heightM", &ReferenceImage::height_m),
                                          field("opacity", &ReferenceImage::opacity, 0.45),
                                          field("visible", &ReferenceImage::visible, true),
                                          field("locked", &ReferenceImage::locked, false),
                                          field("layerOnTop", &ReferenceImage::layer_on_top, false)};
};

struct UiState {
  Camera camera;
  std::vector<std::string> selected_region_ids;
  std::vector<Cell> selected_cells;
  // Initialised to 0 here, whereas default_project sets 358.15 K and activeTool "select". A
  // default-constructed UiState is therefore not the default project's.
  double preview_temperature_k = 0;
  bool show_grid = true;
  bool show_axes = true;
  bool show_region_labels = true;
  std::string active_tool;
  std::optional<ReferenceImage> reference_image;
  friend bool operator==(const UiState&, const UiState&) = default;
};
template <>
struct Fields<UiState> {
  static constexpr std::string_view name = "UiState";
  // The first eight entries, camera through activeTool, must be present in the array form.
  // referenceImage, the ninth, may be left off and is then none.
  static constexpr std::size_t min_array_length = 8;
  static constexpr auto list = std::tuple{field("camera", &UiState::camera),
                                          field("selectedRegionIds", &UiState::selected_region_ids),
                                          field("selectedCells", &UiState::selected_cells),
                                          field("previewTemperatureK", &UiState::preview_temperature_k),
                                          field("showGrid", &UiState::show_grid),
                                          field("showAxes", &UiState::show_axes),
                                          field("showRegionLabels", &UiState::show_region_labels),
                                          field("activeTool", &UiState::active_tool),
                                          field("referenceImage", &UiState::reference_image)};
};

// Defaulted == compares every member deeply, in declaration order, through the nested records,
// vectors, optionals and the variant. Any NaN makes a project unequal even to itself.
struct VorelithProject {
  std::string schema_version;
  std::string project_name;
  Die die;
  GridDefinition grid;
  std::vector<LeakageModel> leakage_models;
  std::vector<DieRegion> regions;
  UiState ui_state;
  friend bool operator==(const VorelithProject&, const VorelithProject&) = default;
};
template <>
struct Fields<VorelithProject> {
  static constexpr std::string_view name = "VorelithProject";
  static constexpr auto list = std::tuple{field("schemaVersion", &VorelithProject::schema_version),
                                          field("projectName", &VorelithProject::project_name),
                                          field("die", &VorelithProject::die),
                                          field("grid", &VorelithProject::grid),
                                          field("leakageModels", &VorelithProject::leakage_models),
                                          field("regions", &VorelithProject::regions),
                                          field("uiState", &VorelithProject::ui_state)};
};

// Argument of the CSV export; only read.
struct ExportOptions {
  std::string vertex_flag = "1";
  PolygonsColumnMode polygons_column = PolygonsColumnMode::vertex_count;
  LineEnding line_ending = LineEnding::crlf;
  bool include_header = true;
  TempUnit temperature_unit = TempUnit::celsius;
  bool verify_roundtrip = true;
};
template <>
struct Fields<ExportOptions> {
  static constexpr std::string_view name = "ExportOptions";
  // Every field has a fallback and the minimum array length is 0. An empty object or an empty
  // array therefore reads as the defaults: flag "1", vertex counts, CRLF endings, a header,
  // Celsius, and verifyRoundtrip on.
  static constexpr std::size_t min_array_length = 0;
  static constexpr auto list =
      std::tuple{field("vertexFlag", &ExportOptions::vertex_flag, "1"),
                 field("polygonsColumn", &ExportOptions::polygons_column, PolygonsColumnMode::vertex_count),
                 field("lineEnding", &ExportOptions::line_ending, LineEnding::crlf),
                 field("includeHeader", &ExportOptions::include_header, true),
                 field("temperatureUnit", &ExportOptions::temperature_unit, TempUnit::celsius),
                 field("verifyRoundtrip", &ExportOptions::verify_roundtrip, true)};
};

// Argument of the region split; only read.
struct SplitLine {
  // Only kind is required; positionM, gridIndex, start and end become none when absent. Which of
  // them a given kind needs is not expressed in this record, so its field list accepts any
  // combination.
  SplitLineKind kind = SplitLineKind::horizontal;
  std::optional<double> position_m;
  std::optional<std::uint32_t> grid_index;
  std::optional<Point2D> start;
  std::optional<Point2D> end;
};
template <>
struct Fields<SplitLine> {
  static constexpr std::string_view name = "SplitLine";
  static constexpr auto list =
      std::tuple{field("kind", &SplitLine::kind), field("positionM", &SplitLine::position_m),
                 field("gridIndex", &SplitLine::grid_index), field("start", &SplitLine::start),
                 field("end", &SplitLine::end)};
};

// Result records: only written.

struct CoverageResult {
  // Result records are only written, so their presence rules matter just for output: every key is
  // emitted.
  std::uint32_t covered_cells = 0;
  std::uint32_t total_cells = 0;
  std::uint32_t multiply_covered_cells = 0;
  double coverage_fraction = 0;
  friend bool operator==(const CoverageResult&, const CoverageResult&) = default;
};
template <>
struct Fields<CoverageResult> {
  static constexpr std::string_view name = "CoverageResult";
  static constexpr auto list =
      std::tuple{field("coveredCells", &CoverageResult::covered_cells),
                 field("totalCells", &CoverageResult::total_cells),
                 field("multiplyCoveredCells", &CoverageResult::multiply_covered_cells),
                 field("coverageFraction", &CoverageResult::coverage_fraction)};
};

struct RegionMetrics {
  std::string region_id;
  double area_m2 = 0;
  double effective_dynamic_power_w = 0;
  double leakage_power_w = 0;
  double total_power_w = 0;
  double power_density_w_per_m2 = 0;
  friend bool operator==(const RegionMetrics&, const RegionMetrics&) = default;
};
template <>
struct Fields<RegionMetrics> {
  static constexpr std::string_view name = "RegionMetrics";
  static constexpr auto list =
      std::tuple{field("regionId", &RegionMetrics::region_id),
                 field("areaM2", &RegionMetrics::area_m2),
                 field("effectiveDynamicPowerW", &RegionMetrics::effective_dynamic_power_w),
                 field("leakagePowerW", &RegionMetrics::leakage_power_w),
                 field("totalPowerW", &RegionMetrics::total_power_w),
                 field("powerDensityWPerM2", &RegionMetrics::power_density_w_per_m2)};
};

struct LeakageEvalPoint {
  double t_c = 0;
  double p_w = 0;
  bool extrapolated = false;
  friend bool operator==(const LeakageEvalPoint&, const LeakageEvalPoint&) = default;
};
template <>
struct Fields<LeakageEvalPoint> {
  static constexpr std::string_view name = "LeakageEvalPoint";
  static constexpr auto list =
      std::tuple{field("tC", &LeakageEvalPoint::t_c), field("pW", &LeakageEvalPoint::p_w),
                 field("extrapolated", &LeakageEvalPoint::extrapolated)};
};

struct QuickFix {
  std::string action;
  std::string label;
  friend bool operator==(const QuickFix&, const QuickFix&) = default;
};
template <>
struct Fields<QuickFix> {
  static constexpr std::string_view name = "QuickFix";
  static constexpr auto list =
      std::tuple{field("action", &QuickFix::action), field("label", &QuickFix::label)};
};

// The four std::optional members are written as null when none rather than left out, because they
// use field, not field_omitted_when_none.
struct ValidationIssue {
  std::string code;
  Severity severity = Severity::error;
  std::string message;
  std::optional<std::string> region_id;
  std::optional<std::string> model_id;
  std::optional<Point2D> location;
  std::optional<QuickFix> quick_fix;
  friend bool operator==(const ValidationIssue&, const ValidationIssue&) = default;
};
template <>
struct Fields<ValidationIssue> {
  static constexpr std::string_view name = "ValidationIssue";
  static constexpr auto list = std::tuple{
      field("code", &ValidationIssue::code),         field("severity", &ValidationIssue::severity),
      field("message", &ValidationIssue::message),   field("regionId", &ValidationIssue::region_id),
      field("modelId", &ValidationIssue::model_id),  field("location", &ValidationIssue::location),
      field("quickFix", &ValidationIssue::quick_fix)};
};

struct ValidationReport {
  std::vector<ValidationIssue> issues;
  // The three counts are plain fields beside issues, and nothing in this record derives them.
  // Whoever builds a report must keep them in step with the severities in issues.
  std::uint64_t error_count = 0;
  std::uint64_t warning_count = 0;
  std::uint64_t info_count = 0;
  friend bool operator==(const ValidationReport&, const ValidationReport&) = default;
};
template <>
struct Fields<ValidationReport> {
  static constexpr std::string_view name = "ValidationReport";
  static constexpr auto list = std::tuple{field("issues", &ValidationReport::issues),
                                          field("errorCount", &ValidationReport::error_count),
                                          field("warningCount", &ValidationReport::warning_count),
                                          field("infoCount", &ValidationReport::info_count)};
};

// Like the other results, this record is written with both keys always present. should_recover is
// a plain flag here and is not derived from the path.
struct AutosaveStatus {
  std::string autosave_path;
  bool should_recover = false;
  friend bool operator==(const AutosaveStatus&, const AutosaveStatus&) = default;
};
template <>
struct Fields<AutosaveStatus> {
  static constexpr std::string_view name = "AutosaveStatus";
  static constexpr auto list = std::tuple{field("autosavePath", &AutosaveStatus::autosave_path),
                                          field("shouldRecover", &AutosaveStatus::should_recover)};
};

// The default project, built afresh on every call.
VorelithProject default_project();

}  // namespace vorelith
