#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {

std::string Describe(const char* step, int err) {
  return std::string(step) + ": " + std::strerror(err);
}

bool WriteAll(int fd, std::string_view contents, std::string& error) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = Describe("write", errno);
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Flushes the rename itself to disk. Some file systems cannot sync a folder; the file is in
// place by then, so this step is best effort.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kUniqueLength = 6;  // the XXXXXX that mkostemp fills with [A-Za-z0-9]

}  // namespace

std::optional<std::string> AtomicWriteTarget(std::string_view fileName) {
  const size_t minimum = 2 + kTemporaryMark.size() + kUniqueLength;
  if (fileName.size() < minimum || fileName.front() != '.') return std::nullopt;
  const std::string_view unique = fileName.substr(fileName.size() - kUniqueLength);
  const std::string_view mark = fileName.substr(
      fileName.size() - kUniqueLength - kTemporaryMark.size(), kTemporaryMark.size());
  const bool alphanumeric = std::all_of(unique.begin(), unique.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
  if (mark != kTemporaryMark || !alphanumeric) return std::nullopt;
  return std::string(fileName.substr(1, fileName.size() - minimum + 1));
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A leading dot keeps the temporary out of the names a store accepts, so it never shadows one.
  const std::string pattern =
      (folder / ("." + path.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
  std::vector<char> tempName(pattern.begin(), pattern.end());
  tempName.push_back('\0');

  const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Describe("create temporary file", errno);
    return false;
  }
  // mkstemp makes the file private; a save file is an ordinary one.
  bool ok = true;
  if (::fchmod(fd, 0644) != 0) {
    error = Describe("chmod", errno);
    ok = false;
  }
  ok = ok && WriteAll(fd, contents, error);
  if (ok && ::fsync(fd) != 0) {
    error = Describe("fsync", errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Describe("close", errno);
    ok = false;
  }
  if (ok && ::rename(tempName.data(), path.c_str()) != 0) {
    error = Describe("rename", errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(tempName.data());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace engine
