#include "vorelith/geometry/region.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/io/uuid.hpp"

namespace vorelith {

namespace {

using Outline = std::vector<Point2D>;

enum class Axis { x, y };
enum class Side { first, second };

double coordinate(const Point2D& p, Axis axis) { return axis == Axis::x ? p.x_m : p.y_m; }

Point2D along_edge(const Point2D& p, const Point2D& q, double t) {
  return {p.x_m + t * (q.x_m - p.x_m), p.y_m + t * (q.y_m - p.y_m)};
}

// Sutherland-Hodgman against one half-plane, then the polygon clean-up.
template <class Inside, class AppendCrossing>
std::optional<Outline> clip_half_plane(std::span<const Point2D> outline, Inside inside,
                                       AppendCrossing append_crossing) {
  if (outline.size() < 3) return std::nullopt;
  Outline clipped;
  const std::size_t n = outline.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Point2D& p = outline[k];
    const Point2D& q = outline[(k + 1) % n];
    const bool q_inside = inside(q);
    if (inside(p)) {
      clipped.push_back(p);
      if (!q_inside) append_crossing(p, q, clipped);
    } else if (q_inside) {
      append_crossing(p, q, clipped);
    }
  }
  return clean_polygon(clipped);
}

std::optional<Outline> clip_axis_half_plane(std::span<const Point2D> outline, Axis axis, double position,
                                            Side side) {
  const auto inside = [&](const Point2D& p) {
    const double a = coordinate(p, axis);
    return side == Side::first ? a <= position : a >= position;
  };
  const auto append_crossing = [&](const Point2D& p, const Point2D& q, Outline& clipped) {
    const double t = (position - coordinate(p, axis)) / (coordinate(q, axis) - coordinate(p, axis));
    clipped.push_back(along_edge(p, q, t));
  };
  return clip_half_plane(outline, inside, append_crossing);
}

// The side value is positive to the right of the direction from `start` to `end`.
std::optional<Outline> clip_line_half_plane(std::span<const Point2D> outline, const Point2D& start,
                                            const Point2D& end, Side side) {
  const double dx = end.x_m - start.x_m;
  const double dy = end.y_m - start.y_m;
  const auto side_value = [&](const Point2D& p) {
    return (p.x_m - start.x_m) * dy - (p.y_m - start.y_m) * dx;
  };
  const auto inside = [&](const Point2D& p) {
    const double s = side_value(p);
    return side == Side::first ? s >= 0 : s <= 0;
  };
  const auto append_crossing = [&](const Point2D& p, const Point2D& q, Outline& clipped) {
    const double sp = side_value(p);
    const double sq = side_value(q);
    if (std::abs(sq - sp) > kCustomCrossingMinDifferenceM2)
      clipped.push_back(along_edge(p, q, sp / (sp - sq)));
  };
  return clip_half_plane(outline, inside, append_crossing);
}

std::vector<Outline> split_by_axis(std::span<const Point2D> outline, Axis axis, double position) {
  std::vector<Outline> sides;
  for (const Side side : {Side::first, Side::second}) {
    if (auto clipped = clip_axis_half_plane(outline, axis, position, side))
      sides.push_back(std::move(*clipped));
  }
  return sides;
}

std::vector<Outline> split_by_line(std::span<const Point2D> outline, const Point2D& start,
                                   const Point2D& end) {
  std::vector<Outline> sides;
  for (const Side side : {Side::first, Side::second}) {
    if (auto clipped = clip_line_half_plane(outline, start, end, side)) sides.push_back(std::move(*clipped));
  }
  return sides;
}

// The split line as a point on it and a unit direction, to measure how far a point lies from the line and
// where along it.
struct LineFrame {
  Point2D origin;
  double ux = 1;
  double uy = 0;

  double offset(const Point2D& p) const { return (p.x_m - origin.x_m) * uy - (p.y_m - origin.y_m) * ux; }
  double along(const Point2D& p) const { return (p.x_m - origin.x_m) * ux + (p.y_m - origin.y_m) * uy; }
};

// Clipping a concave outline can leave zero-width parts on the line: a spike where the line runs along an
// edge, a bridge that joins two separate parts across a gap, or parts that touch at a point of the line. The
// line's stretches that the outline runs along both ways cancel; what is left is traced again into simple
// outlines, keeping the outline's direction. An outline without such parts is kept exactly as it is.
class ZeroWidthSplitter {
 public:
  ZeroWidthSplitter(const Outline& outline, const LineFrame& line) : outline_(outline) {
    group_line_vertices(line);
  }

