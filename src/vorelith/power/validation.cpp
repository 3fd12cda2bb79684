/*
 * Checks a project and collects its findings into a report counted by severity; each finding has a
 * code, a severity and, where one applies, the region or model it concerns. Region boxes widened
 * by the classification gap are bucketed first to find the pairs that can touch. That list decides
 * which regions keep their outline edges and prepared outlines, so it must come before
 * check_each_region. Per-region work and pair classification run on all cores into slots indexed
 * by region or pair. The findings are then appended serially: die size, each region's name checks
 * with its own findings, pair topology in pair order, model checks, and last the empty-project
 * error.
 */
#include "vorelith/power/validation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vorelith/geometry/box.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/io/parallel_for.hpp"
#include "vorelith/power/apart_interiors.hpp"
#include "vorelith/power/leakage.hpp"

namespace vorelith {

namespace {

// Regions above this count get a warning only; the message text repeats the number.
constexpr std::size_t kMaxRegionVertices = 500;
// Analytical models are checked at -40 and 200 degrees Celsius.
constexpr double kColdCheckTemperatureK = 233.15;
constexpr double kHotCheckTemperatureK = 473.15;
// Two shared areas are equal within this relative difference.
constexpr double kSharedAreaRelativeTolerance = 1e-9;
// Outlines are scaled to integers below 2^61 for the clipping library, well inside its 2^62 range.
constexpr int kClipperCoordinateBits = 61;
// Largest power of two a double holds, so std::ldexp never yields infinity for very small
// outlines.
constexpr int kMaxBinaryExponent = 1023;
// Work handed to one thread at a time: enough to outweigh taking it.
constexpr std::size_t kRegionsPerTask = 64;
constexpr std::size_t kPairsPerTask = 256;

// Issues about one region carry its id and leave the model and other fields empty.
ValidationIssue region_issue(std::string_view code, Severity severity, std::string message,
                             const DieRegion& region) {
  return ValidationIssue{std::string(code), severity, std::move(message), region.id, {}, {}, {}};
}

ValidationIssue model_issue(std::string_view code, Severity severity, std::string message,
                            const LeakageModel& model) {
  return ValidationIssue{std::string(code), severity, std::move(message), {}, model_id(model), {}, {}};
}

// The tolerance applies per axis, so the test covers a square around the vertex, not a circle.
bool near_vertex(const Point2D& a, const Point2D& b) {
  return std::abs(a.x_m - b.x_m) <= kSameVertexToleranceM && std::abs(a.y_m - b.y_m) <= kSameVertexToleranceM;
}

// A coordinate that is not a number fails both comparisons and is outside.
bool inside_die_box(const Point2D& p, const Die& die) {
  // The die box is widened by kDieBoxToleranceM on every side.
  return die.origin_x_m - kDieBoxToleranceM <= p.x_m &&
         p.x_m <= die.origin_x_m + die.length_x_m + kDieBoxToleranceM &&
         die.origin_y_m - kDieBoxToleranceM <= p.y_m &&
         p.y_m <= die.origin_y_m + die.width_y_m + kDieBoxToleranceM;
}

// The outline's area and self-crossing, found once for its own checks and for the pair checks.
OutlineFacts facts_of(const DieRegion& region, std::span<const OutlineEdge> edges) {
  const std::vector<Point2D>& v = region.polygon.vertices;
  // Fewer than 3 vertices give zero area and not simple, which interiors_plainly_apart refuses.
  if (v.size() < 3) return OutlineFacts{v, 0, false};
  return OutlineFacts{v, signed_area(v), !has_self_intersection(edges)};
}

void check_outline(const DieRegion& region, const OutlineFacts& facts, std::span<const OutlineEdge> edges,
                   const Die& die, std::vector<ValidationIssue>& issues) {
  const std::vector<Point2D>& v = region.polygon.vertices;
  const std::size_t n = v.size();
  // With fewer than 3 vertices only this issue is raised; none of the other outline checks run.
  if (n < 3) {
    issues.push_back(region_issue(issue_code::kTooFewVertices, Severity::error,
                                  "Polygon has fewer than 3 vertices", region));
    return;
  }
  if (std::abs(facts.signed_area) <= kZeroAreaM2) {
    issues.push_back(region_issue(issue_code::kZeroArea, Severity::error, "Polygon area is zero", region));
  }
  if (!facts.simple) {
    issues.push_back(
        region_issue(issue_code::kSelfIntersect, Severity::error, "Self-intersecting polygon", region));
  }
  // One issue per region, however many vertices lie outside.
  if (!std::ranges::all_of(v, [&](const Point2D& p) { return inside_die_box(p, die); })) {
    issues.push_back(region_issue(issue_code::kOutOfDie, Severity::error,
                                  "Polygon vertices extend outside die bounds", region));
  }
  // Each pair of consecutive vertices that nearly coincide is one zero-length edge and one duplicate vertex.
  std::size_t near_pairs = 0;
  // The last vertex is compared with the first. Example: vertices A, A', B, C with A' within
  // tolerance of A give near_pairs = 1, hence one zero-length edge issue and one duplicate vertex
  // issue.
  for (std::size_t i = 0; i < n; ++i) near_pairs += near_vertex(v[i], v[i + 1 < n ? i + 1 : 0]) ? 1 : 0;
  for (std::size_t k = 0; k < near_pairs; ++k) {
    issues.push_back(
        region_issue(issue_code::kZeroLengthEdge, Severity::error, "Zero-length edge detected", region));
  }
  for (std::size_t k = 0; k < near_pairs; ++k) {
    issues.push_back(region_issue(issue_code::kDuplicateVertex, Severity::error,
                                  "Consecutive duplicate vertices detected", region));
  }
  // When this reports true the collinear check ends without calling clean_polygon.
  if (clean_polygon_keeps_all(edges)) return;
  // The info issue is raised only when cleaning succeeds and drops at least one vertex, and it
  // offers the simplify quick fix.
  if (const auto cleaned = clean_polygon(v); cleaned && cleaned->size() < n) {
    ValidationIssue issue = region_issue(issue_code::kCollinearVertex, Severity::info,
                                         "Collinear redundant vertices detected", region);
    issue.quick_fix = QuickFix{"simplify", "Simplify polygon"};
    issues.push_back(std::move(issue));
  }
}

void check_parameters(const DieRegion& region, const std::vector<LeakageModel>& models,
                      std::vector<ValidationIssue>& issues) {
  if (region.dynamic_power_w < 0) {
    issues.push_back(region_issue(issue_code::kNegativeDynamicPower, Severity::error,
                                  "Dynamic power cannot be negative", region));
  }
  // Negative derating is an error, while a value above 1 is only information.
  if (region.derating_factor < 0) {
    issues.push_back(region_issue(issue_code::kNegativeDerating, Severity::error,
                                  "Derating factor cannot be negative", region));
  }
  if (region.derating_factor > 1) {
    issues.push_back(region_issue(issue_code::kDeratingGreaterThanOne, Severity::info,
                                  "Derating factor greater than 1 (valid but uncommon)", region));
  }
  const LeakageModel* model =
      region.leakage_model_id ? find_leakage_model(models, *region.leakage_model_id) : nullptr;
  // The region's override comes first, then the model's reference power; with neither, no sign
  // check is made. A missing model is reported separately below.
  std::optional<double> effective_p0_w = region.leakage_power_at_t0_override_w;
  if (!effective_p0_w && model) effective_p0_w = model_reference_power_w(*model);
  if (effective_p0_w && *effective_p0_w < 0) {
    issues.push_back(region_issue(issue_code::kNegativeLeakage, Severity::error,
                                  "Effective leakage power cannot be negative", region));
  }
  if (region.leakage_model_id && !model) {
    issues.push_back(region_issue(
        issue_code::kDanglingModel, Severity::error,
        fmt::format("Leakage model ID \"{}\" does not exist", *region.leakage_model_id), region));
  }
  const std::size_t n = region.polygon.vertices.size();
  if (n > kMaxRegionVertices) {
    issues.push_back(region_issue(issue_code::kTooManyVertices, Severity::warning,
                                  fmt::format("Region \"{}\" has {} vertices (exceeds 500)", region.name, n),
                                  region));
  }
}

// What each region gives alone, found for all regions on all cores: the facts of its outline, the outline
// prepared for the pair checks when the region is in a pair (its edges in `edges`), and the findings of its
// outline and parameters.
struct RegionChecks {
  std::vector<OutlineFacts> facts;
  // The edges of paired regions only, laid end to end in region order; unpaired regions use a
  // per-task scratch buffer instead.
  std::vector<OutlineEdge> edges;
  // Filled only for regions in a pair; the others stay default-constructed.
  std::vector<PreparedOutline> outlines;
  // Moved out by check_regions, so empty afterwards.
  std::vector<std::vector<ValidationIssue>> findings;
};

// first_edge holds prefix sums of the vertex counts of paired regions: counts 4, 3, 5 with only
// the first and last paired give 0, 4, 4, 9, so region k owns edges[first_edge[k], first_edge[k +
// 1]). Every container is sized before the parallel loop, so each task writes only its own
// regions' slots and spans into edges are never moved by reallocation.
RegionChecks check_each_region(const VorelithProject& project, const std::vector<bool>& in_pair) {
  const std::vector<DieRegion>& regions = project.regions;
  RegionChecks checks;
  std::vector<std::size_t> first_edge(regions.size() + 1, 0);
  for (std::size_t k = 0; k < regions.size(); ++k)
    first_edge[k + 1] = first_edge[k] + (in_pair[k] ? regions[k].polygon.vertices.size() : 0);
  checks.edges.resize(first_edge.back());
  checks.facts.resize(regions.size());
  checks.outlines.resize(regions.size());
  checks.findings.resize(regions.size());
  parallel_for(regions.size(), kRegionsPerTask, [&](std::size_t begin, std::size_t end) {
    std::vector<OutlineEdge> scratch;  // the edges of a region in no pair, needed only here
    for (std::size_t k = begin; k < end; ++k) {
      const DieRegion& region = regions[k];
      const std::vector<Point2D>& vertices = region.polygon.vertices;
      std::span<OutlineEdge> own(checks.edges.data() + first_edge[k], first_edge[k + 1] - first_edge[k]);
      if (!in_pair[k]) {
        // Reused across the regions of one task; `own` is pointed at it again after each resize.
        scratch.resize(vertices.size());
        own = scratch;
      }
      // The edges are written first because the facts, the prepared outline and check_outline all
      // read them.
      write_outline_edges(vertices, own);
      checks.facts[k] = facts_of(region, own);
      if (in_pair[k]) checks.outlines[k] = prepare_outline(vertices, own);
      check_outline(region, checks.facts[k], own, project.die, checks.findings[k]);
      check_parameters(region, project.leakage_models, checks.findings[k]);
    }
  });
  return checks;
}

// Appends, in region order, each region's name issues followed by its own findings. The findings
// are moved out, so checks cannot be const.
void check_regions(const VorelithProject& project, RegionChecks& checks,
                   std::vector<ValidationIssue>& issues) {
  // Views into the project's region names, valid while the project lives.
  std::unordered_set<std::string_view> names;
  for (std::size_t k = 0; k < project.regions.size(); ++k) {
    const DieRegion& region = project.regions[k];
    if (region.name.empty()) {
      issues.push_back(
          region_issue(issue_code::kNameEmpty, Severity::error, "Region name cannot be empty", region));
    }
    // Only the second and later holders of a name are reported; two empty names give both an
    // empty-name and a duplicate issue.
    if (!names.insert(region.name).second) {
      issues.push_back(region_issue(issue_code::kNameDuplicate, Severity::error,
                                    fmt::format("Duplicate region name \"{}\"", region.name), region));
    }
    std::ranges::move(checks.findings[k], std::back_inserter(issues));
  }
}

// Inclusive bounds: boxes that only share an edge or a corner meet.
bool boxes_meet(const Box& a, const Box& b) {
  return a.max_x >= b.min_x && b.max_x >= a.min_x && a.max_y >= b.min_y && b.max_y >= a.min_y;
}

// Uniform buckets over the widened boxes, sized by the mean box, so that neither many small boxes nor long
// strips crowd one bucket. A pair is taken only in the bucket that holds the lower corner of the two boxes'
// overlap, hence once.
class BucketGrid {
 public:
  // Example: 50 boxes over an extent of 100 with mean width 10 give 10 columns. With mean width 1,
  // the width is raised to 100 / 50 = 2, giving 50 columns. If columns × rows passes 4 × count,
  // both shrink by one factor: 50 × 50 against 200 shrinks by √(200 / 2500) ≈ 0.28 to 14 × 14.
  explicit BucketGrid(const std::vector<Box>& boxes) {
    if (boxes.empty()) return;
    Box all = boxes[0];
    double width_sum = 0;
    double height_sum = 0;
    for (const Box& b : boxes) {
      all = {std::min(all.min_x, b.min_x), std::min(all.min_y, b.min_y), std::max(all.max_x, b.max_x),
             std::max(all.max_y, b.max_y)};
      width_sum += b.max_x - b.min_x;
      height_sum += b.max_y - b.min_y;
    }
    const double count = static_cast<double>(boxes.size());
    origin_x_ = all.min_x;
    origin_y_ = all.min_y;
    columns_ = bucket_count(all.max_x - all.min_x, width_sum / count, count);
    rows_ = bucket_count(all.max_y - all.min_y, height_sum / count, count);
    const double limit = 4 * count;
    if (static_cast<double>(columns_) * static_cast<double>(rows_) > limit) {
      const double shrink = std::sqrt(limit / (static_cast<double>(columns_) * static_cast<double>(rows_)));
      columns_ = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(columns_) * shrink));
      rows_ = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(rows_) * shrink));
    }
    bucket_width_ = (all.max_x - all.min_x) / static_cast<double>(columns_);
    bucket_height_ = (all.max_y - all.min_y) / static_cast<double>(rows_);
    buckets_.resize(columns_ * rows_);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
      const Box& b = boxes[k];
      // Each box is registered in every bucket it covers, so any two meeting boxes share at least
      // the bucket holding the lower corner of their overlap.
      for (std::size_t row = row_of(b.min_y); row <= row_of(b.max_y); ++row) {
        for (std::size_t column = column_of(b.min_x); column <= column_of(b.max_x); ++column) {
          buckets_[row * columns_ + column].push_back(static_cast<std::uint32_t>(k));
        }
      }
    }
  }

  // Every pair (i, j), i < j, whose boxes meet, in the order i, then j.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> meeting_pairs(const std::vector<Box>& boxes) const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (std::size_t row = 0; row < rows_; ++row) {
      for (std::size_t column = 0; column < columns_; ++column) {
        const std::vector<std::uint32_t>& bucket = buckets_[row * columns_ + column];
        // Indices enter each bucket in increasing k, so bucket[a] < bucket[b] and each pair comes
        // out with its lower index first.
        for (std::size_t a = 0; a < bucket.size(); ++a) {
          for (std::size_t b = a + 1; b < bucket.size(); ++b) {
            const Box& first = boxes[bucket[a]];
            const Box& second = boxes[bucket[b]];
            if (!boxes_meet(first, second)) continue;
            // The overlap's lower corner (largest min x, largest min y) lies in both boxes, so
            // exactly one bucket sees both and keeps the pair.
            if (column_of(std::max(first.min_x, second.min_x)) != column ||
                row_of(std::max(first.min_y, second.min_y)) != row) {
              continue;
            }
            pairs.emplace_back(bucket[a], bucket[b]);
          }
        }
      }
    }
    // Sorting makes the order independent of the bucket layout.
    std::ranges::sort(pairs);
    return pairs;
  }

 private:
  static std::size_t bucket_count(double extent, double mean_size, double box_count) {
    // The mean size is raised to at least extent / box_count, so there are at most box_count
    // buckets per axis.
    const double wanted = extent / std::max(mean_size, extent / box_count);
    // Zero extent, a size of zero or a value that is not a number all give one bucket.
    if (!(wanted >= 1)) return 1;
    return static_cast<std::size_t>(std::min(wanted, box_count));
  }

  static std::size_t index_of(double offset, double size, std::size_t count) {
    // A zero-width bucket gives an infinite or not-a-number quotient; the clamps below map these,
    // and negative offsets, into 0 to count − 1.
    const double index = std::floor(offset / size);
    if (!(index > 0)) return 0;
    // Limiting to count before the cast keeps huge quotients from overflowing the conversion.
    return std::min(count - 1, static_cast<std::size_t>(std::min(index, static_cast<double>(count))));
  }

  std::size_t column_of(double x) const { return index_of(x - origin_x_, bucket_width_, columns_); }
  std::size_t row_of(double y) const { return index_of(y - origin_y_, bucket_height_, rows_); }

  double origin_x_ = 0;
  double origin_y_ = 0;
  double bucket_width_ = 0;
  double bucket_height_ = 0;
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
  std::vector<std::vector<std::uint32_t>> buckets_;
};

