#include "game/runner/runner_content_types.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_renderer.h"
#include "game/runner/camera_manager.h"
#include "game/runner/change_saw_wall.h"
#include "game/runner/end_point.h"
#include "game/runner/gate_checks.h"
#include "game/runner/gate_feedback.h"
#include "game/runner/level_ranges.h"
#include "game/runner/multiple_wall.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/pixel_object.h"
#include "game/runner/player.h"
#include "game/runner/player_group.h"
#include "game/runner/player_saw.h"
#include "game/runner/roadblock.h"
#include "game/runner/runner_legs.h"
#include "game/runner/saw.h"
#include "game/runner/touch_events.h"
#include "game/runner/wall.h"
#include "game/runner/wall_group.h"
#include "game/runner/wall_kinds.h"

// For callers that refer to a figure template: the error lands on the pointer they pass, the place
// of the reference, and names the template.
void CheckPixelArtTemplate(engine::ReadContext& ctx, const std::string& pointer,
                           const engine::Template& figure) {
  // A template still being read (one that leads back here) is checked on its own.
  if (figure.rootLayer() >= 0 && !figure.RootComponent<PixelObject>()) {
    ctx.Error(pointer, "template '" + figure.name() + "' has no PixelObject on its root object");
  }
}

namespace {

// Gates, gate groups, roadblocks, the finish and the multiplier gates. Only what a designer
// sets is registered: the movement comes from the level builder.
void RegisterTrackPieces(engine::ComponentRegistry& registry) {
  registry.AddComponentType<Wall>("Wall")
      .Field("num", &Wall::num)
      .Field("ratio", &Wall::ratio)
      .Field("FlashColor", &Wall::FlashColor)
      .Validate([](const Wall& gate, engine::ReadContext& ctx, const std::string& pointer) {
        CheckGateNumbers(ctx, gate, gate.num, gate.ratio, pointer + "/num", pointer + "/ratio");
      });
  registry.AddComponentType<AddSawNumWall, Wall>("AddSawNumWall");
  registry.AddComponentType<CutSawNumWall, Wall>("CutSawNumWall");
  registry.AddComponentType<AddBladeNumWall, Wall>("AddBladeNumWall");
  registry.AddComponentType<CutBladeNumWall, Wall>("CutBladeNumWall");
  registry.AddComponentType<AddBladeLengthWall, Wall>("AddBladeLengthWall");
  registry.AddComponentType<CutBladeLengthWall, Wall>("CutBladeLengthWall");
  registry.AddComponentType<AddRotateSpeedWall, Wall>("AddRotateSpeedWall");
  registry.AddComponentType<CutRotateSpeedWall, Wall>("CutRotateSpeedWall");
  registry.AddComponentType<ChangeSawWall, Wall>("ChangeSawWall").Field("sr", &ChangeSawWall::sr);
  registry.AddComponentType<WallGroup>("WallGroup").Field("WallList", &WallGroup::WallList);
  registry.AddComponentType<Roadblock>("Roadblock");
  registry.AddComponentType<EndPoint>("EndPoint");
  registry.AddComponentType<MultipleWall>("MultipleWall")
      .Field("Multiple", &MultipleWall::Multiple);
}

// The group and its runners. Only what a designer sets is registered; the group's other
// values are run-time state.
void RegisterRunners(engine::ComponentRegistry& registry) {
  registry.AddComponentType<PlayerSaw, Saw>("PlayerSaw");
  registry.AddComponentType<Player>("Player").Field("Saw", &Player::Saw);
  registry.AddComponentType<RunnerLegs>("RunnerLegs")
      .Field("LegLeft", &RunnerLegs::LegLeft)
      .Field("LegRight", &RunnerLegs::LegRight)
      .Field("SwingDegrees", &RunnerLegs::SwingDegrees)
      .Field("StridesPerSecond", &RunnerLegs::StridesPerSecond);
  registry.AddComponentType<GateFeedback>("GateFeedback")
      .Field("TextHeight", &GateFeedback::TextHeight);
  registry.AddComponentType<PlayerGroup>("PlayerGroup")
      .Field("X_Left", &PlayerGroup::X_Left)
      .Field("X_Right", &PlayerGroup::X_Right)
      .Field("PlayerTemplate", &PlayerGroup::PlayerTemplate)
      .Field("SizeLabel", &PlayerGroup::SizeLabel)
      .Field("LostTemplate", &PlayerGroup::LostTemplate)
      .Field("MoveSpeed", &PlayerGroup::MoveSpeed)
      .Validate([](const PlayerGroup& group, engine::ReadContext& ctx, const std::string& pointer) {
        if (!(group.X_Left < group.X_Right)) {
          ctx.Error(pointer + "/X_Left", "the left steering limit must lie left of the right one");
        }
        CheckGroupRanges(ctx, pointer, group);
        if (!group.PlayerTemplate) {
          ctx.Error(pointer + "/PlayerTemplate", "a group needs its runner template");
        } else if (group.PlayerTemplate->rootLayer() >= 0 &&
                   !group.PlayerTemplate->RootComponent<Player>()) {
          ctx.Error(pointer + "/PlayerTemplate", "template '" + group.PlayerTemplate->name() +
                                                     "' has no Player on its root object");
        }
      });
}

}  // namespace

