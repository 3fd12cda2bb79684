/*
 * Tests cell coverage counting and the power metrics, plus the two dispatch commands that answer
 * with them. literal_coverage applies the coverage rule directly by testing every cell centre
 * against every outline. compute_coverage is compared with it on fixed cases, on projects drawn by
 * RandomProject, and on crowded and dense outlines built to stress edge crossings. Metrics tests
 * build projects with project_with and check leakage, areas, powers and totals; the command tests
 * pin the exact JSON answers and the rejection text.
 */
#include "vorelith/power/analysis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

// Metres per millimetre; every length in the model is in metres.
constexpr double kMm = 1e-3;

// The rule itself: every cell centre against every outline.
CoverageResult literal_coverage(const GridDefinition& grid, const std::vector<DieRegion>& regions) {
  // Counts are kept in 64 bits but cast to 32 bits at the end, which wraps, so this reference is
  // only used on grids of at most a few thousand cells.
  std::uint64_t covered = 0;
  std::uint64_t multiply = 0;
  for (std::uint32_t i = 0; i < grid.nx; ++i) {
    for (std::uint32_t j = 0; j < grid.ny; ++j) {
      // The centre of cell (i, j) is measured from the grid origin at zero, so a negative cell
      // size puts the centres at negative coordinates.
      const double x = (i + 0.5) * grid.cell_size_x_m;
      const double y = (j + 0.5) * grid.cell_size_y_m;
      int k = 0;
      for (const DieRegion& region : regions) {
        // A centre on an edge or vertex counts as inside; only Outside leaves it uncovered.
        if (point_in_polygon(region.polygon.vertices, x, y) != PointLocation::Outside) ++k;
      }
      if (k >= 1) ++covered;
      if (k >= 2) ++multiply;
    }
  }
  // nx * ny is formed in 64 bits, since two u32 counts can overflow 32 bits.
  const std::uint64_t total = std::uint64_t{grid.nx} * grid.ny;
  // An empty grid gives a fraction of 0 instead of dividing by zero.
  return CoverageResult{static_cast<std::uint32_t>(covered), static_cast<std::uint32_t>(total),
                        static_cast<std::uint32_t>(multiply),
                        total == 0 ? 0.0 : static_cast<double>(covered) / static_cast<double>(total)};
}

// longest_edge_count is set to the larger side and snapping is on. The coverage checks here use
// only the counts and cell sizes.
GridDefinition grid_of(std::uint32_t nx, std::uint32_t ny, double cell_x_m, double cell_y_m) {
  return GridDefinition{std::max(nx, ny), nx, ny, cell_x_m, cell_y_m, true};
}

// 10 x 10 cells of 1 mm.
GridDefinition ten_by_ten() { return grid_of(10, 10, kMm, kMm); }

// A minimal region with zero dynamic power, derating 1 and priority 1; every other field keeps
// DieRegion's defaults, such as visible.
DieRegion region_of(std::vector<Point2D> vertices, std::string id = "r") {
  DieRegion r;
  r.id = std::move(id);
  r.name = r.id;
  r.polygon.vertices = std::move(vertices);
  r.dynamic_power_w = 0;
  r.derating_factor = 1;
  r.priority = 1;
  r.color = "#808080";
  return r;
}

// The corners are given in millimetres and traced counter-clockwise from (x0, y0).
DieRegion rect_mm(double x0, double y0, double x1, double y1, std::string id = "r") {
  return region_of({{x0 * kMm, y0 * kMm}, {x1 * kMm, y0 * kMm}, {x1 * kMm, y1 * kMm}, {x0 * kMm, y1 * kMm}},
                   std::move(id));
}

// One coverage case: the grid, the regions and the expected four fields of CoverageResult.
struct CoverageCase {
  const char* what;
  GridDefinition grid;
  std::vector<DieRegion> regions;
  std::uint32_t covered;
  std::uint32_t total;
  std::uint32_t multiply;
  double fraction;
};

