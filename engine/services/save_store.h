#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps values under text keys inside named files.
class SaveStore {
 public:
  virtual ~SaveStore() = default;

  // The value under `key` in the file named `file`; nullopt when the file or the key is
  // missing. A file that cannot be read or parsed counts as missing, and the store keeps it
  // aside rather than overwrite it later.
  virtual std::optional<nlohmann::json> Load(const std::string& file, const std::string& key) = 0;
  // Stores `value` under `key`, creating the file if needed; the other keys are kept.
  virtual void Save(const std::string& file, const std::string& key,
                    const nlohmann::json& value) = 0;
  // Removes `key` from the file; no effect when either is missing.
  virtual void Delete(const std::string& file, const std::string& key) = 0;
  // Keeps a copy of the file as it is now beside it (a record that loaded only in part, so
  // that repairing it loses nothing). True when the copy is safely stored. Logs nothing:
  // `outcome` says what happened, worded to end the caller's one log line.
  virtual bool KeepCopyAside(const std::string& file, std::string& outcome) = 0;
};

}  // namespace engine