void RegisterRunnerContentTypes(engine::ComponentRegistry& registry) {
  RegisterTrackPieces(registry);
  registry.AddComponentType<TouchEvents>("TouchEvents");
  registry.AddComponentType<CameraManager>("CameraManager")
      .Field("FollowTarget", &CameraManager::FollowTarget)
      .Field("WinParticle", &CameraManager::WinParticle)
      .Field("follow", &CameraManager::follow)
      .Field("DesignSize", &CameraManager::DesignSize)
      .Field("ShakeSeconds", &CameraManager::ShakeSeconds)
      .Field("ShakeDistance", &CameraManager::ShakeDistance)
      .Validate(
          [](const CameraManager& camera, engine::ReadContext& ctx, const std::string& pointer) {
            if (!(camera.DesignSize.x > 0.0f && camera.DesignSize.y > 0.0f))
              ctx.Error(pointer + "/DesignSize", "both sides of the design screen must be above 0");
          });
  registry.AddComponentType<PixelCube>("PixelCube")
      .Field("GreyColor", &PixelCube::GreyColor)
      .Method("Fly", static_cast<void (PixelCube::*)()>(&PixelCube::Fly));

  registry.AddComponentType<PixelObject>("PixelObject")
      .Field("Map", &PixelObject::Map)
      .Field("Cube", &PixelObject::Cube)
      .Field("CubeSize", &PixelObject::CubeSize)
      .Field("layer", &PixelObject::layer)
      .Field("MinScale", &PixelObject::MinScale)
      .Field("MaxScale", &PixelObject::MaxScale)
      .Method("CreatePixel", &PixelObject::CreatePixel)
      .Method("EditorCreatePixel", &PixelObject::EditorCreatePixel)
      .Validate([](const PixelObject& figure, engine::ReadContext& ctx,
                   const std::string& pointer) {
        if (!figure.Map) ctx.Error(pointer + "/Map", "a figure needs its picture");
        if (!figure.Cube) {
          ctx.Error(pointer + "/Cube", "a figure needs its cube template");
        } else if (figure.Cube->rootLayer() >= 0) {
          if (!figure.Cube->RootComponent<PixelCube>()) {
            ctx.Error(pointer + "/Cube",
                      "template '" + figure.Cube->name() + "' has no PixelCube on its root object");
          }
          // A knock writes its shade to "_SColor", which shows only as the main colour.
          const auto* renderer = figure.Cube->RootComponent<engine::MeshDrawer>();
          if (!renderer ||
              engine::Material::PropertyName(renderer->material.mainColorProperty()) != "_SColor") {
            ctx.Error(pointer + "/Cube", "template '" + figure.Cube->name() +
                                             "' needs a MeshDrawer on its root whose material's "
                                             "main colour is _SColor");
          }
          const engine::AssetStore* store = ctx.store();
          const int pixelLayer = store ? store->project().NameToLayer("PixelCube") : -1;
          if (pixelLayer >= 0 && figure.Cube->rootLayer() != pixelLayer) {
            ctx.Error(pointer + "/Cube",
                      "template '" + figure.Cube->name() + "' must lie on the layer PixelCube");
          }
        }
        CheckFigureRanges(ctx, pointer, figure);
        if (figure.MinScale > figure.MaxScale) {
          ctx.Error(pointer + "/MinScale", "MinScale must not exceed MaxScale");
        }
        if (figure.layer > 64) ctx.Error(pointer + "/layer", "at most 64 cubes stack on one pixel");
      });

  registry.AddComponentType<Saw>("Saw")
      .Field("PlatformTemplate", &Saw::PlatformTemplate)
      .Field("BladeTemplate", &Saw::BladeTemplate)
      .Field("num", &Saw::num)
      .Field("MoveSpeed", &Saw::MoveSpeed)
      .Field("RotationSpeed", &Saw::RotationSpeed)
      .Validate([](const Saw& saw, engine::ReadContext& ctx, const std::string& pointer) {
        if (saw.num < 0) ctx.Error(pointer + "/num", "a saw cannot have fewer than 0 blades");
        if (saw.MoveSpeed < 0.0f) ctx.Error(pointer + "/MoveSpeed", "a speed cannot be negative");
        if (saw.RotationSpeed < 0.0f) {
          ctx.Error(pointer + "/RotationSpeed", "a turn cannot take negative time");
        }
      });

  // Runners carry saws: PlayerSaw derives from Saw, registered above.
  RegisterRunners(registry);
}
