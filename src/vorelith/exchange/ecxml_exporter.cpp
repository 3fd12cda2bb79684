/*
 * Writes a project as an ECXML document. A project with validation errors is refused. Otherwise
 * the fixed head is filled with the project and die names and the die block's corner and size,
 * then one source block is added for each region, covering the bounding box of its cleaned
 * polygon, and finally the tail. Any region that is not an axis-aligned rectangle adds a warning
 * but is still exported. The file is written atomically, and the counts and path are filled in
 * only after the write succeeds.
 */
#include "vorelith/exchange/ecxml_exporter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "vorelith/exchange/xml_escape.hpp"
#include "vorelith/geometry/box.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/power/validation.hpp"
#include "vorelith/text/number_text.hpp"

namespace vorelith {

namespace {

// Every number, including those placed into the head, is printed with this many decimals, matching
// the fixed material figures.
constexpr int kEcxmlDecimals = 15;
constexpr std::size_t kRectangleVertexCount = 4;
constexpr std::string_view kDegenerateText = "Degenerate polygon: not enough vertices";

// Everything before the die block's filled-in fields; the material's numbers are fixed texts of the format.
constexpr std::string_view kDocumentHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<neutralXML>

  <name>{}</name>

  <producer>FloTHERM</producer>

  <materials>
    <material>
      <name>Silicon (Pure)</name>
      <density>2300.000000000000000</density>
      <specific_heat>700.000000000000000</specific_heat>
      <surfaceEmissivity>1.000000000000000</surfaceEmissivity>
      <thermalConductivity>
        <linearTemperatureDependant>
          <conductivity>274.222991943359375</conductivity>
          <coeff>-0.420000016689301</coeff>
          <tref>0.000006103515602</tref>
        </linearTemperatureDependant>
      </thermalConductivity>
    </material>
  </materials>

  <geometry>
    <solid3dBlock>
      <name>{}</name>
      <active>true</active>
      <location>
        <x>{}</x>
        <y>{}</y>
        <z>{}</z>
      </location>
      <size>
        <x>{}</x>
        <y>{}</y>
        <z>{}</z>
      </size>
      <material>Silicon (Pure)</material>
      <powerDissipation>0.000000000000000</powerDissipation>
    </solid3dBlock>
)";

constexpr std::string_view kSourceBlock = R"(    <source2dBlock>
      <name>{}</name>
      <active>true</active>
      <location>
        <x>{}</x>
        <y>{}</y>
        <z>{}</z>
      </location>
      <size>
        <x>{}</x>
        <y>{}</y>
        <z>{}</z>
      </size>
      <plane>+xy</plane>
      <powerDissipation>{}</powerDissipation>
    </source2dBlock>
)";

constexpr std::string_view kDocumentTail = "  </geometry>\n</neutralXML>\n";

std::string number(double value) {
  // NaN or infinity is printed as zero, so every field holds a number.
  return fixed_decimal_text(std::isfinite(value) ? value : 0.0, kEcxmlDecimals);
}

// The distinct values in ascending order: each kept value differs by more than the tolerance from all kept.
std::vector<double> distinct_values(std::array<double, kRectangleVertexCount> values) {
  // Sorting first means each value is compared only with smaller kept ones; for example, xs of 0,
  // 1e-12, 2 and 2 with a wider tolerance keep just 0 and 2.
  std::ranges::sort(values);
  std::vector<double> kept;
  for (const double value : values) {
    // A value is dropped when it lies within tolerance of a kept value; for example, a, a+0.6t and
    // a+1.2t keep a and a+1.2t.
    if (std::ranges::none_of(kept, [&](double k) { return std::abs(value - k) <= kAxisAlignedToleranceM; })) {
      kept.push_back(value);
    }
  }
  return kept;
}

bool near_one_of(double value, const std::vector<double>& kept) {
  return std::ranges::any_of(kept, [&](double k) { return std::abs(value - k) <= kAxisAlignedToleranceM; });
}

bool is_axis_aligned_rectangle(const std::vector<Point2D>& vertices) {
  if (vertices.size() != kRectangleVertexCount) return false;
  std::array<double, kRectangleVertexCount> xs{};
  std::array<double, kRectangleVertexCount> ys{};
  for (std::size_t i = 0; i < kRectangleVertexCount; ++i) {
    xs[i] = vertices[i].x_m;
    ys[i] = vertices[i].y_m;
  }
  const auto kept_x = distinct_values(xs);
  const auto kept_y = distinct_values(ys);
  // A rotated square, for example, has more than two distinct xs, so it fails here.
  if (kept_x.size() != 2 || kept_y.size() != 2) return false;
  // Each vertex must also lie near one kept x and one kept y.
  return std::ranges::all_of(
      vertices, [&](const Point2D& v) { return near_one_of(v.x_m, kept_x) && near_one_of(v.y_m, kept_y); });
}

}  // namespace

std::expected<EcxmlExportResult, ExportError> export_ecxml(const VorelithProject& project,
                                                           const std::string& path) {
  // Only validation errors stop the export; nothing is written when it is refused.
  if (validate_project(project).error_count > 0) return std::unexpected(ExportValidationFailed{});
  const Die& die = project.die;
  // The die block's location is its low corner, so the die's origin ends up at the block's centre,
  // and z starts at zero.
  const double half_length = die.length_x_m / 2;
  const double half_width = die.width_y_m / 2;

  std::string document =
      fmt::format(kDocumentHead, xml_escape(project.project_name), xml_escape(die.name),
                  number(die.origin_x_m - half_length), number(die.origin_y_m - half_width), number(0),
                  number(die.length_x_m), number(die.width_y_m), number(die.thickness_z_m));
  EcxmlExportResult result;
  for (const DieRegion& region : project.regions) {
    // The vertices are copied and turned counter-clockwise before cleaning, which leaves the
    // project unchanged.
    std::vector<Point2D> vertices = region.polygon.vertices;
    ensure_ccw(vertices);
    const auto cleaned = clean_polygon(vertices);
    // One region that fails to clean aborts the whole export before any file is written.
    if (!cleaned) return std::unexpected(ExportMessage{std::string(kDegenerateText)});
    if (!is_axis_aligned_rectangle(*cleaned)) {
      result.warnings.push_back(
          fmt::format("Region \"{}\" is not axis-aligned; exported using its bounding box", region.name));
    }
    const Box box = bounding_box(*cleaned);
    // Each source is placed by its box, shifted by the die's origin and half-sizes. Its z size is
    // the die's thickness, and its power is dynamic power times derating; for example, 2 W at 0.8
    // gives 1.6 W.
    fmt::format_to(std::back_inserter(document), kSourceBlock, xml_escape(region.name),
                   number((die.origin_x_m + box.min_x) - half_length),
                   number((box.min_y + die.origin_y_m) - half_width), number(0),
                   number(box.max_x - box.min_x), number(box.max_y - box.min_y), number(die.thickness_z_m),
                   number(region.dynamic_power_w * region.derating_factor));
  }
  document += kDocumentTail;

  // A failed write gives its message as an ExportMessage, and the result is not returned.
  if (auto written = write_file_atomically(path, document); !written) {
    return std::unexpected(ExportMessage{written.error().message});
  }
  result.region_count = project.regions.size();
  // The count is the document's size in bytes, the same text that was written.
  result.bytes_written = document.size();
  result.file_path = path;
  return result;
}

}  // namespace vorelith
