#include "game/core/data_proxy.h"

#include "engine/base/log.h"

namespace detail {

void RepairPartialRecord(engine::SaveStore& store, const std::string& file, const std::string& key,
                         const std::vector<std::string>& problems, const nlohmann::json& repaired) {
  std::string reasons;
  for (const std::string& problem : problems) {
    if (!reasons.empty()) reasons += "; ";
    reasons += problem;
  }
  std::string outcome;
  const bool kept = store.KeepCopyAside(file, outcome);
  engine::Log::Warning("save file \"" + file + "\", record \"" + key + "\": " + reasons +
                       ". Defaults used for those fields; " + outcome +
                       (kept ? ", and the file now holds the repaired record." : "."));
  // With the old file safe in its copy, the repaired record goes back at once, so the next
  // start reads a good file instead of making one more copy.
  if (kept) store.Save(file, key, repaired);
}

}  // namespace detail