class CoverageCounts : public testing::TestWithParam<CoverageCase> {};

// The three counts must match exactly; the fraction is compared within a few ulps.
TEST_P(CoverageCounts, CountCellCentres) {
  const auto& c = GetParam();
  const CoverageResult result = compute_coverage(c.grid, c.regions);
  EXPECT_EQ(result.covered_cells, c.covered) << c.what;
  EXPECT_EQ(result.total_cells, c.total) << c.what;
  EXPECT_EQ(result.multiply_covered_cells, c.multiply) << c.what;
  EXPECT_DOUBLE_EQ(result.coverage_fraction, c.fraction) << c.what;
}

// A side at x = 5.5 mm runs through the centres of column 5, and those count, giving 60 cells. The
// corner case puts (2.5, 2.5) mm on the centre of cell (2, 2), so one cell is covered. The notch
// removes 2 by 4 cells from a 6 by 6 square: 36 - 8 = 28. In the oversized grids, counts beyond 32
// bits come back as 4294967295, while the fraction uses the true counts: 1e8 / 4.9e9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverageCounts,
    testing::Values(
        CoverageCase{"left half of the die", ten_by_ten(), {rect_mm(0, 0, 5, 10)}, 50, 100, 0, 0.5},
        CoverageCase{
            "a side through a column of centres", ten_by_ten(), {rect_mm(0, 0, 5.5, 10)}, 60, 100, 0, 0.6},
        CoverageCase{"a corner on a centre", ten_by_ten(), {rect_mm(2.5, 2.5, 3.2, 3.2)}, 1, 100, 0, 0.01},
        // 16 + 16 - 4 cells, the 4 shared ones counted once more
        CoverageCase{"overlap on 4 cells",
                     ten_by_ten(),
                     {rect_mm(0, 0, 4, 4, "a"), rect_mm(2, 2, 6, 6, "b")},
                     28,
                     100,
                     4,
                     0.28},
        CoverageCase{"three layers count as multiply covered",
                     ten_by_ten(),
                     {rect_mm(0, 0, 2, 2, "a"), rect_mm(0, 0, 2, 2, "b"), rect_mm(0, 0, 1, 1, "c")},
                     4,
                     100,
                     4,
                     0.04},
        CoverageCase{"a square with a repeated vertex covers its own cells only",
                     ten_by_ten(),
                     {region_of({{0, 0}, {2 * kMm, 0}, {2 * kMm, 0}, {2 * kMm, 2 * kMm}, {0, 2 * kMm}})},
                     4,
                     100,
                     0,
                     0.04},
        CoverageCase{
            "two vertices hold nothing", ten_by_ten(), {region_of({{0, 0}, {0.01, 0.01}})}, 0, 100, 0, 0},
        CoverageCase{"no regions", ten_by_ten(), {}, 0, 100, 0, 0},
        CoverageCase{"outside the grid", ten_by_ten(), {rect_mm(20, 20, 30, 30)}, 0, 100, 0, 0},
        CoverageCase{"grid without columns", grid_of(0, 10, kMm, kMm), {rect_mm(0, 0, 10, 10)}, 0, 0, 0, 0},
        CoverageCase{"triangle",
                     ten_by_ten(),
                     // below the diagonal y = x: centres with j < i, plus the 10 on it
                     {region_of({{0, 0}, {0.01, 0}, {0.01, 0.01}})},
                     55,
                     100,
                     0,
                     0.55},
        CoverageCase{"clockwise outline with a notch",
                     ten_by_ten(),
                     {region_of({{0, 0},
                                 {0, 6 * kMm},
                                 {6 * kMm, 6 * kMm},
                                 {6 * kMm, 0},
                                 {4 * kMm, 0},
                                 {4 * kMm, 4 * kMm},
                                 {2 * kMm, 4 * kMm},
                                 {2 * kMm, 0}})},
                     28,
                     100,
                     0,
                     0.28},
        // 70000 x 70000 cells of 0.1 um: more cells than the result's fields hold; a 1 mm square holds 1e8.
        CoverageCase{"oversized grid, one square",
                     grid_of(70000, 70000, 1e-7, 1e-7),
                     {rect_mm(0, 0, 1, 1)},
                     100000000,
                     4294967295u,
                     0,
                     1e8 / 4.9e9},
        // 3e9 x 2 cells: 6e9 cells covered twice, each count beyond the fields' range.
        CoverageCase{"oversized grid, all covered twice",
                     grid_of(3000000000u, 2, 1e-12, kMm),
                     {rect_mm(-1, -1, 8, 8, "a"), rect_mm(-1, -1, 8, 8, "b")},
                     4294967295u,
                     4294967295u,
                     4294967295u,
                     1.0}),
    testing_cases::name_by_what);

