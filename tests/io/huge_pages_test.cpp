#include "vorelith/io/huge_pages.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vorelith {
namespace {

// Both are hints: the bytes a buffer holds stay, inside the range, on its pages' other bytes and on pages
// that are already there.
TEST(HugePages, HintsKeepTheBytesOfTheBuffer) {
  std::string text(std::size_t{5} << 20, ' ');
  for (std::size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>('a' + k % 26);
  const std::string before = text;
  prefer_huge_pages(text.data() + 3, text.size() - 7);
  fault_in(text.data() + 3, text.size() - 7);
  fault_in(text.data() + 100, 0);
  EXPECT_EQ(text, before);
}

}  // namespace
}  // namespace vorelith
