#include "game/core/data_proxy.h"

#include "engine/base/log.h"

namespace detail {

void ReportPartialRecord(engine::SaveStore& store, const std::string& file, const std::string& key,
                         const std::vector<std::string>& problems) {
  std::string reasons;
  for (const std::string& problem : problems) {
    if (!reasons.empty()) reasons += "; ";
    reasons += problem;
  }
  engine::Log::Warning("save file \"" + file + "\", record \"" + key + "\": " + reasons +
                       ". Defaults used for those fields; the file is kept aside.");
  store.KeepCopyAside(file, key + ": " + reasons);
}

}  // namespace detail
