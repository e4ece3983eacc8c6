#include "game/pilot/autoplay.h"

#include "engine/scene/game_object.h"
#include "game/pilot/auto_pilot.h"
#include "game/pilot/gate_log.h"
#include "game/pilot/pilot_seam.h"

void StartAutoplay(const AutoplayOptions& options) {
  engine::GameObject* object = engine::CreateGameObject("Autoplay");
  engine::DontDestroyOnLoad(object);
  if (options.pilot) {
    auto* pilot = object->AddComponent<AutoPilot>();
    pilot->aim = options.aim;
    pilot->onEvent = options.onPilotEvent;
  }
  object->AddComponent<GateLog>();
  auto* seam = object->AddComponent<PilotSeam>();
  seam->levels = options.levels;
  seam->onLevelEnd = options.onLevelEnd;
}