ClipperLib::Path clipper_path(std::span<const Point2D> vertices, double scale) {
  ClipperLib::Path path;
  path.reserve(vertices.size());
  for (const Point2D& p : vertices) {
    path.emplace_back(std::llround(p.x_m * scale), std::llround(p.y_m * scale));
  }
  return path;
}

// Both subject and clip fill by the even-odd rule; the signed areas of the result paths are summed
// and the magnitude returned.
double even_odd_area(ClipperLib::Clipper& clipper, ClipperLib::ClipType operation) {
  ClipperLib::Paths solution;
  clipper.Execute(operation, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  double area = 0;
  for (const ClipperLib::Path& path : solution) area += ClipperLib::Area(path);
  return std::abs(area);
}

// The interiors of both outlines (by the even-odd rule, as point_in_polygon counts crossings) and the part
// they share, in one common integer scale; none when the clipping library gives up.
struct InteriorAreas {
  double first = 0;
  double second = 0;
  double shared = 0;
};

// std::frexp gives max_abs < 2^exponent, so with scale 2^(61 − exponent) every scaled coordinate
// stays below 2^61. Example: max_abs = 0.01 = 0.64 × 2^−6 gives exponent −6 and scale 2^67. Only
// ratios of the three areas are used later, so their shared scale need not be undone.
std::optional<InteriorAreas> interior_areas(std::span<const Point2D> first, std::span<const Point2D> second) {
  double max_abs = 0;
  for (const auto outline : {first, second}) {
    for (const Point2D& p : outline) max_abs = std::max({max_abs, std::abs(p.x_m), std::abs(p.y_m)});
  }
  // All coordinates zero: every area is zero, which relation_by_shared_area reads as Touching.
  if (!(max_abs > 0)) return InteriorAreas{};
  int exponent = 0;
  std::frexp(max_abs, &exponent);  // max_abs < 2^exponent
  const double scale = std::ldexp(1.0, std::min(kClipperCoordinateBits - exponent, kMaxBinaryExponent));
  const ClipperLib::Path a = clipper_path(first, scale);
  const ClipperLib::Path b = clipper_path(second, scale);
  try {
    InteriorAreas areas;
    ClipperLib::Clipper clipper;
    clipper.AddPath(a, ClipperLib::ptSubject, true);
    // With only the first outline added, its union is its own even-odd interior.
    areas.first = even_odd_area(clipper, ClipperLib::ctUnion);
    clipper.AddPath(b, ClipperLib::ptClip, true);
    areas.shared = even_odd_area(clipper, ClipperLib::ctIntersection);
    // Cleared so that the second outline's union is measured by itself.
    clipper.Clear();
    clipper.AddPath(b, ClipperLib::ptSubject, true);
    areas.second = even_odd_area(clipper, ClipperLib::ctUnion);
    return areas;
  } catch (const ClipperLib::clipperException&) {
    return std::nullopt;
  }
}

// Relative to the reference: with reference 100, values within 1e-7 of it count as equal.
bool nearly_equal(double value, double reference) {
  return std::abs(value - reference) <= kSharedAreaRelativeTolerance * reference;
}

// The pair classification judges containment by vertices, so two outlines that share area without a proper
// crossing or a vertex strictly inside the other come out as Touching. Those pairs are judged again by the
// area their interiors share, unless a quick proof shows they share none.
PolygonRelation relation_by_shared_area(const OutlineFacts& first_facts, const OutlineFacts& second_facts,
                                        const Box& first_box, const Box& second_box) {
  // Boxes overlapping only along a line or at a point cannot hold shared area, so such pairs stay
  // Touching without clipping.
  const bool boxes_share_area =
      std::min(first_box.max_x, second_box.max_x) > std::max(first_box.min_x, second_box.min_x) &&
      std::min(first_box.max_y, second_box.max_y) > std::max(first_box.min_y, second_box.min_y);
  if (!boxes_share_area || interiors_plainly_apart(first_facts, second_facts))
    return PolygonRelation::Touching;
  const std::span<const Point2D> first = first_facts.vertices;
  const std::span<const Point2D> second = second_facts.vertices;
  const auto areas = interior_areas(first, second);
  // Example: areas 100 and 50 with shared 1e-8 fall under 1e-9 × 50 = 5e-8 and stay Touching.
  if (!areas || areas->shared <= kSharedAreaRelativeTolerance * std::min(areas->first, areas->second)) {
    return PolygonRelation::Touching;
  }
  // Shared area equal to the first's whole area means the first lies within the second: first 40,
  // second 100, shared 40 gives SecondContainsFirst.
  const bool all_of_first = nearly_equal(areas->shared, areas->first);
  const bool all_of_second = nearly_equal(areas->shared, areas->second);
  if (all_of_first && all_of_second) return PolygonRelation::Identical;
  if (all_of_second) return PolygonRelation::FirstContainsSecond;
  if (all_of_first) return PolygonRelation::SecondContainsFirst;
  return PolygonRelation::Overlapping;
}

// Attached to the pair's first region.
ValidationIssue ambiguous_priority(const DieRegion& first, const DieRegion& second) {
  return region_issue(
      issue_code::kAmbiguousPriority, Severity::error,
      fmt::format("Overlapping regions \"{}\" and \"{}\" have the same priority", first.name, second.name),
      first);
}

// Attached to the covered region.
ValidationIssue fully_covered(const DieRegion& covered, const DieRegion& covering) {
  return region_issue(
      issue_code::kFullyCovered, Severity::warning,
      fmt::format("Region \"{}\" (priority {}) is fully covered by higher-priority region \"{}\" "
                  "(priority {}) and will not take effect",
                  covered.name, covered.priority, covering.name, covering.priority),
      covered);
}

// A region contained in one of lower priority (a larger number) takes effect and gets no finding.
void add_containment(const DieRegion& outer, const DieRegion& inner, const DieRegion& first,
                     const DieRegion& second, std::vector<ValidationIssue>& issues) {
  // A lower priority number ranks higher: outer 1 over inner 3 makes the inner region a covered
  // warning; equal priorities are ambiguous.
  if (outer.priority == inner.priority) {
    issues.push_back(ambiguous_priority(first, second));
  } else if (outer.priority < inner.priority) {
    issues.push_back(fully_covered(inner, outer));
  }
}

// The regions' boxes, and the pairs of regions whose boxes meet: every other pair is Disjoint and raises
// nothing.
struct MeetingPairs {
  std::vector<Box> boxes;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  std::vector<bool> in_pair;
};

// The unwidened boxes are kept for relation_by_shared_area; the widened ones only feed the bucket
// grid.
MeetingPairs meeting_pairs(const std::vector<DieRegion>& regions) {
  MeetingPairs meeting;
  std::vector<Box> widened_boxes;
  meeting.boxes.reserve(regions.size());
  widened_boxes.reserve(regions.size());
  for (const DieRegion& region : regions) {
    // An empty outline has the box 0, as the pair classification takes it. Widened by the classification's
    // gap on every side, two boxes meet whenever the classification would not call them apart: a + gap >=
    // b - gap follows from a >= b - gap.
    meeting.boxes.push_back(bounding_box(region.polygon.vertices));
    widened_boxes.push_back(widened(meeting.boxes.back(), kBoundingBoxGapM));
  }
  meeting.pairs = BucketGrid(widened_boxes).meeting_pairs(widened_boxes);
  meeting.in_pair.resize(regions.size());
  // A region in no pair gets no prepared outline, since check_topology reads outlines only for
  // paired indices.
  for (const auto& [i, j] : meeting.pairs) meeting.in_pair[i] = meeting.in_pair[j] = true;
  return meeting;
}

void check_topology(const std::vector<DieRegion>& regions, const RegionChecks& checks,
                    const MeetingPairs& meeting, std::vector<ValidationIssue>& issues) {
  const std::vector<OutlineFacts>& facts = checks.facts;
  const std::vector<PreparedOutline>& outlines = checks.outlines;
  const std::vector<Box>& boxes = meeting.boxes;
  const auto& pairs = meeting.pairs;
  // The pairs are judged on all cores, their findings then added in the pairs' order.
  std::vector<PolygonRelation> relations(pairs.size());
  // Each task writes only relations[k] of its own pairs; outlines[i] and outlines[j] exist because
  // both regions are in this pair.
  parallel_for(pairs.size(), kPairsPerTask, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      const auto [i, j] = pairs[k];
      PolygonRelation relation = classify_polygon_pair(outlines[i], outlines[j]);
      // Only Touching is judged again; the vertex classification's other answers stand.
      if (relation == PolygonRelation::Touching) {
        relation = relation_by_shared_area(facts[i], facts[j], boxes[i], boxes[j]);
      }
      relations[k] = relation;
    }
  });
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const DieRegion& first = regions[pairs[k].first];
    const DieRegion& second = regions[pairs[k].second];
    switch (relations[k]) {
      case PolygonRelation::Disjoint:
      case PolygonRelation::Touching:
        break;
      // Overlapping regions of different priority raise nothing.
      case PolygonRelation::Overlapping:
        if (first.priority == second.priority) issues.push_back(ambiguous_priority(first, second));
        break;
      case PolygonRelation::FirstContainsSecond:
        add_containment(first, second, first, second, issues);
        break;
      case PolygonRelation::SecondContainsFirst:
        add_containment(second, first, first, second, issues);
        break;
      // Identical outlines are an error whatever their priorities.
      case PolygonRelation::Identical:
        issues.push_back(region_issue(
            issue_code::kDuplicate, Severity::error,
            fmt::format("Regions \"{}\" and \"{}\" are identical", first.name, second.name), first));
        break;
    }
  }
}

