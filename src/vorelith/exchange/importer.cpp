#include "vorelith/exchange/importer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "vorelith/exchange/number_text.hpp"
#include "vorelith/exchange/region_table.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/io/parallel_for.hpp"
#include "vorelith/io/uuid.hpp"

namespace vorelith {

namespace {

constexpr std::uint64_t kFirstDataRow = 2;
constexpr std::size_t kMinVertices = 3;
constexpr std::string_view kRegionColor = "#4285F4";

constexpr std::string_view kFallbackModelName = "GV100_Leakage";
constexpr std::string_view kFallbackProjectName = "Imported";
constexpr std::string_view kSchemaVersion = "1.0";
constexpr double kModelReferenceTemperatureK = 298.15;  // 25 degrees Celsius
constexpr double kModelCriticalTemperatureK = 473.15;   // 200 degrees Celsius
constexpr double kDieThicknessM = 0.000775;
// The die ends this far beyond the farthest vertex on each axis.
constexpr double kDieMarginM = 0.00025;
// No side is shorter, even when every vertex lies below zero on that axis.
constexpr double kMinDieSideM = 0.00025;
constexpr std::uint32_t kImportGridCount = 100;
// Rows handed to one thread at a time.
constexpr std::size_t kRowsPerTask = 64;

struct ModelParameters {
  double exponent_n;
  double gamma_per_k;
  double reference_power_w;
};
// Models whose upper-case name holds one of these are I/O-like; every other model is logic-like.
constexpr std::string_view kIoNameParts[] = {"IO", "PHY", "HBM", "PCIE", "NVLINK"};
constexpr ModelParameters kIoModel = {1.6, 0.012, 1.1};
constexpr ModelParameters kLogicModel = {1.85, 0.018, 3.2};

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

// A cell that the record does not have counts as empty.
std::string_view cell(const CsvRecord& record, std::size_t index) {
  return index < record.size() ? std::string_view(record[index]) : std::string_view();
}

bool is_blank(const CsvRecord& record) {
  return std::ranges::all_of(record, [](std::string_view c) { return trim_white_space(c).empty(); });
}

// " W" and then any "W" removed from the end of the trimmed cell; only a capital W is a unit.
std::optional<double> parse_power_text(std::string_view text) {
  text = trim_white_space(text);
  while (text.ends_with(" W")) text.remove_suffix(2);
  while (text.ends_with('W')) text.remove_suffix(1);
  return parse_decimal_number(trim_white_space(text));
}

// Step 1 of both imports: the whole file, without its final line ends, as CSV records.
std::expected<CsvTable, CsvImportError> read_region_table(const std::string& path) {
  auto text = read_utf8_file(path);
  if (!text) return std::unexpected(CsvFileError{text.error().message});
  const std::size_t end = text->find_last_not_of("\r\n");
  text->resize(end == std::string::npos ? 0 : end + 1);
  auto table = read_owned_csv(std::move(*text));
  if (!table) return std::unexpected(CsvImportMessage{table.error().message});
  return std::move(*table);
}

// The first header cell that reads "vert1" in any letter case, else cell 13.
std::size_t vertex_start_cell(const CsvRecord& header) {
  const std::string first_vertex = vertex_header(1);
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (equals_ignoring_ascii_case(trim_white_space(header[i]), first_vertex)) return i;
  }
  return kFirstVertexCell;
}

std::string cannot_parse(std::string_view what, std::string_view cell_text) {
  return fmt::format("Cannot parse {}: {}", what, cell_text);
}

// A number cell: empty gives `when_empty`, a text that is not a number fails with the cell's name.
std::expected<std::optional<double>, std::string> number_cell(const CsvRecord& record, std::size_t index,
                                                              std::string_view what) {
  const std::string_view text = trim_white_space(cell(record, index));
  if (text.empty()) return std::nullopt;
  const auto value = parse_decimal_number(text);
  if (!value) return std::unexpected(cannot_parse(what, cell(record, index)));
  return value;
}

std::expected<std::optional<double>, std::string> goal_cell_k(const CsvRecord& record, std::size_t index,
                                                              std::string_view what) {
  auto celsius = number_cell(record, index, what);
  if (!celsius || !*celsius) return celsius;
  return **celsius + kCelsiusOffsetK;
}

// Why a vertex cell that vertex_point refuses cannot be read.
std::string vertex_fault(std::string_view text) {
  const auto pieces = vertex_pieces(text);
  if (!pieces) return fmt::format("Invalid vertex field: {}", text);
  if (!parse_decimal_number(pieces->x)) return fmt::format("Invalid vertex X in {}", text);
  return fmt::format("Invalid vertex Y in {}", text);
}

std::expected<std::vector<Point2D>, std::string> vertex_cells(const CsvRecord& record, std::size_t start) {
  std::vector<Point2D> vertices;
  vertices.reserve(record.size() > start ? record.size() - start : 0);  // at most one per cell
  for (std::size_t i = start; i < record.size(); ++i) {
    const std::string_view text = trim_white_space(record[i]);
    if (text.empty()) continue;
    const auto point = vertex_point(text);
    if (!point) return std::unexpected(vertex_fault(text));
    vertices.push_back(*point);
  }
  if (vertices.size() < kMinVertices) {
    return std::unexpected(
        fmt::format("Expected at least {} vertices, got {}", kMinVertices, vertices.size()));
  }
  ensure_ccw(vertices);
  return vertices;
}

// One data row, read cell by cell in table order; the first cell that fails gives the row's message. The
// region gets its id and colour once every row is read.
std::expected<DieRegion, std::string> region_from_row(const CsvRecord& record, std::size_t vertex_start) {
  DieRegion region;
  region.name = trim_white_space(cell(record, kNameCell));
  if (region.name.empty()) return std::unexpected(std::string("Name is required"));

  const std::string_view dynamic_power = cell(record, kDynamicPowerCell);
  if (!trim_white_space(dynamic_power).empty()) {
    const auto watts = parse_power_text(dynamic_power);
    if (!watts) return std::unexpected(cannot_parse("Dynamic Power", dynamic_power));
    region.dynamic_power_w = *watts;
  }
  const auto derating = number_cell(record, kDeratingFactorCell, "Derating Factor");
  if (!derating) return std::unexpected(derating.error());
  region.derating_factor = derating->value_or(0);

  region.leakage_power_at_t0_override_w = parse_power_text(cell(record, kLeakagePowerCell));

  if (record.size() > kPriorityCell) {
    const std::string_view priority = trim_white_space(record[kPriorityCell]);
    if (!priority.empty()) {
      const auto value = parse_int32(priority);
      if (!value) return std::unexpected(cannot_parse("Priority", record[kPriorityCell]));
      region.priority = *value;
    }
  }

  const std::string_view goal = trim_white_space(cell(record, kGoalCell));
  if (!goal.empty()) {
    const auto mode = goal_mode_from_text(goal);
    if (!mode) return std::unexpected(fmt::format("Unknown goal mode: {}", goal));
    region.goal_mode = *mode;
  }
  if (region.goal_mode != GoalMode::off) {
    auto average = goal_cell_k(record, kAverageTemperatureCell, "Average Temperature");
    if (!average) return std::unexpected(average.error());
    region.average_temperature_goal_k = *average;
    auto maximum = goal_cell_k(record, kMaximumTemperatureCell, "Maximum Temperature");
    if (!maximum) return std::unexpected(maximum.error());
    region.maximum_temperature_goal_k = *maximum;
  }

  auto vertices = vertex_cells(record, vertex_start);
  if (!vertices) return std::unexpected(vertices.error());
  region.polygon.vertices = std::move(*vertices);
  return region;
}

const LeakageModel* model_named(const std::vector<LeakageModel>& models, std::string_view name) {
  const auto found = std::ranges::find_if(
      models, [&](const LeakageModel& model) { return equals_ignoring_ascii_case(model_name(model), name); });
  return found == models.end() ? nullptr : &*found;
}

std::expected<CsvImportResult, CsvImportError> regions_from_table(const std::vector<LeakageModel>& models,
                                                                  std::span<const CsvRecord> records) {
  CsvImportResult result;
  if (records.empty()) return std::unexpected(CsvNoRegions{});
  const std::size_t vertex_start = vertex_start_cell(records.front());
  // The rows are read on all cores; the first row that fails, in table order, gives the error.
  std::vector<std::optional<std::expected<DieRegion, std::string>>> read(records.size());
  parallel_for(records.size() - 1, kRowsPerTask, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin + 1; i <= end; ++i) {
      if (!is_blank(records[i])) read[i] = region_from_row(records[i], vertex_start);
    }
  });
  result.regions.reserve(records.size() - 1);
  for (std::size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& record = records[i];
    const std::uint64_t row = kFirstDataRow + (i - 1);
    if (!read[i]) continue;
    auto& region = *read[i];
    if (!region) return std::unexpected(CsvRowError{row, std::move(region.error())});
    region->id = new_uuid_v4();
    region->color = kRegionColor;
    const std::string_view model_cell = trim_white_space(cell(record, kLeakageModelCell));
    if (!model_cell.empty()) {
      if (const LeakageModel* model = model_named(models, model_cell)) {
        region->leakage_model_id = model_id(*model);
      } else {
        result.warnings.push_back(
            fmt::format("Row {} ({}): leakage model \"{}\" was not found", row, region->name, model_cell));
      }
    }
    result.regions.push_back(std::move(*region));
  }
  if (result.regions.empty()) return std::unexpected(CsvNoRegions{});
  result.region_count = result.regions.size();
  return result;
}

