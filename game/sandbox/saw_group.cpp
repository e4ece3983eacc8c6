/*
 * On start, fills in the saw's description from catalogue entry 0, then creates the saw, places
 * it, builds its blades and launches it.
 */
#include "game/sandbox/saw_group.h"

#include "game/runner/saw.h"
#include "game/sandbox/free_saw_spawn.h"
#include "game/sandbox/pin_ball_manager.h"

void SawGroup::Start() {
  SawInfo info;
  info.bladeNum = 5;
  info.detail = PinBallManager::GetSawItem(0);
  sawInfo() = std::move(info);
  AddSaw();
}

void SawGroup::AddSaw() {
  Saw* saw = CreateFreeSaw(SawTemplate, transform(), "SawGroup");
  if (!saw) return;
  PlaceAtRandomPoint(*saw, PointList, "SawGroup");
  const SawItem& model = *sawInfo().detail;
  saw->ReFabricate(model.Platform, BladeOf(model, sawInfo().bladeId), sawInfo().bladeNum);
  // A MoveSpeed of 2 launches at 2000; the rotation speed goes in unscaled.
  saw->InitialMove(model.MoveSpeed * kSpeedFactor, model.RotationSpeed);
}