void check_analytical(const AnalyticalLeakageModel& m, const LeakageModel& model,
                      std::vector<ValidationIssue>& issues) {
  if (!std::isfinite(m.exponent_n) || !std::isfinite(m.gamma_per_k)) {
    issues.push_back(
        model_issue(issue_code::kParamNotFinite, Severity::error, "Parameters n or γ are not finite", model));
  }
  // Any evaluation failure at either end counts, including one from a reference temperature that
  // is not positive. Only the two end temperatures are tried, with the model's own reference
  // power.
  if (!eval_leakage_model(model, kColdCheckTemperatureK) ||
      !eval_leakage_model(model, kHotCheckTemperatureK)) {
    issues.push_back(model_issue(issue_code::kOverflowInRange, Severity::warning,
                                 "Evaluation overflows in [-40, 200] °C range", model));
  }
}

// Unlike the parser's check, all three checks run and each failure is reported; an empty or
// one-point table passes the order test.
void check_table(const TableLeakageModel& m, const LeakageModel& model,
                 std::vector<ValidationIssue>& issues) {
  const std::vector<LeakagePoint>& points = m.points;
  if (points.size() < 2) {
    issues.push_back(
        model_issue(issue_code::kTableTooShort, Severity::error, "Table must have at least 2 points", model));
  }
  // A temperature that is not a number is not below its successor.
  const bool increasing = std::adjacent_find(points.begin(), points.end(), [](const auto& a, const auto& b) {
                            return !(a.temperature_k < b.temperature_k);
                          }) == points.end();
  if (!increasing) {
    issues.push_back(model_issue(issue_code::kTableNotMonotonic, Severity::error,
                                 "Table temperatures are not strictly increasing", model));
  }
  if (std::ranges::any_of(points, [](const LeakagePoint& p) { return p.multiplier <= 0; })) {
    issues.push_back(model_issue(issue_code::kTableNonPositiveMultiplier, Severity::error,
                                 "Table multipliers must be positive", model));
  }
}