// Random grids and regions, with vertices on a lattice of quarter cells so that sides run through centres
// and corners sit on them, plus free polygons, staircases, repeated vertices, tiny edges and short lists.
class RandomProject {
 public:
  // A fixed seed makes every round the same on each run, so a failing round can be reproduced.
  explicit RandomProject(std::uint32_t seed) : random_(seed) {}

  // Each side has 1 to 24 cells and the x cell size is 0.25 to 1 mm. The y size equals x or is 0.1
  // to 0.9 mm.
  GridDefinition grid() {
    const std::uint32_t nx = pick(1, 24);
    const std::uint32_t ny = pick(1, 24);
    double cell_x = 0.25 * kMm * pick(1, 4);
    double cell_y = pick(0, 1) ? cell_x : 0.1 * kMm * pick(1, 9);
    // pick(0, 20) == 0 has a 1 in 21 chance, so now and then the x cell size is negative or the y
    // cell size is zero.
    if (pick(0, 20) == 0) cell_x = -cell_x;
    if (pick(0, 20) == 0) cell_y = 0;
    return grid_of(nx, ny, cell_x, cell_y);
  }

  // Draws 0 to 6 regions. The default branch gives only 1 or 2 vertices, outlines that enclose
  // nothing.
  std::vector<DieRegion> regions(const GridDefinition& g) {
    std::vector<DieRegion> list;
    const std::uint32_t count = pick(0, 6);
    for (std::uint32_t k = 0; k < count; ++k) {
      std::vector<Point2D> v;
      switch (pick(0, 4)) {
        case 0:
          v = lattice_polygon(g, 4);
          break;
        case 1:
          v = lattice_polygon(g, pick(3, 9));
          break;
        case 2:
          v = free_star(g);
          break;
        case 3:
          v = staircase(g);
          break;
        default:
          v = lattice_polygon(g, pick(1, 2));
          break;
      }
      // Inserts a copy of the first vertex at a random place, which makes a zero-length edge or a
      // repeated point.
      if (!v.empty() && pick(0, 6) == 0) v.insert(v.begin() + pick(0, v.size() - 1), v[0]);
      // Puts a vertex 1e-10 m from the first one, so the outline has a very short edge next to a
      // vertex.
      if (v.size() >= 3 && pick(0, 8) == 0) {
        // a tiny edge next to a vertex
        v.insert(v.begin() + 1, Point2D{v[0].x_m + 1e-10, v[0].y_m + 3e-11});
      }
      list.push_back(region_of(std::move(v), "r" + std::to_string(k)));
    }
    return list;
  }

 private:
  // Both ends of the range can be drawn.
  std::uint32_t pick(std::uint32_t low, std::uint32_t high) {
    return std::uniform_int_distribution<std::uint32_t>(low, high)(random_);
  }

  // The extent of the grid on each axis, positive whatever the sign of the cell size, plus a 1 mm
  // margin.
  double span_x(const GridDefinition& g) { return std::abs(g.nx * g.cell_size_x_m) + kMm; }
  double span_y(const GridDefinition& g) { return std::abs(g.ny * g.cell_size_y_m) + kMm; }