  // The outline's simple parts of non-zero area, appended to `parts`.
  void append_parts(std::vector<Outline>& parts) {
    build_edges(count_line_stretches());
    // A place on the line that more than one edge leaves is where parts touch.
    if (std::ranges::any_of(leaving_, [](const auto& edges) { return edges.size() > 1; })) degenerate_ = true;
    if (!degenerate_) {
      parts.push_back(outline_);
      return;
    }
    trace(parts);
  }

 private:
  struct Edge {
    std::size_t from = 0;
    std::size_t to = 0;
  };

  // Vertices on the line that lie at the same place along it become one node; every other vertex is a node
  // of its own, numbered after the groups.
  void group_line_vertices(const LineFrame& line) {
    const std::size_t n = outline_.size();
    std::vector<std::pair<double, std::size_t>> on_line;
    for (std::size_t k = 0; k < n; ++k) {
      if (std::abs(line.offset(outline_[k])) <= kOnSplitLineToleranceM)
        on_line.emplace_back(line.along(outline_[k]), k);
    }
    std::ranges::sort(on_line);
    group_of_.assign(n, kNoGroup);
    double last_along = 0;
    for (const auto& [along, k] : on_line) {
      if (nodes_.empty() || along - last_along > kOnSplitLineToleranceM) {
        nodes_.push_back(outline_[k]);
      } else {
        degenerate_ = true;  // the outline passes this place on the line twice
      }
      last_along = along;
      group_of_[k] = nodes_.size() - 1;
    }
    group_count_ = nodes_.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (group_of_[k] == kNoGroup) nodes_.push_back(outline_[k]);
    }
    node_of_.resize(n);
    std::size_t next_single = group_count_;
    for (std::size_t k = 0; k < n; ++k) node_of_[k] = group_of_[k] != kNoGroup ? group_of_[k] : next_single++;
  }

  bool on_line_edge(std::size_t k) const {
    const std::size_t next = (k + 1) % outline_.size();
    return group_of_[k] != kNoGroup && group_of_[next] != kNoGroup;
  }

  // For each stretch h between groups h and h + 1: how often the outline runs along it forwards minus
  // backwards. A stretch run along more than once marks the outline as degenerate.
  std::vector<int> count_line_stretches() {
    std::vector<int> net(group_count_ + 1, 0);
    std::vector<int> runs(group_count_ + 1, 0);
    for (std::size_t k = 0; k < outline_.size(); ++k) {
      if (!on_line_edge(k)) continue;
      const std::size_t a = group_of_[k];
      const std::size_t b = group_of_[(k + 1) % outline_.size()];
      if (a == b) continue;
      const int sign = a < b ? 1 : -1;
      net[std::min(a, b)] += sign;
      net[std::max(a, b)] -= sign;
      runs[std::min(a, b)] += 1;
      runs[std::max(a, b)] -= 1;
    }
    int net_sum = 0;
    int runs_sum = 0;
    for (std::size_t h = 0; h < group_count_; ++h) {
      net_sum += net[h];
      runs_sum += runs[h];
      net[h] = net_sum;
      if (runs_sum > 1) degenerate_ = true;
    }
    return net;
  }

  void build_edges(const std::vector<int>& net) {
    for (std::size_t k = 0; k < outline_.size(); ++k) {
      if (!on_line_edge(k)) edges_.push_back({node_of_[k], node_of_[(k + 1) % outline_.size()]});
    }
    for (std::size_t h = 0; h + 1 < group_count_; ++h) {
      for (int run = 0; run < std::abs(net[h]); ++run) {
        edges_.push_back(net[h] > 0 ? Edge{h, h + 1} : Edge{h + 1, h});
      }
    }
    leaving_.assign(nodes_.size(), {});
    for (std::size_t e = 0; e < edges_.size(); ++e) leaving_[edges_[e].from].push_back(e);
  }

  double dx(const Edge& e) const { return nodes_[e.to].x_m - nodes_[e.from].x_m; }
  double dy(const Edge& e) const { return nodes_[e.to].y_m - nodes_[e.from].y_m; }

  // At a node where parts meet, the edge that turns most sharply towards the inside keeps each part apart:
  // the smallest angle from the way back, clockwise for a counter-clockwise outline, else counter-clockwise.
  std::optional<std::size_t> next_edge(std::size_t incoming, const std::vector<bool>& used,
                                       double turn) const {
    const double back_x = -dx(edges_[incoming]);
    const double back_y = -dy(edges_[incoming]);
    std::optional<std::size_t> best;
    double best_angle = 0;
    for (const std::size_t e : leaving_[edges_[incoming].to]) {
      if (used[e]) continue;
      const double cross = dx(edges_[e]) * back_y - dy(edges_[e]) * back_x;
      const double dot = dx(edges_[e]) * back_x + dy(edges_[e]) * back_y;
      double angle = std::atan2(turn * cross, dot);
      if (angle <= 0) angle += 2 * std::numbers::pi;
      if (!best || angle < best_angle) {
        best = e;
        best_angle = angle;
      }
    }
    return best;
  }

