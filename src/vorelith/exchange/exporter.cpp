#include "vorelith/exchange/exporter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "vorelith/exchange/region_table.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/io/parallel_for.hpp"
#include "vorelith/power/validation.hpp"
#include "vorelith/text/csv_reader.hpp"
#include "vorelith/text/number_text.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kDegenerateText = "Degenerate polygon: not enough vertices";
// A cell holding one of these is quoted. The vertex flag may hold none of them: it is never quoted, so such a
// flag would split or end every vertex cell while the read-back, which compares only the coordinates, passed.
constexpr std::string_view kCharactersNeedingQuotes = ",\"\n\r";
constexpr std::string_view kBadVertexFlagText = "Vertex flag cannot contain commas, quotes or line breaks";
constexpr int kValueDecimals = 6;
constexpr int kCoordinateDecimals = 9;
constexpr std::string_view kPowerUnitSuffix = " W";
// What a row's cells before its vertices take (its name aside), and a vertex cell (its flag aside), about.
constexpr std::size_t kRowBytesBeforeVertices = 160;
constexpr std::size_t kVertexCellBytes = 32;
// Rows handed to one thread at a time.
constexpr std::size_t kRowsPerTask = 64;

using Outline = std::vector<Point2D>;

// A table number: `decimals` decimals, trimmed, and no minus sign on a value that rounds to 0.
void append_table_number(std::string& out, double value, int decimals) {
  const std::size_t start = out.size();
  append_trimmed_decimal(out, value, decimals);
  if (std::string_view(out).substr(start) == "-0") out.erase(start, 1);
}

// Counter-clockwise, cleaned, starting at the lowest vertex: the vertices that the row writes.
// Prepared on all cores.
std::expected<std::vector<Outline>, ExportError> prepared_outlines(const std::vector<DieRegion>& regions) {
  std::vector<Outline> outlines(regions.size());
  std::atomic<bool> degenerate{false};
  parallel_for(regions.size(), kRowsPerTask, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      Outline vertices = regions[k].polygon.vertices;
      ensure_ccw(vertices);
      auto cleaned = clean_polygon(vertices);
      if (!cleaned) {
        degenerate = true;
        return;
      }
      outlines[k] = rotate_to_lowest_vertex(*cleaned);
    }
  });
  if (degenerate) return std::unexpected(ExportMessage{std::string(kDegenerateText)});
  return outlines;
}

class TableWriter {
 public:
  TableWriter(const VorelithProject& project, const ExportOptions& options, std::size_t vertex_columns)
      : options_(options),
        line_end_(options.line_ending == LineEnding::crlf ? "\r\n" : "\n"),
        vertex_columns_(vertex_columns) {
    for (const LeakageModel& model : project.leakage_models) models_.emplace(model_id(model), &model);
  }

  // The rows are written on all cores, a run of rows to each text, then joined in order.
  std::string text(const std::vector<DieRegion>& regions, const std::vector<Outline>& outlines) const {
    std::string out;
    if (options_.include_header) append_header(out);
    std::vector<std::string> runs((regions.size() + kRowsPerTask - 1) / kRowsPerTask);
    parallel_for(regions.size(), kRowsPerTask, [&](std::size_t begin, std::size_t end) {
      std::string& run = runs[begin / kRowsPerTask];
      std::size_t estimate = 0;
      for (std::size_t i = begin; i < end; ++i) estimate += row_bytes_estimate(regions[i]);
      run.reserve(estimate);
      for (std::size_t i = begin; i < end; ++i) append_row(run, regions[i], outlines[i]);
    });
    std::size_t size = out.size();
    for (const std::string& run : runs) size += run.size();
    out.reserve(size);
    for (const std::string& run : runs) out += run;
    return out;
  }

 private:
  // About what a row takes, so that a run of rows is seldom copied as it grows: its cells before the
  // vertices, and every vertex cell.
  std::size_t row_bytes_estimate(const DieRegion& region) const {
    return kRowBytesBeforeVertices + region.name.size() +
           vertex_columns_ * (kVertexCellBytes + options_.vertex_flag.size());
  }

  void append_header(std::string& out) const {
    out += kFixedHeaderText;
    for (std::size_t k = 1; k <= vertex_columns_; ++k) {
      out += ',';
      out += vertex_header(k);
    }
    out += line_end_;
  }

  // A quoted cell keeps its line breaks; with CR LF line ends each LF inside it becomes CR LF as well.
  void append_text_cell(std::string& out, std::string_view text) const {
    const std::string quoted = csv_quote_field(text);
    if (options_.line_ending == LineEnding::lf) {
      out += quoted;
      return;
    }
    for (const char c : quoted) {
      if (c == '\n') out += '\r';
      out += c;
    }
  }

