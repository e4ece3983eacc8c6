/*
 * Shared helpers for the service tests: a self-removing temporary directory, a replaceable wall
 * clock and small functions to read, write and list files. The two classes work by scope, undoing
 * in their destructors what they set up. The file functions report no errors themselves, so a
 * problem shows up as empty or missing content in the calling test.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "support/log_capture.h"

namespace engine::test {

// A fresh directory under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X characters inside this string's own buffer, so afterwards pattern
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "sawrun-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary directory";
    m_path = pattern;
  }
  ~TempDir() {
    // The error_code overloads are used throughout because an exception leaving a destructor would
    // end the test program.
    std::error_code ec;
    // A test may have made a folder read-only; open everything again so that it can go.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // Runs before the increment that descends into the entry, so a locked folder is opened in
      // time. Adding keeps the bits already set.
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
  }
  // A copy would remove the same folder a second time, possibly while the other object still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

// Installs a wall clock fixed at `seconds` for its lifetime.
class FixedWallClock final : public WallClock {
 public:
  // Registers its own address, which is why copying is deleted. The destructor installs nullptr
  // and not the previous clock, so do not nest two of these.
  explicit FixedWallClock(double seconds) : m_seconds(seconds) { SetWallClock(this); }
  ~FixedWallClock() override { SetWallClock(nullptr); }
  FixedWallClock(const FixedWallClock&) = delete;
  FixedWallClock& operator=(const FixedWallClock&) = delete;

  double SecondsSinceEpoch() const override { return m_seconds; }
  void Set(double seconds) { m_seconds = seconds; }

 private:
  double m_seconds;
};

// Binary mode leaves the bytes unchanged. A file that cannot be opened reads as empty, the same as
// an empty file.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces existing content but creates no folders; the parent must exist.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The names directly inside `dir`, sorted.
inline std::set<std::string> Entries(const std::filesystem::path& dir) {
  std::set<std::string> names;
  // With an error code, a folder that cannot be opened gives an empty set instead of an exception,
  // so a missing folder looks like an empty one.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace engine::test
