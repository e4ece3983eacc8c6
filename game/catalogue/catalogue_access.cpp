#include "game/catalogue/catalogue_access.h"

#include <string>

#include "engine/base/log.h"

namespace {

class NoCatalogues final : public CatalogueAccess {
 public:
  SawItem GetSawItem(int id) const override {
    engine::Log::Error("Catalogues.GetSawItem: no saw catalogue is placed for model " +
                       std::to_string(id) + "; using a default model");
    return {};
  }
  int32_t SawModelCount() const override { return 0; }
  int32_t LevelCubeCount() const override { return 0; }
  int32_t PlayingLevel() const override { return 0; }
  std::optional<float> LevelFinishZ() const override { return std::nullopt; }
};

const NoCatalogues kNoCatalogues;
const CatalogueAccess* g_installed = &kNoCatalogues;

}  // namespace

const CatalogueAccess& Catalogues() {
  return *g_installed;
}

void InstallCatalogues(const CatalogueAccess& access) {
  g_installed = &access;
}