std::vector<LeakageModel> default_models_from_names(const CsvModelNames& names) {
  std::vector<LeakageModel> models;
  models.reserve(names.size());
  for (const auto& [name, reference_power_w] : names)
    models.emplace_back(default_analytical_model(name, reference_power_w));
  return models;
}

std::string project_name_of(const std::string& path) {
  std::string stem = std::filesystem::path(path).stem().string();
  return stem.empty() ? std::string(kFallbackProjectName) : stem;
}

// On each axis the die reaches the margin beyond the largest coordinate; its origin stays at (0, 0).
Die die_for(const std::string& name, const std::vector<DieRegion>& regions) {
  double max_x = -std::numeric_limits<double>::infinity();
  double max_y = max_x;
  for (const DieRegion& region : regions) {
    for (const Point2D& vertex : region.polygon.vertices) {
      max_x = std::max(max_x, vertex.x_m);
      max_y = std::max(max_y, vertex.y_m);
    }
  }
  return Die{name,
             std::max(max_x + kDieMarginM, kMinDieSideM),
             std::max(max_y + kDieMarginM, kMinDieSideM),
             kDieThicknessM,
             0,
             0};
}

struct ErrorText {
  std::string operator()(const CsvRowError& error) const {
    return fmt::format("CSV row {}: {}", error.row, error.message);
  }
  std::string operator()(const CsvNoRegions&) const { return "No regions found in CSV"; }
  std::string operator()(const CsvImportMessage& error) const { return error.text; }
  std::string operator()(const CsvFileError& error) const { return error.text; }
};

}  // namespace

