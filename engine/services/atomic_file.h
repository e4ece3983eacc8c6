#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A file that replaces `path` so that a crash at any moment leaves either the old file or the
// new one: it is written to a temporary file in the same folder, which Commit flushes to disk and
// renames over `path`, then flushes the folder itself. The temporary is made by Open, so that a
// path that cannot be written is known before anything is produced. Dropped before Commit, it
// removes the temporary and leaves `path` as it was.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Makes the temporary file. False, with `error` saying why, when the folder is missing or
  // unwritable, or `path` names something other than a regular file (a folder, a FIFO, a device):
  // renaming over those would replace them, and a file could never take their place.
  bool Open(const std::filesystem::path& path, std::string& error);
  // Appends `text`. After a failed write the rest is dropped, and Commit reports the failure.
  void Write(std::string_view text);
  // Puts the file in place; false, with `error`, when a write or one of the steps failed (the
  // temporary is removed and `path` is untouched).
  bool Commit(std::string& error);

 private:
  void Discard();

  std::filesystem::path m_path;
  std::string m_temporary;
  int m_fd = -1;
  std::string m_writeError;  // the first failed write
};

// Replaces the file at `path` with `contents` through an AtomicFile. On failure `path` is
// untouched, `error` says why and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error);

// The name of the file whose write left the temporary file `fileName` behind, or nullopt when
// `fileName` is not one of AtomicFile's temporaries.
std::optional<std::string> AtomicWriteTarget(std::string_view fileName);

}  // namespace engine