  // Vertices on quarter-cell steps, a little beyond the grid on every side.
  std::vector<Point2D> lattice_polygon(const GridDefinition& g, std::uint32_t n) {
    // Quarter-cell steps put vertices on cell centres and cell edges; a zero y cell size would
    // give a zero step, so 0.25 mm is used instead.
    const double step_x = std::abs(g.cell_size_x_m) / 4;
    const double step_y = g.cell_size_y_m == 0 ? 0.25 * kMm : std::abs(g.cell_size_y_m) / 4;
    std::vector<Point2D> v;
    for (std::uint32_t k = 0; k < n; ++k) {
      // Indices run from -4 to 4n + 4 quarter steps, one cell beyond each end. For nx = 2, pick
      // gives 0 to 16, so x runs from -4 to 12 steps, that is -1 to 3 cells.
      const double x = (static_cast<double>(pick(0, 4 * g.nx + 8)) - 4) * step_x;
      const double y = (static_cast<double>(pick(0, 4 * g.ny + 8)) - 4) * step_y;
      // For a negative cell width, x is mirrored so the outline lies where the centres are.
      v.push_back({g.cell_size_x_m < 0 ? -x : x, y});
    }
    return v;
  }

  // n equal angles from 3 to 40 with random radii of 0.1 to 1.1 times a third of span_x, so the
  // star may be non-convex and may reach past the grid.
  std::vector<Point2D> free_star(const GridDefinition& g) {
    std::uniform_real_distribution<double> unit(0, 1);
    const double cx = unit(random_) * span_x(g) * (g.cell_size_x_m < 0 ? -1 : 1);
    const double cy = unit(random_) * span_y(g);
    const std::uint32_t n = pick(3, 40);
    std::vector<Point2D> v;
    for (std::uint32_t k = 0; k < n; ++k) {
      const double angle = 2 * std::numbers::pi * k / n;
      const double radius = (0.1 + unit(random_)) * span_x(g) / 3;
      v.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return v;
  }

  // A cell-built outline: columns of cells of random heights, traced along cell edges.
  std::vector<Point2D> staircase(const GridDefinition& g) {
    // w takes the sign of the cell width, so the staircase lies on the same side as the centres.
    const double w = std::abs(g.cell_size_x_m) * (g.cell_size_x_m < 0 ? -1 : 1);
    const double h = g.cell_size_y_m == 0 ? 0.25 * kMm : g.cell_size_y_m;
    // last may equal nx, one column past the grid, and heights run up to ny + 1 cells, above it.
    const std::uint32_t first = pick(0, g.nx - 1);
    const std::uint32_t last = pick(first, g.nx);
    // The bottom edge runs along y = 0 from the left side of column `first` to the right side of
    // column `last`.
    std::vector<Point2D> v{{first * w, 0}, {(last + 1) * w, 0}};
    // i runs from last down to first. Each column adds its top-right and then its top-left corner,
    // and the outline closes back to the first vertex at the bottom left.
    for (std::uint32_t i = last + 1; i-- > first;) {
      const double height = pick(1, g.ny + 1) * h;
      v.push_back({(i + 1) * w, height});
      v.push_back({i * w, height});
    }
    return v;
  }

  // Shared by every drawing method, so the order of calls fixes the whole sequence.
  std::mt19937 random_;
};

// On the first mismatch the round stops the test and prints the grid and regions as JSON, so the
// case can be rebuilt.
TEST(Coverage, RowScanAgreesWithTheRuleOnRandomProjects) {
  RandomProject random(4103);
  for (int round = 0; round < 400; ++round) {
    const GridDefinition g = random.grid();
    const std::vector<DieRegion> regions = random.regions(g);
    const CoverageResult expected = literal_coverage(g, regions);
    const CoverageResult found = compute_coverage(g, regions);
    ASSERT_EQ(found, expected) << "round " << round << "\n" << to_json(g) << "\n" << to_json(regions);
  }
}

// Outlines of many long edges, each row of cells crossed by hundreds of them: a star of alternating spikes,
// a saw of thin spikes and a comb whose teeth's sides run through the cell centres, where the on-edge test
// decides.
std::vector<DieRegion> crowded_outlines() {
  // 2000 vertices alternate between radii of 4.5 and 0.7 mm around the die centre at (5, 5) mm, so
  // each row is crossed by many long edges.
  std::vector<Point2D> star;
  for (int k = 0; k < 2000; ++k) {
    const double angle = 2 * std::numbers::pi * k / 2000;
    const double radius = (k % 2 == 0 ? 4.5 : 0.7) * kMm;
    star.push_back({5 * kMm + radius * std::cos(angle), 5 * kMm + radius * std::sin(angle)});
  }
  std::vector<Point2D> saw;
  // 500 thin spikes from y = 0.5 to 9.5 mm at a pitch of 0.018 mm, each 0.009 mm wide at the top.
  // The outline then closes through a strip along y = 0.2 mm.
  for (int k = 0; k < 500; ++k) {
    saw.push_back({(0.5 + k * 0.018) * kMm, 0.5 * kMm});
    saw.push_back({(0.509 + k * 0.018) * kMm, 9.5 * kMm});
  }
  saw.push_back({9.5 * kMm, 0.5 * kMm});
  saw.push_back({9.5 * kMm, 0.2 * kMm});
  saw.push_back({0.5 * kMm, 0.2 * kMm});
  // The base runs along y = 0.2 mm from x = 0.5 to 9 mm. The loop then adds teeth from right to
  // left.
  std::vector<Point2D> comb = {{0.5 * kMm, 0.2 * kMm}, {9 * kMm, 0.2 * kMm}};
  for (int k = 9; k-- > 0;) {
    const double x0 = (0.5 + k) * kMm;  // on the centres of column k
    // Between two teeth the outline dips to y = 1 mm. The first tooth starts at x = 9 mm with no
    // dip and the last ends at x = 0.5 mm, so the outline closes onto the start of the base.
    if (k < 8) comb.push_back({x0 + 0.5 * kMm, 1 * kMm});
    comb.push_back({x0 + 0.5 * kMm, 9.5 * kMm});
    comb.push_back({x0, 9.5 * kMm});
    if (k > 0) comb.push_back({x0, 1 * kMm});
  }
  return {region_of(star, "star"), region_of(saw, "saw"), region_of(comb, "comb")};
}

// Each outline is checked alone and all three together on five grids, including cells only 0.01 mm
// wide or tall on one axis.
TEST(Coverage, CrowdedOutlinesAgreeWithTheRule) {
  const std::vector<DieRegion> outlines = crowded_outlines();
  for (const GridDefinition& grid :
       {ten_by_ten(), grid_of(40, 40, 0.25 * kMm, 0.25 * kMm), grid_of(1000, 3, 0.01 * kMm, 3.3 * kMm),
        grid_of(3, 1000, 3.3 * kMm, 0.01 * kMm), grid_of(10, 600, kMm, kMm / 60)}) {
    for (const DieRegion& region : outlines) {
      EXPECT_EQ(compute_coverage(grid, {region}), literal_coverage(grid, {region})) << region.id;
    }
    EXPECT_EQ(compute_coverage(grid, outlines), literal_coverage(grid, outlines));
  }
}

// Outlines whose edges cross the rows so often that the crossings are counted edge after edge, many of
// them exactly at cell centres, and outlines of so many tiny edges, each near many cells, that the cells
// near edges are put in order by digits.
std::vector<DieRegion> dense_outlines() {
  // A fixed seed gives the same dense outlines on every run.
  std::mt19937 random(20261218);
  std::uniform_int_distribution<int> centre(0, 9);
  // 60 vertices, each on a cell centre of the 1 mm grid, joined into a self-crossing outline.
  std::vector<Point2D> through_centres;
  for (int k = 0; k < 60; ++k)
    through_centres.push_back({(centre(random) + 0.5) * kMm, (centre(random) + 0.5) * kMm});
  // Steps of 1e-9 m: the on-edge test takes points up to 2 mm from each.
  std::vector<Point2D> tiny_steps;
  // 20000 vertices step 1e-9 m in x and zigzag 1e-10 m in y from (5, 5) mm. The outline then
  // closes through (9, 1) mm and (1, 1) mm.
  for (int k = 0; k < 20000; ++k) tiny_steps.push_back({5 * kMm + k * 1e-9, 5 * kMm + (k % 2) * 1e-10});
  tiny_steps.push_back({9 * kMm, 1 * kMm});
  tiny_steps.push_back({1 * kMm, 1 * kMm});
  return {region_of(through_centres, "through centres"), region_of(tiny_steps, "tiny steps")};
}

// The third grid has a negative cell width, so its centres lie at negative x and away from these
// outlines.
TEST(Coverage, DenseOutlinesAgreeWithTheRule) {
  for (const GridDefinition& grid :
       {ten_by_ten(), grid_of(20, 20, kMm / 2, kMm / 2), grid_of(10, 10, -kMm, kMm)}) {
    for (const DieRegion& region : dense_outlines()) {
      EXPECT_EQ(compute_coverage(grid, {region}), literal_coverage(grid, {region})) << region.id;
    }
  }
}

TEST(Coverage, RepeatedVertexAgreesWithTheRule) {
  // The repeated vertex closes the outline, and once on a cell centre, where its own point is held.
  DieRegion closed = rect_mm(0, 0, 2, 2);
  // Appends a copy of the first vertex, giving a zero-length closing edge.
  closed.polygon.vertices.push_back(closed.polygon.vertices.front());
  DieRegion on_centre = rect_mm(0.5, 0.5, 3.5, 2.5);
  // Duplicates vertex 1 at (3.5, 0.5) mm, which is the centre of cell (3, 0).
  on_centre.polygon.vertices.insert(on_centre.polygon.vertices.begin() + 1, on_centre.polygon.vertices[1]);
  for (const DieRegion& r : {closed, on_centre}) {
    EXPECT_EQ(compute_coverage(ten_by_ten(), {r}), literal_coverage(ten_by_ten(), {r})) << to_json(r);
  }
}

// P0 = 1 W, T0 = 293.15 K, n = 1, gamma = 0.01 per K, Tc = 473.15 K.
AnalyticalLeakageModel reference_model(std::string id, double gamma_per_k = 0.01) {
  // At 120 C (393.15 K), 100 K above T0, the exponent is gamma * 100 = 1 for the default gamma.
  // The model "steep" with gamma 10 gets an exponent of 1300 at 150 C.
  return AnalyticalLeakageModel{std::move(id), "Model", 293.15, 1.0, 1.0, gamma_per_k, 473.15};
}

// Starts from the default project and sets a 10 by 10 mm die, the ten-by-ten grid of 1 mm cells,
// and the given regions and models.
VorelithProject project_with(std::vector<DieRegion> regions, std::vector<LeakageModel> models = {}) {
  VorelithProject p = default_project();
  p.die = Die{"Die", 10 * kMm, 10 * kMm, 0.8 * kMm, 0, 0};
  p.grid = ten_by_ten();
  p.regions = std::move(regions);
  p.leakage_models = std::move(models);
  return p;
}

// model_id picks a leakage model by id, and override_w replaces P0. leakage_w is the expected
// leakage at temperature_c.
struct LeakageCase {
  const char* what;
  std::optional<std::string> model_id;
  std::optional<double> override_w;
  double temperature_c;
  double leakage_w;
};

class MetricsLeakage : public testing::TestWithParam<LeakageCase> {};

// A single 1 mm square region with the given leakage settings is measured against the models "m"
// and "steep".
TEST_P(MetricsLeakage, FollowsModelAndOverride) {
  const auto& c = GetParam();
  DieRegion r = rect_mm(0, 0, 1, 1);
  r.leakage_model_id = c.model_id;
  r.leakage_power_at_t0_override_w = c.override_w;
  const MetricsResult m = compute_metrics(
      project_with({r}, {reference_model("m"), reference_model("steep", 10)}), c.temperature_c);
  ASSERT_EQ(m.regions.size(), 1u);
  // Both the region's leakage and the project total must match within an absolute 1e-12 W.
  EXPECT_NEAR(m.regions[0].leakage_power_w, c.leakage_w, 1e-12) << c.what;
  EXPECT_NEAR(m.total_leakage_power_w, c.leakage_w, 1e-12) << c.what;
}

// An override scales the model result, so at 120 C it doubles 3.6455 W to 7.2911 W. When no model
// is found, the override alone is the leakage at any temperature, and with no override it is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MetricsLeakage,
    testing::Values(LeakageCase{"model at T0", "m", {}, 20, 1.0},
                    // (393.15 / 293.15) * e^1
                    LeakageCase{"model at 120 C", "m", {}, 120, 3.645548357014066},
                    LeakageCase{"override replaces P0 at T0", "m", 2.0, 20, 2.0},
                    LeakageCase{"override replaces P0 at 120 C", "m", 2.0, 120, 7.291096714028132},
                    // 10 * (423.15 - 293.15) = 1300 > 700
                    LeakageCase{"overflow counts as nothing", "steep", {}, 150, 0.0},
                    LeakageCase{"override without a model is constant", {}, 2.0, -40, 2.0},
                    LeakageCase{"override with an unknown model is constant", "none", 1.5, 85, 1.5},
                    LeakageCase{"unknown model without override", "none", {}, 85, 0.0},
                    LeakageCase{"neither model nor override", {}, {}, 85, 0.0}),
    testing_cases::name_by_what);