std::string csv_import_error_text(const CsvImportError& error) { return std::visit(ErrorText{}, error); }

std::expected<CsvImportResult, CsvImportError> import_regions_csv(const std::vector<LeakageModel>& models,
                                                                  const std::string& path) {
  const auto table = read_region_table(path);
  if (!table) return std::unexpected(table.error());
  return regions_from_table(models, table->records);
}

CsvModelNames collect_csv_model_names(std::span<const CsvRecord> records) {
  CsvModelNames names;
  for (std::size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& record = records[i];
    // A blank record has no name either.
    const std::string_view name = trim_white_space(cell(record, kLeakageModelCell));
    if (name.empty() || names.contains(name)) continue;
    // The first row of a name decides its power, even when that row gives none.
    names.emplace(std::string(name), parse_power_text(cell(record, kLeakagePowerCell)));
  }
  return names;
}

std::vector<LeakageModel> models_for_import(const CsvModelNames& names) {
  if (names.empty()) return {default_analytical_model(kFallbackModelName, std::nullopt)};
  return default_models_from_names(names);
}

AnalyticalLeakageModel default_analytical_model(std::string_view name,
                                                std::optional<double> reference_power_w) {
  std::string upper(name);
  std::ranges::transform(upper, upper.begin(), ascii_upper);
  const bool io_like = std::ranges::any_of(
      kIoNameParts, [&](std::string_view part) { return upper.find(part) != std::string::npos; });
  const ModelParameters& parameters = io_like ? kIoModel : kLogicModel;
  return AnalyticalLeakageModel{new_uuid_v4(),
                                std::string(name),
                                kModelReferenceTemperatureK,
                                reference_power_w.value_or(parameters.reference_power_w),
                                parameters.exponent_n,
                                parameters.gamma_per_k,
                                kModelCriticalTemperatureK};
}

std::expected<CsvProjectImportResult, CsvImportError> import_csv_project(const std::string& path) {
  // One reading serves both passes over the table: the model names, then the regions.
  const auto table = read_region_table(path);
  if (!table) return std::unexpected(table.error());
  std::vector<LeakageModel> models = models_for_import(collect_csv_model_names(table->records));
  auto imported = regions_from_table(models, table->records);
  if (!imported) return std::unexpected(std::move(imported.error()));

  VorelithProject project;
  project.schema_version = kSchemaVersion;
  project.project_name = project_name_of(path);
  project.die = die_for(project.project_name, imported->regions);
  project.grid = compute_grid(project.die.length_x_m, project.die.width_y_m, kImportGridCount);
  project.leakage_models = std::move(models);
  project.regions = std::move(imported->regions);
  project.ui_state = default_project().ui_state;
  return CsvProjectImportResult{std::move(project), imported->region_count, std::move(imported->warnings)};
}

}  // namespace vorelith
