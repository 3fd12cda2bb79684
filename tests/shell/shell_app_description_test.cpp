/*
 * Tests is_app_page_uri: a URI counts as the app's page only when it starts with the app origin
 * followed by a slash, so the bare origin, look-alike hosts, other schemes and the origin inside
 * another URL's path are all refused.
 */
#include <gtest/gtest.h>

#include "shell/app_description.hpp"

namespace vorelith {
namespace {

TEST(ShellAppDescription, OnlyAddressesUnderTheAppOriginAreThePage) {
  const struct {
    const char* uri;
    bool page;
  } cases[] = {
      {"vorelith://app/index.html", true},
      {"vorelith://app/", true},
      {"vorelith://app/logo.svg?x=1", true},
      {"vorelith://app", false},
      {"vorelith://application/index.html", false},
      {"vorelith://app.example.com/index.html", false},
      {"vorelith-asset://localhost/%2Ftmp%2Fa.png", false},
      {"https://example.com/vorelith://app/", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_app_page_uri(c.uri), c.page) << c.uri;
}

}  // namespace
}  // namespace vorelith