void check_models(const VorelithProject& project, std::vector<ValidationIssue>& issues) {
  // Views into the regions' model ids.
  std::unordered_set<std::string_view> used_ids;
  for (const DieRegion& region : project.regions) {
    if (region.leakage_model_id) used_ids.insert(*region.leakage_model_id);
  }
  for (const LeakageModel& model : project.leakage_models) {
    // Checked for both model kinds before the kind-specific checks.
    if (model_reference_temperature_k(model) <= 0) {
      issues.push_back(model_issue(issue_code::kT0Invalid, Severity::error,
                                   "Reference temperature T0 must be greater than 0 K", model));
    }
    if (model_reference_power_w(model) < 0) {
      issues.push_back(model_issue(issue_code::kP0Negative, Severity::error,
                                   "Reference power P0 cannot be negative", model));
    }
    std::visit(
        [&](const auto& m) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, AnalyticalLeakageModel>) {
            check_analytical(m, model, issues);
          } else {
            check_table(m, model, issues);
          }
        },
        model);
    // A model no region names gets an information issue only.
    if (!used_ids.contains(model_id(model))) {
      issues.push_back(model_issue(
          issue_code::kModelUnused, Severity::info,
          fmt::format("Leakage model \"{}\" is not referenced by any region", model_name(model)), model));
    }
  }
}

}  // namespace

