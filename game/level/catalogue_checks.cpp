#include "game/level/catalogue_checks.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/read_context.h"
#include "engine/assets/template.h"
#include "game/catalogue/saw_config.h"
#include "game/runner/change_saw_wall.h"

void CheckSawIndex(engine::ReadContext& ctx, const std::string& pointer, int index) {
  engine::AssetStore* store = ctx.store();
  if (!store) return;
  // A catalogue still loading (one that leads back here) or a broken one is reported on its own.
  const auto saws = store->LoadData<SawConfig>(kSawCatalogueName);
  if (!saws) return;
  const size_t count = saws->resources.size();
  if (index >= 0 && static_cast<size_t>(index) < count) return;
  ctx.Error(pointer, "saw model " + std::to_string(index) + " does not exist: data/" +
                         kSawCatalogueName + ".json has " + std::to_string(count) + " models");
}

void CheckPlacedGateSawIndex(engine::ReadContext& ctx, const std::string& pointer,
                             const engine::Template& gate, int wallNum) {
  // A template still being read (one that leads back here) has no root component yet.
  if (gate.RootComponent<ChangeSawWall>()) CheckSawIndex(ctx, pointer, wallNum);
}
