/*
 * Runs ResolveDataDirectory over a table of inputs: an absolute first value wins, then an absolute
 * home with .local/share appended, and failing both the path is empty.
 */
#include "engine/services/data_directory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DataDirectory, PrefersAnAbsoluteXdgDataHomeThenHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg", "/home/u", "/xdg/prog"},
      {nullptr, "/home/u", "/home/u/.local/share/prog"},
      {"", "/home/u", "/home/u/.local/share/prog"},
      {"relative/xdg", "/home/u", "/home/u/.local/share/prog"},
      {nullptr, nullptr, ""},
      {"", "relative-home", ""},
  };
  for (const Case& c : cases) {
    // A std::string cannot be built from a null pointer, so unset values are swapped for a marker
    // first.
    SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(ResolveDataDirectory(c.xdgDataHome, c.home, "prog"),
              std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace engine
