/*
 * Checks that the dedicated reader for CellList agrees with the generic from_json reader of a
 * std::vector<Cell> on both good and bad input. Each case text goes through both readers. Their
 * results must agree on success, on the cells read and on the exact error text. The cases probe
 * the u32 range of an index, non-integer and non-number indices, cells of the wrong length or
 * kind, and a top level that is not a list.
 */
#include "lib/cell_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

// A named JSON text; the name labels the instantiated test.
struct CellListCase {
  const char* what;
  const char* text;
};

class CellListReading : public testing::TestWithParam<CellListCase> {};

// The cells read, or the fault's text, exactly as the generic reader of a list of cells gives them.
TEST_P(CellListReading, MatchesTheGenericReader) {
  // The generic reader is the reference, so the test does not say which inputs are valid, only
  // that both readers answer them the same way.
  const auto generic = from_json<std::vector<Cell>>(GetParam().text);
  const auto list = from_json<CellList>(GetParam().text);
  // ASSERT stops the test here on a mismatch, so the lines below never dereference a result that
  // holds no value.
  ASSERT_EQ(list.has_value(), generic.has_value());
  if (generic) {
    EXPECT_EQ(list->cells, *generic);
  } else {
    // The fault's wording must match word for word, not only the fact that reading failed.
    EXPECT_EQ(list.error().text(), generic.error().text());
  }
}

// 4294967295 is 2^32 − 1, the largest u32, and 4294967296 is one past it; 18446744073709551615 is
// the largest u64, beyond i64 as well. Whether 4e0 is taken as 4 is left to the generic reader;
// only agreement is checked.
INSTANTIATE_TEST_SUITE_P(Cases, CellListReading,
                         testing::Values(CellListCase{"no cells", "[]"},
                                         CellListCase{
                                             "cells up to the largest u32 in their order with repeats",
                                             "[[0,0],[4294967295,7],[3,4294967295],[0,0]]"},
                                         CellListCase{"negative index", "[[1,2],[-1,2]]"},
                                         CellListCase{"index beyond u32", "[[1,2],[4294967296,0]]"},
                                         CellListCase{"index beyond i64", "[[1,2],[3,18446744073709551615]]"},
                                         CellListCase{"fractional index", "[[1,2],[1.5,2]]"},
                                         CellListCase{"whole index written as a float", "[[1,2],[3,4e0]]"},
                                         CellListCase{"index as a string", R"([[1,2],[3,"4"]])"},
                                         CellListCase{"cell of one index", "[[1,2],[1]]"},
                                         CellListCase{"cell of three indices", "[[1,2],[1,2,3]]"},
                                         CellListCase{"null cell", "[[1,2],null]"},
                                         CellListCase{"cell as an object", R"([[1,2],{"i":1,"j":2}])"},
                                         CellListCase{"object instead of a list", R"({"i":1,"j":2})"},
                                         CellListCase{"null instead of a list", "null"}),
                         testing_cases::name_by_what);

}  // namespace
}  // namespace vorelith