ValidationReport validate_project(const VorelithProject& project) {
  ValidationReport report;
  std::vector<ValidationIssue>& issues = report.issues;
  const Die& die = project.die;
  // Any non-positive dimension gives one issue for the die, with no region or model attached.
  if (die.length_x_m <= 0 || die.width_y_m <= 0 || die.thickness_z_m <= 0) {
    issues.push_back(ValidationIssue{std::string(issue_code::kDieSize),
                                     Severity::error,
                                     "Die dimensions must be greater than 0",
                                     {},
                                     {},
                                     {},
                                     {}});
  }
  // Must come first: in_pair decides which regions get stored edges and prepared outlines.
  const MeetingPairs meeting = meeting_pairs(project.regions);
  RegionChecks checks = check_each_region(project, meeting.in_pair);
  check_regions(project, checks, issues);
  check_topology(project.regions, checks, meeting, issues);
  check_models(project, issues);
  // Appended after every other finding.
  if (project.regions.empty()) {
    issues.push_back(ValidationIssue{std::string(issue_code::kNoRegions),
                                     Severity::error,
                                     "Project has no regions; cannot export",
                                     {},
                                     {},
                                     {},
                                     {}});
  }
  // Counts are taken once all findings are in, one per issue by severity.
  for (const ValidationIssue& issue : issues) {
    switch (issue.severity) {
      case Severity::error:
        ++report.error_count;
        break;
      case Severity::warning:
        ++report.warning_count;
        break;
      case Severity::info:
        ++report.info_count;
        break;
    }
  }
  return report;
}

}  // namespace vorelith
