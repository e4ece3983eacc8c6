#include "game/level/rail_checks.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/assets/asset_store.h"
#include "engine/assets/read_context.h"
#include "engine/assets/template.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/level/track_span.h"

namespace {

std::string Units(float x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(x * 10.0f) / 10.0f);
  return text;
}

// The move target of a moving piece, and the field that holds it.
std::optional<std::pair<float, const char*>> MoveTargetOf(const Placement& p) {
  if (p.type == PlacementType::Wall && p.wallMoveAble)
    return std::pair{p.wallMoveTarget.x, "wallMoveTarget"};
  if (p.type == PlacementType::Roadblock && p.roadblockMoveAble)
    return std::pair{p.roadblockMoveTarget.x, "roadblockMoveTarget"};
  return std::nullopt;
}

void CheckOneStand(engine::ReadContext& ctx, const std::string& pointer, const std::string& what,
                   float x, SpanAcross piece, SpanAcross lane) {
  const float left = x + piece.left;
  const float right = x + piece.right;
  // A hair of rounding in the authored numbers is no overlap.
  constexpr float kTolerance = 0.01f;
  if (left >= lane.left - kTolerance && right <= lane.right + kTolerance) return;
  ctx.Error(pointer, what + " reaches across x = " + Units(left) + " to " + Units(right) +
                         ", beyond the side rails at x = " + Units(lane.left) + " and " +
                         Units(lane.right));
}

}  // namespace

void CheckPlacementsWithinRails(engine::ReadContext& ctx, const std::string& pointer,
                                const ParkourLevel& level) {
  engine::AssetStore* store = ctx.store();
  if (!store || level.SceneName.empty() || !store->HasScene(level.SceneName)) return;
  const int railLayer = store->project().NameToLayer(kRailLayerName);
  if (railLayer < 0) return;
  // A scene that fails to load is reported on its own.
  const engine::TemplatePtr scene = store->LoadScene(level.SceneName);
  if (!scene) return;
  const SpanAcross lane = LaneBetweenRails(*scene, railLayer);
  if (std::isinf(lane.left) && std::isinf(lane.right)) return;

  for (size_t i = 0; i < level.PlacementList.size(); ++i) {
    const Placement& p = level.PlacementList[i];
    const engine::TemplatePtr* piece = PlacedTemplate(p);
    // A missing or still loading template is reported on its own.
    if (!piece || !*piece || !(*piece)->isReady()) continue;
    const std::optional<SpanAcross> span = PieceSpanAcross(**piece);
    if (!span) continue;
    const std::string at = pointer + "/PlacementList/" + std::to_string(i);
    const std::string what = "'" + (*piece)->name() + "'";
    CheckOneStand(ctx, at + "/position", what, p.position.x, *span, lane);
    if (const auto target = MoveTargetOf(p)) {
      CheckOneStand(ctx, at + "/" + target->second, what + " at its move target", target->first,
                    *span, lane);
    }
  }
}