  void trace(std::vector<Outline>& parts) {
    const double turn = signed_area(outline_) >= 0 ? 1 : -1;
    std::vector<bool> used(edges_.size(), false);
    std::vector<std::vector<std::size_t>> loops;
    for (std::size_t start = 0; start < edges_.size(); ++start) {
      if (used[start]) continue;
      const std::size_t first = edges_[start].from;
      std::vector<std::size_t> path{first};
      std::unordered_map<std::size_t, std::size_t> position_of{{first, 0}};
      used[start] = true;
      std::size_t current = start;
      // A node passed twice closes the part walked since then.
      while (edges_[current].to != first) {
        const std::size_t node = edges_[current].to;
        const auto [seen, inserted] = position_of.try_emplace(node, path.size());
        if (!inserted) {
          const std::size_t from = seen->second;
          loops.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(from), path.end());
          for (std::size_t k = from + 1; k < path.size(); ++k) position_of.erase(path[k]);
          path.resize(from);
        }
        path.push_back(node);
        const auto next = next_edge(current, used, turn);
        if (!next) break;
        used[*next] = true;
        current = *next;
      }
      loops.push_back(std::move(path));
    }
    for (const auto& loop : loops) {
      Outline points;
      for (const std::size_t node : loop) points.push_back(nodes_[node]);
      auto cleaned = clean_polygon(points);
      if (cleaned && polygon_area(*cleaned) > 0) parts.push_back(std::move(*cleaned));
    }
  }

  static constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

  const Outline& outline_;
  std::vector<std::size_t> group_of_;  // the group of a vertex on the line, else kNoGroup
  std::vector<std::size_t> node_of_;
  std::vector<Point2D> nodes_;
  std::size_t group_count_ = 0;
  bool degenerate_ = false;
  std::vector<Edge> edges_;
  std::vector<std::vector<std::size_t>> leaving_;
};

// The simple parts of non-zero area of every clipped side, first side first.
std::vector<Outline> simple_pieces(const std::vector<Outline>& sides, const LineFrame& line) {
  std::vector<Outline> pieces;
  for (const Outline& side : sides) {
    if (polygon_area(side) > 0) ZeroWidthSplitter(side, line).append_parts(pieces);
  }
  return pieces;
}

double power_share(PowerSplitMode mode, std::size_t piece, std::size_t piece_count, double piece_area,
                   double region_area) {
  if (piece_count == 1) return 1;
  switch (mode) {
    case PowerSplitMode::by_area:
      if (region_area != 0) return piece_area / region_area;
      return 1.0 / static_cast<double>(piece_count);
    case PowerSplitMode::equal:
      return 1.0 / static_cast<double>(piece_count);
    case PowerSplitMode::all_to_first:
      return piece == 0 ? 1 : 0;
  }
  return 0;
}

struct SplitPlan {
  std::vector<Outline> sides;
  LineFrame line;
};

std::expected<SplitPlan, SplitError> plan_split(std::span<const Point2D> outline, const SplitLine& line) {
  switch (line.kind) {
    case SplitLineKind::horizontal:
      if (!line.position_m) return std::unexpected(SplitError::horizontal_needs_position);
      return SplitPlan{split_by_axis(outline, Axis::y, *line.position_m),
                       LineFrame{{0, *line.position_m}, 1, 0}};
    case SplitLineKind::vertical:
    case SplitLineKind::grid_line:
      if (!line.position_m) {
        return std::unexpected(line.kind == SplitLineKind::vertical ? SplitError::vertical_needs_position
                                                                    : SplitError::grid_line_needs_position);
      }
      return SplitPlan{split_by_axis(outline, Axis::x, *line.position_m),
                       LineFrame{{*line.position_m, 0}, 0, 1}};
    case SplitLineKind::custom: {
      if (!line.start || !line.end) return std::unexpected(SplitError::custom_needs_points);
      const Point2D& start = *line.start;
      const Point2D& end = *line.end;
      const double dx = end.x_m - start.x_m;
      const double dy = end.y_m - start.y_m;
      // Two coinciding points give no line: every point would lie on both sides.
      if (dx * dx + dy * dy < kCoincidentDistanceSquaredM2) {
        return std::unexpected(SplitError::custom_points_coincide);
      }
      const double length = std::sqrt(dx * dx + dy * dy);
      return SplitPlan{split_by_line(outline, start, end), LineFrame{start, dx / length, dy / length}};
    }
  }
  return std::unexpected(SplitError::no_pieces);
}

