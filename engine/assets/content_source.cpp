/*
 * Supplies content files from a folder on disk or from a map in memory, behind the same read and
 * list calls. List gives paths relative to the content root, which is the form Read takes. The
 * disk side checks a path in stages before opening the file, and each stage reports its own
 * reason. Neither source caches a read: each successful call fills the caller's buffer afresh.
 */
#include "engine/assets/content_source.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// True when `path` names something inside `root` once links are followed.
bool StaysInside(const fs::path& root, const fs::path& path) {
  // Both paths are resolved before comparing, since the root itself may be reached through a link.
  std::error_code error;
  const fs::path realRoot = fs::weakly_canonical(root, error);
  if (error) return false;
  const fs::path realPath = fs::weakly_canonical(path, error);
  if (error) return false;
  const fs::path relative = realPath.lexically_relative(realRoot);
  // The first component decides: for root /c, /c/a/b gives a/b and is inside, while /d/x gives
  // ../d/x and is not. An empty result means the two have no common base, such as different
  // drives.
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

DirectorySource::DirectorySource(fs::path root) : m_root(std::move(root)) {}

bool DirectorySource::Read(const std::string& path, std::vector<uint8_t>& bytes,
                           std::string& error) const {
  const fs::path full = m_root / fs::path(path);
  std::error_code code;
  if (!fs::exists(full, code)) {
    error = "no such file";
    return false;
  }
  if (!StaysInside(m_root, full)) {
    error = "the file lies outside the content folder";
    return false;
  }
  if (!fs::is_regular_file(full, code)) {
    error = "not a regular file";
    return false;
  }
  const uintmax_t size = fs::file_size(full, code);
  if (code) {
    error = "cannot read its size: " + code.message();
    return false;
  }
  // Tested before the resize, so an oversized file never claims its memory. Exactly 64 MB still
  // passes.
  if (size > kMaxContentFileSize) {
    error = "the file is larger than " + std::to_string(kMaxContentFileSize >> 20) + " MB";
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    error = "cannot open it";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  // An empty file succeeds with an empty buffer; the read is skipped because data() may then be
  // null.
  if (size > 0 &&
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot read it";
    return false;
  }
  return true;
}

std::vector<std::string> DirectorySource::List(const std::string& folder) const {
  std::vector<std::string> files;
  const fs::path base = m_root / folder;
  std::error_code code;
  if (!fs::is_directory(base, code)) return files;
  // Links are not followed while listing, so a looping link cannot make the walk endless.
  for (auto it = fs::recursive_directory_iterator(
           base, fs::directory_options::skip_permission_denied, code);
       !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
    // Depth 0 is the folder itself, so files up to 16 folders below it are listed and deeper ones
    // are passed over.
    if (it.depth() > 16) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(code)) continue;
    files.push_back(it->path().lexically_relative(m_root).generic_string());
  }
  // The file system gives entries in no fixed order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string DirectorySource::Describe() const {
  return "content folder " + m_root.string();
}

void MemorySource::Add(std::string path, std::string_view text) {
  m_files[std::move(path)] = std::vector<uint8_t>(text.begin(), text.end());
}

void MemorySource::Add(std::string path, std::vector<uint8_t> bytes) {
  m_files[std::move(path)] = std::move(bytes);
}

bool MemorySource::Read(const std::string& path, std::vector<uint8_t>& bytes,
                        std::string& error) const {
  auto it = m_files.find(path);
  if (it == m_files.end()) {
    error = "no such file";
    return false;
  }
  bytes = it->second;
  return true;
}

std::vector<std::string> MemorySource::List(const std::string& folder) const {
  std::vector<std::string> files;
  // The slash keeps "templates" from matching "templates2/Cube.json". The map is ordered by path,
  // so the result comes out sorted without a sort.
  const std::string prefix = folder + "/";
  for (const auto& [path, bytes] : m_files) {
    if (path.starts_with(prefix)) files.push_back(path);
  }
  return files;
}

}  // namespace engine
