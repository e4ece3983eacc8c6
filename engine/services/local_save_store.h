#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/save_store.h"

namespace engine {

// The save store on this machine: file "GLOBAL" is GLOBAL.json in the data directory, one JSON
// object whose members are the keys. Each file is read once and kept in memory; a save rewrites
// that one file atomically from memory. A file that cannot be read or parsed, or that is not an
// object, is renamed aside to NAME.json.corrupt-<UTC time> and counts as missing. When the data
// directory cannot be created or written the store says so once and keeps saves in memory.
// Opening a directory removes the temporary files that interrupted writes of the store left.
class LocalSaveStore final : public SaveStore {
 public:
  // `dataDir` is created on the first save; an empty path keeps everything in memory only.
  explicit LocalSaveStore(std::filesystem::path dataDir);
  ~LocalSaveStore() override;
  LocalSaveStore(const LocalSaveStore&) = delete;
  LocalSaveStore& operator=(const LocalSaveStore&) = delete;

  std::optional<nlohmann::json> Load(const std::string& file, const std::string& key) override;
  void Save(const std::string& file, const std::string& key, const nlohmann::json& value) override;
  void Delete(const std::string& file, const std::string& key) override;
  bool KeepCopyAside(const std::string& file, std::string& outcome) override;

  // The saves from now on are the run's last: one that fails says that the run's progress was
  // not saved, rather than that it is kept in memory.
  void SetRunEnding();
  // Why a change did not reach the disk when the latest save of its file failed; empty when
  // every file is saved (always, for a store that keeps everything in memory).
  std::string UnwrittenSaves() const;

  // Moves the store to another directory; what was read or kept in memory so far is forgotten.
  void SetDataDirectory(std::filesystem::path dataDir);
  const std::filesystem::path& DataDirectory() const;

  // Whether `file` may name a store file: 1 to 128 of [A-Za-z0-9_.-], no leading dot, no "..".
  // Other names are refused with a log line, so that no name reaches outside the directory.
  static bool IsValidFileName(std::string_view file);

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace engine
