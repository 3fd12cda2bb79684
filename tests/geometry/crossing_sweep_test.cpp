#include "vorelith/geometry/crossing_sweep.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "support/case_names.hpp"
#include "support/every_pair_crossing.hpp"
#include "vorelith/geometry/geometry.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using Points = std::vector<Point2D>;
using Random = std::mt19937_64;
using testing_geometry::every_pair_self_intersection;

double uniform(Random& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

std::size_t count_between(Random& random, std::size_t low, std::size_t high) {
  return std::uniform_int_distribution<std::size_t>(low, high)(random);
}

// A star of n alternating long and short spikes, turned and placed at random, at times far from the origin.
Points star(Random& random, std::size_t n) {
  const double outer = uniform(random, 1e-3, 1);
  const double inner = outer * uniform(random, 0.05, 0.9);
  const double turn = uniform(random, 0, 2 * std::numbers::pi);
  const double centre = count_between(random, 0, 3) == 0 ? 1000 : uniform(random, -1, 1);
  Points v;
  for (std::size_t k = 0; k < n; ++k) {
    const double angle = turn + 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    const double radius = k % 2 == 0 ? outer : inner;
    v.push_back({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
  }
  return v;
}

Points random_star(Random& random) { return star(random, 2 * count_between(random, 33, 200)); }

// Some vertices given twice in a row: edges of length zero, which cross nothing.
Points star_with_repeated_vertices(Random& random) {
  Points v = random_star(random);
  for (std::size_t k = v.size(); k-- > 0;) {
    if (count_between(random, 0, 9) == 0) v.insert(v.begin() + static_cast<std::ptrdiff_t>(k), v[k]);
  }
  return v;
}

// The tip of one long spike moved past the next long spike's tip: its edges cross that spike's.
Points star_with_bent_spike(Random& random) {
  Points v = random_star(random);
  const std::size_t k = 2 * count_between(random, 0, v.size() / 2 - 2);
  const Point2D from = v[k];
  v[k] = {v[k + 2].x_m + (v[k + 2].x_m - from.x_m) * 0.5, v[k + 2].y_m + (v[k + 2].y_m - from.y_m) * 0.5};
  return v;
}

// Teeth of width `width` (a share of the pitch; 0 makes slits, whose sides run along each other) on a bar.
Points comb(std::size_t teeth, double width, double pitch) {
  Points v = {{0, -1}, {pitch * (static_cast<double>(teeth) - 1) + pitch * width, -1}};
  for (std::size_t k = teeth; k-- > 0;) {
    const double x0 = pitch * static_cast<double>(k);
    const double x1 = x0 + pitch * width;
    if (k + 1 < teeth) v.push_back({x1, 0});
    v.push_back({x1, 10});
    v.push_back({x0, 10});
    if (k > 0) v.push_back({x0, 0});
  }
  return v;
}

Points random_comb(Random& random) {
  return comb(count_between(random, 17, 100), uniform(random, 0.1, 0.9), uniform(random, 1e-6, 1));
}

Points slit_comb(Random& random) { return comb(count_between(random, 17, 100), 0, uniform(random, 1e-3, 1)); }

// One tooth's top right corner moved onto the middle of the next tooth's side (a vertex on an edge), or
// just short of it or just past it.
Points comb_touching_its_neighbour(Random& random) {
  const std::size_t teeth = count_between(random, 17, 60);
  Points v = comb(teeth, 0.5, 1);
  const std::size_t tooth = count_between(random, 1, teeth - 2);
  // The top right corner of tooth k comes third among its vertices, counting from the bar's right end.
  const std::size_t corner = 2 + (teeth - 1 - tooth) * 4 - 1 + 1;
  const double offsets[] = {0, 1e-13, -1e-13, 1e-12, -1e-12, 1e-9};
  v[corner] = {static_cast<double>(tooth + 1) + offsets[count_between(random, 0, 5)], 5};
  return v;
}

// Thin spikes along x on a base, closed under the base.
Points saw(Random& random) {
  const std::size_t spikes = count_between(random, 33, 200);
  const double pitch = uniform(random, 1e-7, 1e-2);
  const double height = uniform(random, 1, 1e4) * pitch;
  Points v;
  for (std::size_t k = 0; k < spikes; ++k) {
    v.push_back({pitch * static_cast<double>(k), 0});
    v.push_back({pitch * (static_cast<double>(k) + 0.5), height});
  }
  v.push_back({pitch * static_cast<double>(spikes), 0});
  v.push_back({pitch * static_cast<double>(spikes), -pitch});
  v.push_back({0, -pitch});
  return v;
}

// A band wound as a spiral: out along one arm, back along the other, `gap` inside it. Arms closer than a
// turn's spacing stay apart; wider ones run across the next turn.
Points spiral(Random& random, double width) {
  const double turns = uniform(random, 1.5, 4);
  // Enough steps to a turn that the chords of an arm keep clear of the next turn.
  const auto steps = static_cast<std::size_t>(turns * static_cast<double>(count_between(random, 24, 40)));
  const double spacing = uniform(random, 1e-4, 1);
  Points v;
  const auto at = [&](double share, double offset) {
    const double angle = 2 * std::numbers::pi * turns * share;
    const double radius = spacing * (1 + turns * share) - offset;
    return Point2D{radius * std::cos(angle), radius * std::sin(angle)};
  };
  for (std::size_t k = 0; k <= steps; ++k) v.push_back(at(static_cast<double>(k) / steps, 0));
  for (std::size_t k = steps + 1; k-- > 0;) v.push_back(at(static_cast<double>(k) / steps, width * spacing));
  return v;
}

Points narrow_spiral(Random& random) { return spiral(random, uniform(random, 0.05, 0.9)); }
Points wide_spiral(Random& random) { return spiral(random, uniform(random, 1.1, 2.5)); }

// Vertices on a small lattice: many touches, overlaps along lines and shared points; at times shaken by
// less than the tolerances.
Points lattice(Random& random, double shake) {
  const std::size_t n = count_between(random, 65, 160);
  std::uniform_int_distribution<int> cell(0, 12);
  Points v;
  for (std::size_t k = 0; k < n; ++k) {
    v.push_back(
        {cell(random) + uniform(random, -shake, shake), cell(random) + uniform(random, -shake, shake)});
  }
  return v;
}

Points plain_lattice(Random& random) { return lattice(random, 0); }
Points shaken_lattice(Random& random) { return lattice(random, 5e-13); }

// A clean outline with one vertex moved onto a non-adjacent edge, or as near to it as rounding goes.
Points vertex_near_an_edge(Random& random) {
  Points v = count_between(random, 0, 1) == 0 ? random_star(random) : random_comb(random);
  const std::size_t n = v.size();
  const std::size_t k = count_between(random, 0, n - 1);
  const std::size_t e = (k + count_between(random, 2, n - 3)) % n;
  const Point2D a = v[e];
  const Point2D b = v[(e + 1) % n];
  const double t = uniform(random, 0, 1);
  const double offsets[] = {0, 1e-16, -1e-16, 1e-13, -1e-13, 1e-10};
  const double off = offsets[count_between(random, 0, 5)];
  v[k] = {a.x_m + t * (b.x_m - a.x_m) - off * (b.y_m - a.y_m),
          a.y_m + t * (b.y_m - a.y_m) + off * (b.x_m - a.x_m)};
  return v;
}

// Petals that all start and end at one centre point, on a lattice fine enough for the petals' tips to
// stay apart: every edge touches many others at the centre.
Points flower(std::size_t petals, double radius, double centre) {
  const double lattice = radius * 0x1p-24;
  const auto on_lattice = [&](double c) { return std::round(c / lattice) * lattice; };
  centre = on_lattice(centre);
  Points v;
  for (std::size_t k = 0; k < petals; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(petals);
    const double width = std::numbers::pi / static_cast<double>(petals);
    v.push_back({centre, centre});
    for (const double a : {angle, angle + width}) {
      v.push_back({centre + on_lattice(radius * std::cos(a)), centre + on_lattice(radius * std::sin(a))});
    }
  }
  return v;
}

Points random_flower(Random& random) {
  return flower(count_between(random, 22, 130),
                std::ldexp(1.0, static_cast<int>(count_between(random, 0, 12)) - 10),
                count_between(random, 0, 1) == 0 ? 0 : 1);
}

enum class SweepJudges {
  alone_without_crossing,  // every outline of the kind, none of which crosses itself
  alone,                   // every outline of the kind
  at_times,                // outlines that cross by less than the tolerances are left to the index
};

struct ShapeCase {
  const char* what;
  Points (*make)(Random&);
  SweepJudges judges;
};

const ShapeCase kShapes[] = {
    {"star of alternating spikes", random_star, SweepJudges::alone_without_crossing},
    {"star with a spike bent across the next", star_with_bent_spike, SweepJudges::alone},
    {"star with repeated vertices", star_with_repeated_vertices, SweepJudges::alone_without_crossing},
    {"flower of petals meeting at its centre", random_flower, SweepJudges::alone_without_crossing},
    {"comb", random_comb, SweepJudges::alone_without_crossing},
    {"comb of slits whose sides run along each other", slit_comb, SweepJudges::alone_without_crossing},
    {"comb with a tooth touching the next", comb_touching_its_neighbour, SweepJudges::at_times},
    {"saw of thin spikes", saw, SweepJudges::alone_without_crossing},
    {"narrow spiral", narrow_spiral, SweepJudges::alone_without_crossing},
    {"spiral whose arms cross", wide_spiral, SweepJudges::alone},
    {"lattice outline", plain_lattice, SweepJudges::alone},
    {"lattice outline shaken below the tolerances", shaken_lattice, SweepJudges::at_times},
    {"vertex on or beside a far edge", vertex_near_an_edge, SweepJudges::at_times},
};

class SweepAgainstEveryPair : public testing::TestWithParam<ShapeCase> {};

// The searches give the pair of the rule over every pair; the sweep says no crossing only where there is
// none, and names only a pair that crosses.
TEST_P(SweepAgainstEveryPair, AgreesWithTheRule) {
  Random random(20261217);
  int crossing = 0;
  for (int trial = 0; trial < 100; ++trial) {
    const Points v = GetParam().make(random);
    std::vector<OutlineEdge> edges(v.size());
    write_outline_edges(v, edges);
    const auto expected = every_pair_self_intersection(v);
    ASSERT_EQ(find_self_intersection(v), expected) << "trial " << trial;
    ASSERT_EQ(has_self_intersection(edges), expected.has_value()) << "trial " << trial;
    const SweepResult sweep = sweep_for_crossing(edges);
    switch (sweep.verdict) {
      case SweepVerdict::NoCrossing:
        ASSERT_FALSE(expected) << "trial " << trial;
        break;
      case SweepVerdict::Crossing: {
        const auto [i, j] = sweep.pair;
        ASSERT_TRUE(i + 2 <= j && !(i == 0 && j + 1 == v.size())) << "trial " << trial;
        ASSERT_TRUE(edges_cross_properly(edges[i], edges[j])) << "trial " << trial;
        break;
      }
      case SweepVerdict::Undecided:
        ASSERT_EQ(GetParam().judges, SweepJudges::at_times) << "trial " << trial;
        break;
    }
    if (expected) ++crossing;
  }
  if (GetParam().judges == SweepJudges::alone_without_crossing) {
    EXPECT_EQ(crossing, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Outlines, SweepAgainstEveryPair, testing::ValuesIn(kShapes),
                         testing_cases::name_by_what);

// A star of many spikes: its edges' boxes all overlap near the centre, so an index over them meets nearly
// every pair; the sweep judges it alone, with a crossing too.
TEST(SweepForCrossing, JudgesALargeStarAlone) {
  Random random(7);
  Points v = star(random, 100'000);
  std::vector<OutlineEdge> edges(v.size());
  write_outline_edges(v, edges);
  EXPECT_EQ(sweep_for_crossing(edges).verdict, SweepVerdict::NoCrossing);
  EXPECT_FALSE(has_self_intersection(edges));
  EXPECT_EQ(find_self_intersection(v), std::nullopt);

  v[50'000] = {v[50'002].x_m * 1.5 - v[50'000].x_m * 0.5, v[50'002].y_m * 1.5 - v[50'000].y_m * 0.5};
  write_outline_edges(v, edges);
  const SweepResult sweep = sweep_for_crossing(edges);
  ASSERT_EQ(sweep.verdict, SweepVerdict::Crossing);
  EXPECT_TRUE(edges_cross_properly(edges[sweep.pair.first_edge], edges[sweep.pair.second_edge]));
  EXPECT_TRUE(has_self_intersection(edges));
}

// Outlines whose edges touch, overlap or nearly meet far from their neighbours along the outline. The
// sweep judges exact touches alone; it leaves to the index only edges that cross by less than the
// tolerances.
struct TouchCase {
  const char* what;
  Points outline;
  bool crosses;
  SweepVerdict verdict;
};

const TouchCase kTouches[] = {
    {"vertex on a far edge",
     {{0, 0}, {4, 0}, {4, 4}, {2, 0.5}, {2, 0}, {1, 4}},
     false,
     SweepVerdict::NoCrossing},
    {"two corners at one point",
     {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 2}},
     false,
     SweepVerdict::NoCrossing},
    {"edges overlapping along a line",
     {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 0}, {2, 0}, {2, -1}, {0, -1}},
     false,
     SweepVerdict::NoCrossing},
    {"spike running back along itself",
     {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 1}, {0, 1}},
     false,
     SweepVerdict::NoCrossing},
    {"vertex past a far edge by less than the tolerance",
     {{0, 0}, {4, 0}, {4, 4}, {2, -1e-13}, {0, 4}},
     false,
     SweepVerdict::Undecided},
    {"vertex short of a far edge by less than the tolerance",
     {{0, 0}, {4, 0}, {4, 4}, {2, 1e-13}, {0, 4}},
     false,
     SweepVerdict::NoCrossing},
    {"outline beyond the sizes whose orientations are exact",
     {{0, 0}, {1e100, 0}, {1e100, 1e100}, {0, 1e100}, {0, 5e99}},
     false,
     SweepVerdict::Undecided},
    {"vertex past a far edge by more than the tolerance",
     {{0, 0}, {4, 0}, {4, 4}, {2, -1e-9}, {0, 4}},
     true,
     SweepVerdict::Crossing},
};

class SweepOverTouches : public testing::TestWithParam<TouchCase> {};

TEST_P(SweepOverTouches, JudgesAsTheRule) {
  const Points& v = GetParam().outline;
  std::vector<OutlineEdge> edges(v.size());
  write_outline_edges(v, edges);
  EXPECT_EQ(every_pair_self_intersection(v).has_value(), GetParam().crosses);
  EXPECT_EQ(has_self_intersection(edges), GetParam().crosses);
  EXPECT_EQ(sweep_for_crossing(edges).verdict, GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Outlines, SweepOverTouches, testing::ValuesIn(kTouches),
                         testing_cases::name_by_what);

// Whether any edge of one outline crosses an edge of the other properly, every pair tested.
bool every_pair_crosses_between(std::span<const OutlineEdge> first, std::span<const OutlineEdge> second) {
  for (const OutlineEdge& a : first) {
    for (const OutlineEdge& b : second) {
      if (edges_cross_properly(a, b)) return true;
    }
  }
  return false;
}

// The same outline with each edge cut into `pieces` straight pieces.
Points refined(const Points& v, std::size_t pieces) {
  Points out;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const Point2D& a = v[k];
    const Point2D& b = v[(k + 1) % v.size()];
    for (std::size_t s = 0; s < pieces; ++s) {
      const double share = static_cast<double>(s) / static_cast<double>(pieces);
      out.push_back({a.x_m + (b.x_m - a.x_m) * share, a.y_m + (b.y_m - a.y_m) * share});
    }
  }
  return out;
}

// Pairs of outlines whose edges touch, overlap, nearly meet or cross. The sweep over both judges exact
// touches alone and leaves undecided the edges that cross by less than the tolerances and a crossing within
// one outline; cut into many pieces, the pair classification takes the sweep and judges as before.
struct PairCase {
  const char* what;
  Points second;  // against the square kSquare
  bool crosses;
  SweepVerdict verdict;
  PolygonRelation relation;
};

const Points kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

const PairCase kPairs[] = {
    {"touching at a vertex",
     {{4, 4}, {8, 4}, {8, 8}, {4, 8}},
     false,
     SweepVerdict::NoCrossing,
     PolygonRelation::Touching},
    {"sharing an edge",
     {{4, 0}, {8, 0}, {8, 4}, {4, 4}},
     false,
     SweepVerdict::NoCrossing,
     PolygonRelation::Touching},
    {"overlapping along a line",
     {{4, 1}, {8, 1}, {8, 3}, {4, 3}},
     false,
     SweepVerdict::NoCrossing,
     PolygonRelation::Touching},
    {"one inside the other",
     {{1, 1}, {3, 1}, {3, 3}, {1, 3}},
     false,
     SweepVerdict::NoCrossing,
     PolygonRelation::FirstContainsSecond},
    {"crossing",
     {{2, 2}, {6, 2}, {6, 6}, {2, 6}},
     true,
     SweepVerdict::Crossing,
     PolygonRelation::Overlapping},
    {"vertex short of an edge by less than the tolerance",
     {{4 + 1e-14, 2}, {8, 1}, {8, 3}},
     false,
     SweepVerdict::NoCrossing,
     PolygonRelation::Touching},
    {"vertex past an edge by less than the tolerance",
     {{4 - 1e-14, 2}, {8, 1}, {8, 3}},
     false,
     SweepVerdict::Undecided,
     PolygonRelation::Touching},
    {"vertex past an edge by more than the tolerance",
     {{4 - 1e-9, 2}, {8, 1}, {8, 3}},
     true,
     SweepVerdict::Crossing,
     PolygonRelation::Overlapping},
    {"crossing itself beside the square",
     {{4, 1}, {6, 3}, {6, 1}, {4, 3}},
     false,
     SweepVerdict::Undecided,
     PolygonRelation::Touching},
};

class SweepBetweenOutlines : public testing::TestWithParam<PairCase> {};

TEST_P(SweepBetweenOutlines, JudgesAsTheRule) {
  const PairCase& pair = GetParam();
  for (const std::size_t pieces : {1, 41}) {
    const Points first = refined(kSquare, pieces);
    const Points second = refined(pair.second, pieces);
    std::vector<OutlineEdge> first_edges(first.size());
    std::vector<OutlineEdge> second_edges(second.size());
    write_outline_edges(first, first_edges);
    write_outline_edges(second, second_edges);
    EXPECT_EQ(every_pair_crosses_between(first_edges, second_edges), pair.crosses) << pieces << " pieces";
    EXPECT_EQ(sweep_for_crossing_between(first_edges, second_edges), pair.verdict) << pieces << " pieces";
    EXPECT_EQ(classify_polygon_pair(first, second), pair.relation) << pieces << " pieces";
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, SweepBetweenOutlines, testing::ValuesIn(kPairs), testing_cases::name_by_what);

// Two random stars, at times turned against each other (crossing), scaled into each other (nested) or
// moved tip to tip: a Crossing names a pair that crosses, a NoCrossing a pair with none.
TEST(SweepForCrossingBetween, AgreesWithEveryPair) {
  Random random(20261218);
  int apart = 0;
  int crossing = 0;
  for (int trial = 0; trial < 50; ++trial) {
    const Points first = random_star(random);
    Points second = first;
    const double centre_x = (first[0].x_m + first[first.size() / 2].x_m) / 2;
    const double centre_y = (first[0].y_m + first[first.size() / 2].y_m) / 2;
    const double scale = uniform(random, 0.3, 1.2);
    const double turn = count_between(random, 0, 1) == 0 ? 0 : uniform(random, 0, 1);
    const double shift = count_between(random, 0, 2) == 0 ? 2 * (first[0].x_m - centre_x) : 0;
    for (Point2D& p : second) {
      const double dx = (p.x_m - centre_x) * scale;
      const double dy = (p.y_m - centre_y) * scale;
      p = {centre_x + shift + dx * std::cos(turn) - dy * std::sin(turn),
           centre_y + dx * std::sin(turn) + dy * std::cos(turn)};
    }
    std::vector<OutlineEdge> first_edges(first.size());
    std::vector<OutlineEdge> second_edges(second.size());
    write_outline_edges(first, first_edges);
    write_outline_edges(second, second_edges);
    const bool expected = every_pair_crosses_between(first_edges, second_edges);
    switch (sweep_for_crossing_between(first_edges, second_edges)) {
      case SweepVerdict::NoCrossing:
        ASSERT_FALSE(expected) << "trial " << trial;
        ++apart;
        break;
      case SweepVerdict::Crossing:
        ASSERT_TRUE(expected) << "trial " << trial;
        ++crossing;
        break;
      case SweepVerdict::Undecided:
        break;
    }
  }
  EXPECT_GT(apart, 10);
  EXPECT_GT(crossing, 10);
  EXPECT_GT(apart + crossing, 45);
}

// A flower of many petals: every edge meets the others at its centre; the sweep judges it alone.
TEST(SweepForCrossing, JudgesALargeFlowerAlone) {
  const Points v = flower(20'000, 0.004, 0.005);
  std::vector<OutlineEdge> edges(v.size());
  write_outline_edges(v, edges);
  EXPECT_EQ(sweep_for_crossing(edges).verdict, SweepVerdict::NoCrossing);
  EXPECT_FALSE(has_self_intersection(edges));
}

}  // namespace
}  // namespace vorelith
