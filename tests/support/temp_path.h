#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

// A path under the system's temporary folder for the test data named `name`, apart for each
// build folder the tests run in: test runs of several checkouts share the machine's /tmp.
inline std::filesystem::path TempPath(const std::string& name) {
  const size_t build = std::hash<std::string>{}(std::filesystem::current_path().string());
  return std::filesystem::temp_directory_path() /
         ("sawrun-" + name + "-" + std::to_string(build % 1000000007));
}

}  // namespace test_support
