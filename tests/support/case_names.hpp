#pragma once

// Names each case of a value-parameterised suite after its `what`, so that a failing case reads by its
// description in the test list rather than by its bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vorelith::testing_cases {

inline constexpr auto name_by_what = [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
};

}  // namespace vorelith::testing_cases