// Region a's effective dynamic power is 2 * 0.5 = 1 W. Its override is used as constant leakage
// because it has no model, so its total is 1.25 W and its density is 1.25 / 1e-5. The two-vertex
// line has zero area, and its density is 0 instead of a division by zero.
TEST(Metrics, AreasPowersAndTotals) {
  DieRegion a = rect_mm(0, 0, 2, 5, "a");  // 1e-5 m2
  a.dynamic_power_w = 2;
  a.derating_factor = 0.5;
  a.leakage_power_at_t0_override_w = 0.25;
  DieRegion line = region_of({{0, 0}, {0.005, 0.005}}, "line");
  line.dynamic_power_w = 3;
  DieRegion negative = rect_mm(5, 5, 6, 6, "neg");  // 1e-6 m2
  negative.dynamic_power_w = -1;
  negative.visible = false;

  // The hidden negative region still counts in the totals and in coverage: 10 cells from a and 1
  // from neg give 11. The dynamic total is 1 + 3 - 1 = 3 W.
  const MetricsResult m = compute_metrics(project_with({a, line, negative}), 85);
  const MetricsResult expected{
      {RegionMetrics{"a", 1e-5, 1.0, 0.25, 1.25, 1.25 / 1e-5}, RegionMetrics{"line", 0, 3.0, 0, 3.0, 0},
       RegionMetrics{"neg", 1e-6, -1.0, 0, -1.0, -1.0 / 1e-6}},
      3.0,
      0.25,
      3.25,
      CoverageResult{11, 100, 0, 0.11}};
  ASSERT_EQ(m.regions.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(m.regions[k].region_id, expected.regions[k].region_id);
    EXPECT_NEAR(m.regions[k].area_m2, expected.regions[k].area_m2, 1e-18);
    EXPECT_DOUBLE_EQ(m.regions[k].effective_dynamic_power_w, expected.regions[k].effective_dynamic_power_w);
    EXPECT_DOUBLE_EQ(m.regions[k].leakage_power_w, expected.regions[k].leakage_power_w);
    EXPECT_DOUBLE_EQ(m.regions[k].total_power_w, expected.regions[k].total_power_w);
    EXPECT_NEAR(m.regions[k].power_density_w_per_m2, expected.regions[k].power_density_w_per_m2, 1e-6);
  }
  EXPECT_DOUBLE_EQ(m.total_dynamic_power_w, 3.0);
  EXPECT_DOUBLE_EQ(m.total_leakage_power_w, 0.25);
  EXPECT_DOUBLE_EQ(m.total_power_w, 3.25);
  EXPECT_EQ(m.coverage, expected.coverage);
}

