#include "game/level/level_content_types.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/catalogue/saw_config.h"
#include "game/level/catalogue_checks.h"
#include "game/level/game_manager.h"
#include "game/level/level_scene_checks.h"
#include "game/level/rail_checks.h"
#include "game/runner/gate_checks.h"
#include "game/runner/level_ranges.h"
#include "game/runner/runner_content_types.h"
#include "game/runner/wall.h"

namespace {

// The field a placement of each type reads its template from.
const char* TemplateFieldOf(PlacementType type) {
  switch (type) {
    case PlacementType::Wall:
      return "wall";
    case PlacementType::WallGroup:
      return "wallGroup";
    case PlacementType::PixelObject:
      return "pixel";
    case PlacementType::Roadblock:
      return "roadblock";
    case PlacementType::EndPoint:
      return "EndPoint";
    case PlacementType::RainbowWall:
      return "RainbowWall";
  }
  // Reached for a value outside the enum's names; the result must not be turned into a
  // std::string.
  return nullptr;
}

void RegisterCatalogues(engine::ComponentRegistry& registry) {
  registry.AddEnum<PlacementType>("PlacementType",
                                  {{"Wall", PlacementType::Wall},
                                   {"WallGroup", PlacementType::WallGroup},
                                   {"PixelObject", PlacementType::PixelObject},
                                   {"Roadblock", PlacementType::Roadblock},
                                   {"EndPoint", PlacementType::EndPoint},
                                   {"RainbowWall", PlacementType::RainbowWall}},
                                  /*open=*/true);
  registry.AddRecordType<Placement>("Placement")
      .Field("type", &Placement::type)
      .Field("position", &Placement::position)
      .Field("wall", &Placement::wall)
      .Field("wallNum", &Placement::wallNum)
      .Field("wallRatio", &Placement::wallRatio)
      .Field("wallMoveAble", &Placement::wallMoveAble)
      .Field("wallMoveTarget", &Placement::wallMoveTarget)
      .Field("wallMoveTime", &Placement::wallMoveTime)
      .Field("wallGroup", &Placement::wallGroup)
      .Field("pixel", &Placement::pixel)
      .Field("roadblock", &Placement::roadblock)
      .Field("roadblockMoveAble", &Placement::roadblockMoveAble)
      .Field("roadblockMoveTarget", &Placement::roadblockMoveTarget)
      .Field("roadblockMoveTime", &Placement::roadblockMoveTime)
      .Field("EndPoint", &Placement::EndPoint)
      .Field("RainbowWall", &Placement::RainbowWall)
      .Validate([](const Placement& p, engine::ReadContext& ctx, const std::string& pointer) {
        const engine::TemplatePtr* piece = PlacedTemplate(p);
        if (!piece) return;  // a type the builder skips; the reader warned about it
        const std::string field = TemplateFieldOf(p.type);
        if (!*piece) {
          ctx.Error(pointer + "/" + field,
                    "a placement of this type needs its " + field + " template");
          return;
        }
        if (p.type == PlacementType::PixelObject || p.type == PlacementType::RainbowWall) {
          CheckPixelArtTemplate(ctx, pointer + "/" + field, **piece);
        }
        if (p.type == PlacementType::Wall) {
          CheckPlacedGateSawIndex(ctx, pointer + "/wallNum", **piece, p.wallNum);
          // The builder copies wallNum and wallRatio into the gate.
          if (const auto* gate = (*piece)->RootComponent<Wall>()) {
            CheckGateNumbers(ctx, *gate, p.wallNum, p.wallRatio, pointer + "/wallNum",
                             pointer + "/wallRatio");
          }
        }
      });
  registry.AddRecordType<ParkourLevel>("ParkourLevel")
      .Field("SceneName", &ParkourLevel::SceneName)
      .Field("PlacementList", &ParkourLevel::PlacementList)
      .Validate(
          [](const ParkourLevel& level, engine::ReadContext& ctx, const std::string& pointer) {
            engine::AssetStore* store = ctx.store();
            if (level.SceneName.empty()) {
              ctx.Error(pointer + "/SceneName", "a level needs the name of its scene");
            } else if (store && !store->HasScene(level.SceneName)) {
              ctx.Error(pointer + "/SceneName", "no scene named '" + level.SceneName + "'");
            }
            CheckPlacementsWithinRails(ctx, pointer, level);
            CheckLevelParts(ctx, pointer, level);
          });
  registry.AddDataType<ParkourLevelConfig>("ParkourLevelConfig")
      .Field("resources", &ParkourLevelConfig::resources)
      .Validate([](const ParkourLevelConfig& config, engine::ReadContext& ctx,
                   const std::string& pointer) {
        if (config.resources.empty())
          ctx.Error(pointer + "/resources", "the level catalogue needs at least one level");
      });

  registry.AddRecordType<SawItem>("SawItem")
      .Field("id", &SawItem::id)
      .Field("Remark", &SawItem::Remark)
      .Field("MoveSpeed", &SawItem::MoveSpeed)
      .Field("Attack", &SawItem::Attack)
      .Field("Price", &SawItem::Price)
      .Field("RotationSpeed", &SawItem::RotationSpeed)
      .Field("Icon", &SawItem::Icon)
      .Field("WallIcon", &SawItem::WallIcon)
      .Field("Platform", &SawItem::Platform)
      .Field("BladeList", &SawItem::BladeList)
      .Validate([](const SawItem& saw, engine::ReadContext& ctx, const std::string& pointer) {
        if (!saw.Platform)
          ctx.Error(pointer + "/Platform", "every saw model needs a Platform template");
        if (saw.BladeList.empty()) {
          ctx.Error(pointer + "/BladeList", "every saw model needs at least one blade template");
        }
        for (size_t i = 0; i < saw.BladeList.size(); ++i) {
          if (!saw.BladeList[i]) {
            ctx.Error(pointer + "/BladeList/" + std::to_string(i),
                      "a blade length step needs its template");
          }
        }
        CheckSawModelRanges(ctx, pointer, saw);
      });
  registry.AddDataType<SawConfig>("SawConfig")
      .Field("resources", &SawConfig::resources)
      .Validate([](const SawConfig& config, engine::ReadContext& ctx, const std::string& pointer) {
        if (config.resources.empty())
          ctx.Error(pointer + "/resources", "the saw catalogue needs at least one model");
      });

  registry.AddComponentType<GameManager>("GameManager")
      .Field("m_ParkourLevelConfig", &GameManager::m_ParkourLevelConfig)
      .Field("m_SawConfig", &GameManager::m_SawConfig);
}

}  // namespace

void RegisterLevelContentTypes(engine::ComponentRegistry& registry) {
  // The cube query's layer mask 64 and the gates' "Player" test depend on these names.
  registry.AddProjectCheck([](const engine::ProjectSettings& project, engine::ReadContext& ctx) {
    // The mask 64 is 1 << 6, which fixes the layer's position as well as its name; on layer 7 the
    // mask would have to be 128.
    if (project.LayerToName(6) != "PixelCube") {
      ctx.Error("/layers",
                "layer 6 must be named PixelCube (the cube queries use the layer mask 64)");
    }
    // Player may sit on any layer, as it is looked up by name.
    if (project.NameToLayer("Player") < 0) ctx.Error("/layers", "a layer must be named Player");
  });
  RegisterCatalogues(registry);
}
