#include "vorelith/io/uuid.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vorelith {
namespace {

// More ids than one draw of random bytes holds, so that the pool is refilled on the way.
TEST(NewUuidV4, GivesDistinctVersion4IdsInLowerCaseHex) {
  std::set<std::string> seen;
  for (int k = 0; k < 1000; ++k) {
    const std::string id = new_uuid_v4();
    ASSERT_EQ(id.size(), 36u) << id;
    for (std::size_t i = 0; i < id.size(); ++i) {
      const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      const char c = id[i];
      EXPECT_TRUE(dash ? c == '-' : (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
    }
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    EXPECT_TRUE(seen.insert(id).second) << id;
  }
}

}  // namespace
}  // namespace vorelith