double area_weighted_derating_sum(std::span<const DieRegion> regions) {
  double sum = 0;
  for (const DieRegion& region : regions)
    sum += polygon_area(region.polygon.vertices) * region.derating_factor;
  return sum;
}

// A grid-generated region whose outline is still one of the outlines its cells give.
std::expected<bool, MergeError> outline_matches_cells(const GridDefinition& grid, const Die& die,
                                                      const DieRegion& region) {
  const auto rings = cells_to_rings(grid, die, distinct_cells(*region.source_cells));
  if (!rings) return std::unexpected(MergeError::degenerate_outline);
  return std::ranges::any_of(rings->outer, [&](const Polygon2D& outer) {
    return classify_polygon_pair(region.polygon.vertices, outer.vertices) == PolygonRelation::Identical;
  });
}

std::optional<std::string> common_model_id(std::span<const DieRegion> regions) {
  std::optional<std::string> found;
  for (const DieRegion& region : regions) {
    if (!region.leakage_model_id) continue;
    if (found && *found != *region.leakage_model_id) return std::nullopt;
    found = region.leakage_model_id;
  }
  return found;
}

}  // namespace

std::expected<std::vector<DieRegion>, SplitError> split_region(const DieRegion& region, const SplitLine& line,
                                                               PowerSplitMode mode) {
  const std::span<const Point2D> outline = region.polygon.vertices;
  auto plan = plan_split(outline, line);
  if (!plan) return std::unexpected(plan.error());
  const std::vector<Outline> pieces = simple_pieces(plan->sides, plan->line);
  if (pieces.empty()) return std::unexpected(SplitError::no_pieces);

  const double region_area = polygon_area(outline);
  std::vector<DieRegion> result;
  result.reserve(pieces.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    DieRegion piece = region;
    piece.id = new_uuid_v4();
    piece.name = region.name + "_" + std::to_string(k + 1);
    piece.polygon = Polygon2D{pieces[k]};
    piece.dynamic_power_w =
        power_share(mode, k, pieces.size(), polygon_area(pieces[k]), region_area) * region.dynamic_power_w;
    piece.source_cells.reset();
    result.push_back(std::move(piece));
  }
  return result;
}

std::expected<DieRegion, MergeError> merge_regions(const GridDefinition& grid, const Die& die,
                                                   std::span<const DieRegion> regions) {
  if (regions.size() < 2) return std::unexpected(MergeError::too_few_regions);
  if (std::ranges::any_of(regions, [](const DieRegion& r) { return !r.source_cells.has_value(); })) {
    return std::unexpected(MergeError::not_grid_generated);
  }
  // Cells that no longer give the region's outline would merge a shape the user does not see.
  for (const DieRegion& region : regions) {
    const auto matches = outline_matches_cells(grid, die, region);
    if (!matches) return std::unexpected(matches.error());
    if (!*matches) return std::unexpected(MergeError::not_grid_generated);
  }

  std::vector<Cell> all_cells;
  for (const DieRegion& region : regions) {
    all_cells.insert(all_cells.end(), region.source_cells->begin(), region.source_cells->end());
  }
  std::vector<Cell> cells = distinct_cells(all_cells);
  auto rings = cells_to_rings(grid, die, cells);
  if (!rings) return std::unexpected(MergeError::degenerate_outline);
  if (!rings->holes.empty()) return std::unexpected(MergeError::has_holes);
  if (rings->outer.size() != 1) return std::unexpected(MergeError::disconnected);

  const DieRegion& first = regions.front();
  DieRegion merged;
  merged.id = new_uuid_v4();
  merged.name = first.name + "_merged";
  merged.polygon = std::move(rings->outer.front());
  double total_area = 0;
  for (const DieRegion& region : regions) {
    merged.dynamic_power_w += region.dynamic_power_w;
    total_area += polygon_area(region.polygon.vertices);
  }
  merged.derating_factor = total_area > 0 ? area_weighted_derating_sum(regions) / total_area : 1;
  merged.leakage_model_id = common_model_id(regions);
  merged.leakage_power_at_t0_override_w.reset();
  merged.priority = std::ranges::min_element(regions, {}, &DieRegion::priority)->priority;
  merged.goal_mode = first.goal_mode;
  merged.average_temperature_goal_k = first.average_temperature_goal_k;
  merged.maximum_temperature_goal_k = first.maximum_temperature_goal_k;
  merged.color = first.color;
  merged.render_mode = first.render_mode;
  merged.visible = first.visible;
  merged.locked = first.locked;
  merged.source_cells = std::move(cells);
  return merged;
}

}  // namespace vorelith