  void append_temperature_cell(std::string& out, const DieRegion& region,
                               const std::optional<double>& goal_k) const {
    out += ',';
    if (region.goal_mode == GoalMode::off || !goal_k) return;
    append_table_number(out,
                        options_.temperature_unit == TempUnit::kelvin ? *goal_k : *goal_k - kCelsiusOffsetK,
                        kValueDecimals);
  }

  void append_row(std::string& out, const DieRegion& region, const Outline& outline) const {
    const LeakageModel* model = nullptr;
    if (region.leakage_model_id) {
      const auto found = models_.find(*region.leakage_model_id);
      if (found != models_.end()) model = found->second;
    }
    const double leakage_power_w = region.leakage_power_at_t0_override_w.value_or(
        model != nullptr ? model_reference_power_w(*model) : 0.0);

    append_text_cell(out, region.name);
    out += ',';
    out += options_.polygons_column == PolygonsColumnMode::ring_count ? std::string("1")
                                                                      : std::to_string(outline.size());
    out += ',';
    append_table_number(out, region.dynamic_power_w, kValueDecimals);
    out += kPowerUnitSuffix;
    out += ',';
    append_table_number(out, region.derating_factor, kValueDecimals);
    out += ',';
    if (model != nullptr) append_text_cell(out, model_name(*model));
    out += ',';
    append_table_number(out, leakage_power_w, kValueDecimals);
    out += kPowerUnitSuffix;
    fmt::format_to(std::back_inserter(out), ",{},{}", region.priority, goal_mode_text(region.goal_mode));
    append_temperature_cell(out, region, region.average_temperature_goal_k);
    append_temperature_cell(out, region, region.maximum_temperature_goal_k);
    out += ",,";
    for (const Point2D& vertex : outline) {
      out += ',';
      append_table_number(out, vertex.x_m, kCoordinateDecimals);
      out += ' ';
      append_table_number(out, vertex.y_m, kCoordinateDecimals);
      out += ' ';
      out += options_.vertex_flag;
    }
    out.append(vertex_columns_ - outline.size(), ',');
    out += line_end_;
  }

  const ExportOptions& options_;
  std::string_view line_end_;
  std::size_t vertex_columns_;
  std::unordered_map<std::string_view, const LeakageModel*> models_;  // the first model of each id
};

std::string_view cell_or(const CsvRecord& record, std::size_t index, std::string_view fallback) {
  return index < record.size() ? std::string_view(record[index]) : fallback;
}

// The vertices of a written row as the read-back sees them: unreadable pieces count as 0.
Outline vertices_read(const CsvRecord& record) {
  Outline vertices;
  vertices.reserve(record.size() > kFirstVertexCell ? record.size() - kFirstVertexCell : 0);
  for (std::size_t i = kFirstVertexCell; i < record.size(); ++i) {
    if (const auto point = vertex_point(record[i])) {
      vertices.push_back(*point);
      continue;
    }
    const auto pieces = vertex_pieces(record[i]);
    if (!pieces) continue;
    vertices.push_back(
        {parse_decimal_number(pieces->x).value_or(0), parse_decimal_number(pieces->y).value_or(0)});
  }
  return vertices;
}

std::string vertex_text(const Point2D& vertex) {
  return shortest_plain_text(vertex.x_m) + " " + shortest_plain_text(vertex.y_m);
}

// The first difference of one written row from its region, if any.
std::optional<RoundTripMismatch> row_mismatch(const CsvRecord& record, const DieRegion& region,
                                              const Outline& expected) {
  const std::string_view name = cell_or(record, kNameCell, "");
  if (name != region.name) return RoundTripMismatch{region.name, "Name", region.name, std::string(name)};
  const std::int32_t priority = parse_int32(cell_or(record, kPriorityCell, "0")).value_or(0);
  if (priority != region.priority) {
    return RoundTripMismatch{region.name, "Priority", std::to_string(region.priority),
                             std::to_string(priority)};
  }
  const Outline got = vertices_read(record);
  if (got.size() != expected.size()) {
    return RoundTripMismatch{region.name, "vertex_count", std::to_string(expected.size()),
                             std::to_string(got.size())};
  }
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (std::abs(got[k].x_m - expected[k].x_m) > kRoundTripToleranceM ||
        std::abs(got[k].y_m - expected[k].y_m) > kRoundTripToleranceM) {
      return RoundTripMismatch{region.name, vertex_header(k + 1), vertex_text(expected[k]),
                               vertex_text(got[k])};
    }
  }
  return std::nullopt;
}

