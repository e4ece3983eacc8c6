#include "game/runner/level_ranges.h"

#include <algorithm>

#include "engine/assets/picture.h"
#include "engine/assets/read_context.h"
#include "engine/assets/template.h"
#include "engine/physics/box_collider.h"
#include "game/catalogue/saw_config.h"
#include "game/core/number_text.h"
#include "game/runner/pixel_object.h"
#include "game/runner/player_group.h"

namespace {

// "0.1", "200", "4294967296": a value as a designer wrote it.
std::string Number(float value) {
  return NumberText::Decimal(value, NumberText::kDoubleDigits, 6, 0, true);
}

bool InRange(float value, float low, float high) {
  return value >= low && value <= high;  // false for NaN
}

bool EverySide(const glm::vec3& v, float low, float high) {
  return InRange(v.x, low, high) && InRange(v.y, low, high) && InRange(v.z, low, high);
}

std::string Vector(const glm::vec3& v) {
  return "[" + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

long long OpaquePixels(const engine::Picture& picture) {
  return std::count_if(picture.pixels().begin(), picture.pixels().end(),
                       [](const engine::Color32& c) { return c.a == 255; });
}

void CheckCubeCollider(engine::ReadContext& ctx, const std::string& pointer,
                       const engine::Template& cube) {
  const auto* box = cube.RootComponent<engine::BoxCollider>();
  if (!box) return;  // a cube no saw finds: nothing to pay for
  // The cube is scaled by CubeSize, so its collider is measured in cube sides.
  const std::string collider = "the BoxCollider of templates/" + cube.name() + ".json";
  // The collider's own check refuses sides of 0 or less.
  if (!EverySide(box->size(), 0.0f, kMaxCubeColliderSide)) {
    ctx.Error(pointer, collider + ": each side of its size must be at most " +
                           Number(kMaxCubeColliderSide) + " cube sides, not " +
                           Vector(box->size()));
  }
  if (!EverySide(box->center(), -kMaxCubeColliderOffset, kMaxCubeColliderOffset)) {
    ctx.Error(pointer, collider + ": its center must lie at most " +
                           Number(kMaxCubeColliderOffset) + " cube side from the cube's, not " +
                           Vector(box->center()));
  }
}

}  // namespace

void CheckGroupRanges(engine::ReadContext& ctx, const std::string& pointer,
                      const PlayerGroup& group) {
  if (!InRange(group.MoveSpeed, kMinGroupSpeed, kMaxGroupSpeed)) {
    ctx.Error(pointer + "/MoveSpeed", "the group's speed must be from " + Number(kMinGroupSpeed) +
                                          " to " + Number(kMaxGroupSpeed) +
                                          " units per second, not " + Number(group.MoveSpeed));
  }
}

void CheckFigureRanges(engine::ReadContext& ctx, const std::string& pointer,
                       const PixelObject& figure) {
  if (!EverySide(figure.CubeSize, kMinCubeSide, kMaxCubeSide)) {
    ctx.Error(pointer + "/CubeSize", "each side of a cube must be from " + Number(kMinCubeSide) +
                                         " to " + Number(kMaxCubeSide) + " units, not " +
                                         Vector(figure.CubeSize));
  }
  // A template still being read (one that leads back here) is checked on its own.
  if (figure.Cube && figure.Cube->rootLayer() >= 0) {
    CheckCubeCollider(ctx, pointer + "/Cube", *figure.Cube);
  }
  if (figure.Map) {
    const long long cubes = OpaquePixels(*figure.Map) * std::max(1, figure.layer);
    if (cubes > kMaxFigureCubes) {
      ctx.Error(pointer + "/Map", "the figure would build " + std::to_string(cubes) +
                                      " cubes; one figure builds at most " +
                                      std::to_string(kMaxFigureCubes));
    }
  }
}

void CheckSawModelRanges(engine::ReadContext& ctx, const std::string& pointer, const SawItem& saw) {
  if (!(saw.Attack > 0.0f && saw.Attack <= kMaxSawAttack)) {
    ctx.Error(pointer + "/Attack", "a saw's bite must be above 0 and at most " +
                                       Number(kMaxSawAttack) + " units, not " + Number(saw.Attack));
  }
}
