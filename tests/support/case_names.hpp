#pragma once

// Names and prints each case of a value-parameterised suite by its `what`, so that a failing case reads by
// its description in the test list and in the failure message rather than by its bytes. A suite's file
// brings `PrintTo` into its own namespace (`using testing_cases::PrintTo;`) for GoogleTest to find it.

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>

namespace vorelith::testing_cases {

template <class Case>
concept DescribedCase = requires(const Case& c) {
  { c.what } -> std::convertible_to<const char*>;
};

inline constexpr auto name_by_what = [](const auto& info) {
  std::string name;
  for (const char* c = info.param.what; *c != '\0'; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
};

template <DescribedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.what << '"';
}

}  // namespace vorelith::testing_cases
