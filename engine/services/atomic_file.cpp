#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

AtomicFile::~AtomicFile() {
  Discard();
}

bool AtomicFile::Open(const std::filesystem::path& path, std::string& error) {
  Discard();
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "no folder " + folder.string();
    return false;
  }
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::directory) {
    error = "it is a folder";
    return false;
  }
  if (type != std::filesystem::file_type::not_found &&
      type != std::filesystem::file_type::regular) {
    error = "it is not a regular file";
    return false;
  }
  // A leading dot keeps the temporary out of the names a store accepts, so it never shadows one.
  std::string name =
      (folder / ("." + path.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = Describe("create temporary file", errno);
    return false;
  }
  m_path = path;
  m_temporary = std::move(name);
  m_fd = fd;
  m_writeError.clear();
  // mkstemp makes the file private; an output is an ordinary file.
  if (::fchmod(fd, 0644) != 0) m_writeError = Describe("chmod", errno);
  return true;
}

void AtomicFile::Write(std::string_view text) {
  if (m_fd < 0 || !m_writeError.empty()) return;
  WriteAll(m_fd, text, m_writeError);
}

bool AtomicFile::Commit(std::string& error) {
  if (m_fd < 0) {
    error = "the file was never opened";
    return false;
  }
  error = m_writeError;
  if (error.empty() && ::fsync(m_fd) != 0) error = Describe("fsync", errno);
  const int closed = ::close(m_fd);
  m_fd = -1;
  if (closed != 0 && error.empty()) error = Describe("close", errno);
  if (error.empty() && ::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
    error = Describe("rename", errno);
  }
  if (!error.empty()) {
    Discard();
    return false;
  }
  m_temporary.clear();
  SyncFolder(m_path.has_parent_path() ? m_path.parent_path() : std::filesystem::path("."));
  return true;
}

void AtomicFile::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error) {
  AtomicFile file;
  if (!file.Open(path, error)) return false;
  file.Write(contents);
  return file.Commit(error);
}

}  // namespace engine