std::optional<RoundTripMismatch> first_mismatch(std::span<const CsvRecord> records,
                                                const std::vector<DieRegion>& regions,
                                                const std::vector<Outline>& outlines) {
  if (records.size() != regions.size()) {
    return RoundTripMismatch{"all", "row_count", std::to_string(regions.size()),
                             std::to_string(records.size())};
  }
  // The rows are compared on all cores; the first row that differs, in table order, is the answer.
  std::vector<std::optional<RoundTripMismatch>> mismatches((regions.size() + kRowsPerTask - 1) /
                                                           kRowsPerTask);
  parallel_for(regions.size(), kRowsPerTask, [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (auto mismatch = row_mismatch(records[i], regions[i], outlines[i])) {
        mismatches[begin / kRowsPerTask] = std::move(mismatch);
        return;
      }
    }
  });
  for (auto& mismatch : mismatches) {
    if (mismatch) return std::move(mismatch);
  }
  return std::nullopt;
}

// The records of a written table, its final line ends left out.
std::expected<CsvTable, ExportError> written_table(std::string_view text) {
  const std::size_t end = text.find_last_not_of("\r\n");
  auto table = read_csv(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
  if (!table) return std::unexpected(ExportMessage{table.error().message});
  return std::move(*table);
}

// The rows of a written table against the regions and the outlines prepared for them.
std::expected<void, ExportError> verify_rows(const CsvTable& table, const std::vector<DieRegion>& regions,
                                             const std::vector<Outline>& outlines, bool has_header) {
  std::span<const CsvRecord> rows(table.records);
  if (has_header && !rows.empty()) rows = rows.subspan(1);
  if (auto mismatch = first_mismatch(rows, regions, outlines)) return std::unexpected(std::move(*mismatch));
  return {};
}

std::expected<void, ExportError> write_table(const std::string& path, const std::string& text,
                                             const VorelithProject& project,
                                             const std::vector<Outline>& outlines,
                                             const ExportOptions& options) {
  if (!options.verify_roundtrip) {
    if (auto written = write_file_atomically(path, text); !written) {
      return std::unexpected(ExportMessage{written.error().message});
    }
    return {};
  }
  // Only a staged file that reads back as the project replaces the target.
  auto staged = StagedFile::write(path, text);
  if (!staged) return std::unexpected(ExportMessage{staged.error().message});
  // A staged file that holds exactly the text is checked from the text, which is at hand; any other file is
  // read whole and checked from what it holds.
  std::string read_back;
  std::string_view written = text;
  if (!file_holds(staged->path(), text)) {
    auto whole = read_utf8_file(staged->path());
    if (!whole) return std::unexpected(ExportMessage{whole.error().message});
    read_back = std::move(*whole);
    written = read_back;
  } else if (auto fault = utf8_fault(text)) {
    return std::unexpected(ExportMessage{fault->message});
  }
  // The outlines are those the rows were written from.
  const auto table = written_table(written);
  if (!table) return std::unexpected(table.error());
  if (auto verified = verify_rows(*table, project.regions, outlines, options.include_header); !verified) {
    return verified;
  }
  if (auto committed = staged->commit(); !committed) {
    return std::unexpected(ExportMessage{committed.error().message});
  }
  return {};
}

}  // namespace

std::string csv_quote_field(std::string_view text) {
  if (text.find_first_of(kCharactersNeedingQuotes) == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::expected<void, ExportError> verify_region_table(std::string_view text,
                                                     const std::vector<DieRegion>& regions, bool has_header) {
  const auto table = written_table(text);
  if (!table) return std::unexpected(table.error());
  // The expected vertices are the outlines prepared again, as the rows were written.
  const auto outlines = prepared_outlines(regions);
  if (!outlines) return std::unexpected(outlines.error());
  return verify_rows(*table, regions, *outlines, has_header);
}

std::string format_fixed6(double value) {
  std::string text;
  append_table_number(text, value, kValueDecimals);
  return text;
}

std::string format_fixed9(double value) {
  std::string text;
  append_table_number(text, value, kCoordinateDecimals);
  return text;
}

std::expected<CsvExportResult, ExportError> export_csv(const VorelithProject& project,
                                                       const std::string& path,
                                                       const ExportOptions& options) {
  if (options.vertex_flag.find_first_of(kCharactersNeedingQuotes) != std::string::npos) {
    return std::unexpected(ExportMessage{std::string(kBadVertexFlagText)});
  }
  if (validate_project(project).error_count > 0) return std::unexpected(ExportValidationFailed{});
  auto outlines = prepared_outlines(project.regions);
  if (!outlines) return std::unexpected(std::move(outlines.error()));

  std::size_t vertex_columns = 0;
  for (const DieRegion& region : project.regions) {
    vertex_columns = std::max(vertex_columns, region.polygon.vertices.size());
  }
  const std::string text = TableWriter(project, options, vertex_columns).text(project.regions, *outlines);
  if (auto written = write_table(path, text, project, *outlines, options); !written) {
    return std::unexpected(std::move(written.error()));
  }
  return CsvExportResult{project.regions.size(), vertex_columns, text.size(), path};
}

}  // namespace vorelith
