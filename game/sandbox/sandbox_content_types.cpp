#include "game/sandbox/sandbox_content_types.h"

#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/read_context.h"
#include "engine/physics/rigid_body.h"
#include "game/runner/saw.h"
#include "game/sandbox/gear.h"
#include "game/sandbox/pin_ball_manager.h"
#include "game/sandbox/rotate_x.h"
#include "game/sandbox/saw_group.h"
#include "game/sandbox/saw_manager.h"
#include "game/sandbox/ui_pin_ball.h"

namespace {

// A spawner's saw must fly on its own: a Saw and a RigidBody on the template's root.
void CheckFreeSawTemplate(const engine::TemplatePtr& saw, engine::ReadContext& ctx,
                          const std::string& pointer) {
  if (!saw) {
    ctx.Error(pointer, "a spawner needs the free saw it puts out");
    return;
  }
  if (saw->rootLayer() < 0) return;  // still being read; checked on its own
  if (!saw->RootComponent<Saw>() || !saw->RootComponent<engine::RigidBody>()) {
    ctx.Error(pointer, "template '" + saw->name() +
                           "' needs a Saw and a RigidBody on its root object to fly free");
  }
}

void CheckSpawnPoints(const std::vector<engine::Ref<engine::SceneObject>>& points,
                      engine::ReadContext& ctx, const std::string& pointer) {
  if (points.empty()) ctx.Error(pointer, "a spawner needs at least one spawn point");
}

}  // namespace

void RegisterSandboxContentTypes(engine::ComponentRegistry& registry) {
  registry.AddComponentType<PinBallManager>("PinBallManager")
      .Field("m_ParkourLevelConfig", &PinBallManager::m_ParkourLevelConfig)
      .Field("m_SawConfig", &PinBallManager::m_SawConfig)
      .Validate([](const PinBallManager& manager, engine::ReadContext& ctx,
                   const std::string& pointer) {
        if (!manager.m_SawConfig) {
          ctx.Error(pointer + "/m_SawConfig", "the sandbox's spawners need its saw catalogue");
        }
        engine::AssetStore* store = ctx.store();
        // A context may come without a store; whether the scene exists cannot be asked then, so
        // the check is skipped.
        if (store && !store->HasScene("demo01")) {
          ctx.Error(pointer, "the sandbox loads the scene demo01: there is no scenes/demo01.json");
        }
      });
  registry.AddComponentType<SawManager>("SawManager")
      .Field("SawTemplate", &SawManager::SawTemplate)
      .Field("TrailTemplate", &SawManager::TrailTemplate)
      .Field("PointList", &SawManager::PointList)
      .Validate(
          [](const SawManager& spawner, engine::ReadContext& ctx, const std::string& pointer) {
            CheckFreeSawTemplate(spawner.SawTemplate, ctx, pointer + "/SawTemplate");
            CheckSpawnPoints(spawner.PointList, ctx, pointer + "/PointList");
          });
  registry.AddComponentType<SawGroup>("SawGroup")
      .Field("PointList", &SawGroup::PointList)
      .Field("SawTemplate", &SawGroup::SawTemplate)
      .Validate([](const SawGroup& spawner, engine::ReadContext& ctx, const std::string& pointer) {
        CheckFreeSawTemplate(spawner.SawTemplate, ctx, pointer + "/SawTemplate");
        CheckSpawnPoints(spawner.PointList, ctx, pointer + "/PointList");
      });
  registry.AddComponentType<Gear>("Gear").Field("direction", &Gear::direction);
  registry.AddComponentType<RotateX>("RotateX");
  // BaseUI is named as the base type so that CheckScreenTemplate, which asks IsA against BaseUI's
  // entry, treats this class as a screen. BaseUI's own entry is made in
  // RegisterScreenContentTypes.
  registry.AddComponentType<UIPinBall, BaseUI>("UIPinBall")
      .Method("AddSaw", &UIPinBall::AddSaw)
      .Method("AddBlade", &UIPinBall::AddBlade)
      .Method("Hide", &UIPinBall::Hide);
}
