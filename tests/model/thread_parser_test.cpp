#include "vorelith/model/thread_parser.hpp"

#include <gtest/gtest.h>

#include <string>

#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

TEST(ThreadParser, ANestedReadLeavesTheOuterDocumentIntact) {
  ThreadParser outer;
  const std::string text = R"({"xM":1.5,"yM":-2})";
  simdjson::dom::element root;
  ASSERT_FALSE(outer.get().parse(text.data(), text.size()).get(root));
  // Reads on the same thread while the outer document is alive, the long one growing a parser's buffers.
  std::string many = "[";
  for (int k = 0; k < 20000; ++k) many += (k ? "," : "") + std::string(R"({"xM":3,"yM":4})");
  many += "]";
  ASSERT_TRUE(from_json<std::vector<Point2D>>(many).has_value());
  ASSERT_TRUE(from_json<Point2D>(R"({"xM":7,"yM":8})").has_value());
  Point2D point{};
  ASSERT_TRUE(read_value(root, point, ReadOptions{}).has_value());
  EXPECT_EQ(point, (Point2D{1.5, -2}));
}

TEST(ThreadParser, ReusedBuffersReadEveryTextAfresh) {
  // A long text, then a short and a faulty one, on the same thread's parser.
  std::string many = "[";
  for (int k = 0; k < 1000; ++k) many += (k ? "," : "") + std::to_string(k);
  many += "]";
  EXPECT_EQ(from_json<std::vector<double>>(many)->size(), 1000u);
  EXPECT_EQ(*from_json<std::vector<double>>("[4,5]"), (std::vector<double>{4, 5}));
  const auto faulty = from_json<std::vector<double>>("[4,");
  ASSERT_FALSE(faulty.has_value());
  EXPECT_TRUE(faulty.error().position.has_value());
  EXPECT_EQ(*from_json<std::vector<double>>("[6]"), (std::vector<double>{6}));
}

}  // namespace
}  // namespace vorelith
