#pragma once

#include <filesystem>

#include "engine/services/analytics.h"

namespace engine {

// Analytics kept on this machine: every event is one JSON line appended to analytics.jsonl in
// the data directory, stamped with the wall clock in seconds since 1970:
//   {"time": 1797997709.25, "kind": "design", "id": "GameStartLevel:0"}
//   {"time": 1797997709.25, "kind": "progression", "status": "Complete", "p1": "a", "p2": "b"}
// Events sent before Initialize are written too: nothing here needs starting, and dropping
// them would lose the first ones of a run. A log that cannot be written is reported once and
// its events are dropped.
class LocalAnalytics final : public Analytics {
 public:
  // An empty `dataDir` writes nothing.
  explicit LocalAnalytics(std::filesystem::path dataDir);

  void Initialize() override;
  void DesignEvent(const std::string& id) override;
  void ProgressionEvent(ProgressionStatus status, const std::string& p1,
                        const std::string& p2) override;

  bool IsInitialized() const { return m_initialized; }
  void SetDataDirectory(std::filesystem::path dataDir);
  // The log file, or empty when none is written.
  std::filesystem::path LogPath() const;

 private:
  void Append(const std::string& fields);

  std::filesystem::path m_dataDir;
  bool m_initialized = false;
  bool m_failureLogged = false;
};

}  // namespace engine
