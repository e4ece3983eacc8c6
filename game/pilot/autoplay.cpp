#include "game/pilot/autoplay.h"

#include "engine/scene/scene_object.h"
#include "game/pilot/auto_pilot.h"
#include "game/pilot/gate_log.h"
#include "game/pilot/level_watch.h"

void StartAutoplay(const AutoplayOptions& options) {
  engine::SceneObject* object = engine::CreateSceneObject("Autoplay");
  engine::SurviveSceneLoads(object);
  if (options.pilot) {
    auto* pilot = object->AddComponent<AutoPilot>();
    pilot->aim = options.aim;
    pilot->onEvent = options.onPilotEvent;
  }
  object->AddComponent<GateLog>();
  auto* watch = object->AddComponent<LevelWatch>();
  watch->levels = options.levels;
  watch->onLevelEnd = options.onLevelEnd;
}
