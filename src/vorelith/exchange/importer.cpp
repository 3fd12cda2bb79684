#include "vorelith/exchange/importer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <limits>
#include <map>
#include <unordered_map>

#include "vorelith/exchange/region_table.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/io/parallel_for.hpp"
#include "vorelith/io/uuid.hpp"
#include "vorelith/model/name_bound.hpp"
#include "vorelith/text/csv_reader.hpp"
#include "vorelith/text/number_text.hpp"

namespace vorelith {

namespace {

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

// Step 1 of both imports: the whole file without its final line ends. Whether it is UTF-8 is checked by the
// parts it is read in (cut after line feeds, so that no character spans two), on all cores.
std::expected<std::string, CsvImportError> read_table_text(const std::string& path) {
  auto text = read_whole_file(path);
  if (!text) return std::unexpected(CsvImportMessage{text.error().message});
  const std::size_t end = text->find_last_not_of("\r\n");
  text->resize(end == std::string::npos ? 0 : end + 1);
  return std::move(*text);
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
    // White space around a cell changes no point, so only a cell that gives none is trimmed.
    if (const auto point = vertex_point(record[i])) {
      vertices.push_back(*point);
      continue;
    }
    const std::string_view text = trim_white_space(record[i]);
    if (!text.empty()) return std::unexpected(vertex_fault(text));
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

// A model cell as it stands in the rows of a part, trimmed, with the leakage power of its first row there.
struct PartModelCell {
  std::string_view name;
  std::optional<double> first_power_w;
};
constexpr std::size_t kNoModelCell = std::numeric_limits<std::size_t>::max();

// What the records of one part of the table give, read apart from the other parts: the regions of its rows
// up to the first row that fails. Each region keeps its row and the index of its model cell among the
// part's distinct ones, so that binding looks at each name once and not at the rows' text again.
struct PartRegions {
  std::deque<std::string> joined_fields;
  std::vector<DieRegion> regions;
  std::vector<std::size_t> region_records;  // the record of each region within the part
  std::vector<std::size_t> region_models;   // kNoModelCell for an empty cell
  std::vector<PartModelCell> model_cells;   // in the order of their first rows
  std::size_t records = 0;
  // The largest coordinates of the regions' vertices, found while they are at hand for a new project's die.
  double max_x_m = -std::numeric_limits<double>::infinity();
  double max_y_m = -std::numeric_limits<double>::infinity();
  std::optional<std::pair<std::size_t, std::string>> failure;  // the record and its message
  std::optional<CsvError> csv_error;
  std::optional<FsError> not_utf8;  // then nothing else is read
};

// The index of the region's model cell among the part's, added when new; `index_of` finds the earlier ones.
std::size_t model_cell_index(PartRegions& part, std::unordered_map<std::string_view, std::size_t>& index_of,
                             std::string_view name, const DieRegion& region) {
  if (name.empty()) return kNoModelCell;
  // Rows of one model mostly follow one another.
  if (!part.region_models.empty() && part.region_models.back() != kNoModelCell &&
      part.model_cells[part.region_models.back()].name == name)
    return part.region_models.back();
  const auto [found, added] = index_of.try_emplace(name, part.model_cells.size());
  if (added) part.model_cells.push_back(PartModelCell{name, region.leakage_power_at_t0_override_w});
  return found->second;
}

// Reads the rows of a part to regions, the first record skipped when it is the table's header. Once a row
// fails the records are still read, since a CSV error further on is reported before it.
void read_part(std::string_view text, bool holds_header, std::size_t vertex_start, PartRegions& part) {
  part.not_utf8 = utf8_fault(text);
  if (part.not_utf8) return;
  CsvRecordReader reader(text, part.joined_fields);
  CsvRecord record;
  std::unordered_map<std::string_view, std::size_t> model_index_of;
  for (;;) {
    const auto more = reader.next(record);
    if (!more) {
      part.csv_error = more.error();
      return;
    }
    if (!*more) return;
    const std::size_t index = part.records++;
    if ((holds_header && index == 0) || part.failure || is_blank(record)) continue;
    auto region = region_from_row(record, vertex_start);
    if (!region) {
      part.failure.emplace(index, std::move(region.error()));
      continue;
    }
    region->id = new_uuid_v4();
    region->color = kRegionColor;
    const std::size_t model =
        model_cell_index(part, model_index_of, trim_white_space(cell(record, kLeakageModelCell)), *region);
    for (const Point2D& vertex : region->polygon.vertices) {
      part.max_x_m = std::max(part.max_x_m, vertex.x_m);
      part.max_y_m = std::max(part.max_y_m, vertex.y_m);
    }
    part.region_models.push_back(model);
    part.region_records.push_back(index);
    part.regions.push_back(std::move(*region));
  }
}

// The regions of a table's text, read by parts on all cores, not yet bound to models. A text that is not
// UTF-8 fails first, then a CSV error, then the first row that fails in table order.
std::expected<std::vector<PartRegions>, CsvImportError> read_regions(std::string_view text) {
  std::size_t vertex_start = kFirstVertexCell;
  {
    std::deque<std::string> joined;
    CsvRecordReader reader(text, joined);
    CsvRecord header;
    const auto has_header = reader.next(header);
    if (!has_header || !*has_header) {
      if (auto fault = utf8_fault(text)) return std::unexpected(CsvImportMessage{std::move(fault->message)});
      if (!has_header) return std::unexpected(CsvImportMessage{has_header.error().message});
      return std::unexpected(CsvNoRegions{});
    }
    vertex_start = vertex_start_cell(header);
  }
  // Each part is looked at for quotes as it is read, rather than the whole text first on one thread: a text
  // with quotes is read again as one part.
  const std::vector<std::string_view> parts = csv_line_parts(text);
  std::vector<PartRegions> read(parts.size());
  std::atomic<bool> quoted{false};
  parallel_for(parts.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end && !quoted; ++k) {
      if (parts.size() > 1 && parts[k].find('"') != std::string_view::npos) {
        quoted = true;
        return;
      }
      read_part(parts[k], k == 0, vertex_start, read[k]);
    }
  });
  if (quoted) {
    read.clear();
    read_part(text, true, vertex_start, read.emplace_back());
  }
  for (PartRegions& part : read) {
    if (part.not_utf8) return std::unexpected(CsvImportMessage{std::move(part.not_utf8->message)});
  }
  for (const PartRegions& part : read) {
    if (part.csv_error) return std::unexpected(CsvImportMessage{part.csv_error->message});
  }
  std::uint64_t first_row = 1;  // the row of the part's first record
  for (PartRegions& part : read) {
    if (part.failure) {
      return std::unexpected(CsvRowError{first_row + part.failure->first, std::move(part.failure->second)});
    }
    first_row += part.records;
  }
  return read;
}

// The regions in table order, each bound by name to the first of `models` that matches it.
std::expected<CsvImportResult, CsvImportError> bind_regions(const std::vector<LeakageModel>& models,
                                                            std::vector<PartRegions>& parts) {
  CsvImportResult result;
  std::size_t count = 0;
  for (const PartRegions& part : parts) count += part.regions.size();
  if (count == 0) return std::unexpected(CsvNoRegions{});
  result.regions.reserve(count);
  std::uint64_t first_row = 1;
  for (PartRegions& part : parts) {
    std::vector<const LeakageModel*> bound(part.model_cells.size());
    for (std::size_t c = 0; c < bound.size(); ++c) bound[c] = model_named(models, part.model_cells[c].name);
    for (std::size_t k = 0; k < part.regions.size(); ++k) {
      DieRegion& region = part.regions[k];
      if (const std::size_t c = part.region_models[k]; c != kNoModelCell) {
        if (bound[c]) {
          region.leakage_model_id = model_id(*bound[c]);
        } else {
          result.warnings.push_back(fmt::format("Row {} ({}): leakage model \"{}\" was not found",
                                                first_row + part.region_records[k], region.name,
                                                part.model_cells[c].name));
        }
      }
      result.regions.push_back(std::move(region));
    }
    first_row += part.records;
  }
  result.region_count = result.regions.size();
  return result;
}

// Model name -> the reference power of the first row that names it, in the names' byte order.
using CsvModelNames = std::map<std::string, std::optional<double>, std::less<>>;

// The model names of the regions read with their reference powers: the first row of a name decides its
// power, even when that row gives none.
CsvModelNames collect_model_names(const std::vector<PartRegions>& parts) {
  CsvModelNames names;
  for (const PartRegions& part : parts) {
    for (const PartModelCell& cell : part.model_cells) {
      if (!names.contains(cell.name)) names.emplace(std::string(cell.name), cell.first_power_w);
    }
  }
  return names;
}

// The leakage models of a new project: one per name, or the one default model when there is none.
std::vector<LeakageModel> models_for_import(const CsvModelNames& names) {
  if (names.empty()) return {default_analytical_model(kFallbackModelName, std::nullopt)};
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
Die die_for(const std::string& name, const std::vector<PartRegions>& parts) {
  double max_x = -std::numeric_limits<double>::infinity();
  double max_y = max_x;
  for (const PartRegions& part : parts) {
    max_x = std::max(max_x, part.max_x_m);
    max_y = std::max(max_y, part.max_y_m);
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
};

}  // namespace

std::string csv_import_error_text(const CsvImportError& error) { return std::visit(ErrorText{}, error); }

std::expected<CsvImportResult, CsvImportError> import_regions_csv(const std::vector<LeakageModel>& models,
                                                                  const std::string& path) {
  const auto text = read_table_text(path);
  if (!text) return std::unexpected(text.error());
  auto parts = read_regions(*text);
  if (!parts) return std::unexpected(std::move(parts.error()));
  auto imported = bind_regions(models, *parts);
  if (!imported) return imported;
  if (auto overlong = overlong_region_name(imported->regions)) {
    return std::unexpected(CsvImportMessage{std::move(*overlong)});
  }
  return imported;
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
  const auto text = read_table_text(path);
  if (!text) return std::unexpected(text.error());
  auto parts = read_regions(*text);
  if (!parts) return std::unexpected(std::move(parts.error()));
  std::vector<LeakageModel> models = models_for_import(collect_model_names(*parts));
  auto imported = bind_regions(models, *parts);
  if (!imported) return std::unexpected(std::move(imported.error()));

  VorelithProject project;
  project.schema_version = kSchemaVersion;
  project.project_name = project_name_of(path);
  project.die = die_for(project.project_name, *parts);
  project.grid = compute_grid(project.die.length_x_m, project.die.width_y_m, kImportGridCount);
  project.leakage_models = std::move(models);
  project.regions = std::move(imported->regions);
  project.ui_state = default_project().ui_state;
  if (auto overlong = overlong_name(project)) return std::unexpected(CsvImportMessage{std::move(*overlong)});
  return CsvProjectImportResult{std::move(project), imported->region_count, std::move(imported->warnings)};
}

}  // namespace vorelith