// With no regions, every sum is 0 and the grid still counts its 100 cells.
TEST(Metrics, EmptyProject) {
  const MetricsResult m = compute_metrics(project_with({}), 25);
  EXPECT_EQ(m, (MetricsResult{{}, 0, 0, 0, CoverageResult{0, 100, 0, 0}}));
}

// Shifting the die origin by 5 mm leaves coverage unchanged, because cell centres are measured
// from zero, not from the die origin.
TEST(Metrics, CellCentresIgnoreTheDieOrigin) {
  VorelithProject p = project_with({rect_mm(0, 0, 5, 10)});
  p.die.origin_x_m = 5 * kMm;
  EXPECT_EQ(compute_metrics(p, 25).coverage, (CoverageResult{50, 100, 0, 0.5}));
}

// The answer is exact JSON in the writer's number layout. For example, the 5 by 10 mm region's
// area of 5e-5 m2 is written 0.00005, and its density is 2 / 5e-5 = 40000.
TEST(PowerCommands, MetricsAndCoverageAnswer) {
  DieRegion r = rect_mm(0, 0, 5, 10);
  r.dynamic_power_w = 2;
  const std::string project = to_json(project_with({r}));
  const Answer metrics =
      dispatch_command("vorelith_metrics", R"({"project":)" + project + R"(,"previewTemperatureC":85})");
  ASSERT_EQ(metrics.status, Answer::Status::ok);
  EXPECT_EQ(metrics.json,
            R"({"regions":[{"regionId":"r","areaM2":0.00005,"effectiveDynamicPowerW":2,"leakagePowerW":0,)"
            R"("totalPowerW":2,"powerDensityWPerM2":40000}],"totalDynamicPowerW":2,"totalLeakagePowerW":0,)"
            R"("totalPowerW":2,"coverage":{"coveredCells":50,"totalCells":100,"multiplyCoveredCells":0,)"
            R"("coverageFraction":0.5}})");
  // The coverage command needs only the project and answers with the CoverageResult alone.
  const Answer coverage = dispatch_command("vorelith_coverage", R"({"project":)" + project + "}");
  ASSERT_EQ(coverage.status, Answer::Status::ok);
  EXPECT_EQ(coverage.json,
            R"({"coveredCells":50,"totalCells":100,"multiplyCoveredCells":0,"coverageFraction":0.5})");
}

// Without previewTemperatureC the metrics command is rejected, and the answer is a JSON string
// that names the key and the command.
TEST(PowerCommands, MetricsNeedsThePreviewTemperature) {
  const Answer answer =
      dispatch_command("vorelith_metrics", R"({"project":)" + to_json(project_with({})) + "}");
  EXPECT_EQ(answer.status, Answer::Status::rejected);
  EXPECT_EQ(answer.json,
            R"("invalid args `previewTemperatureC` for command `vorelith_metrics`: command vorelith_metrics )"
            R"(missing required key previewTemperatureC")");
}

}  // namespace
}  // namespace vorelith
