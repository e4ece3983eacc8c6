#include "game/runner/player.h"

#include "engine/scene/scene_object.h"
#include "game/runner/saw.h"

void Player::InitialRotate(float time) {
  // The running spin repeats forever, so it must be killed, or two spins would turn the same saw.
  if (rotateTweener) rotateTweener.Kill();
  // Cleared before the saw check, so that no dead handle stays behind when there is no saw.
  rotateTweener = {};
  ::Saw* saw = Saw.Get();
  if (!saw) return;
  rotateTweener = engine::Tweens::Rotate(saw->transform(), glm::vec3(0.0f, 360.0f, 0.0f), time,
                                         engine::RotateMode::FullTurn)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Restart);
}

void Player::ReFabricateSaw(const engine::TemplatePtr& platform, const engine::TemplatePtr& blade,
                            int32_t num) {
  if (::Saw* saw = Saw.Get()) saw->ReFabricate(platform, blade, num);
}

void Player::AddBlade(int32_t num) {
  if (::Saw* saw = Saw.Get()) saw->AddBlade(num);
}

void Player::CutBlade(int32_t num) {
  if (::Saw* saw = Saw.Get()) saw->CutBlade(num);
}

void Player::ChangeSaw(const engine::TemplatePtr& platform, const engine::TemplatePtr& blade) {
  if (::Saw* saw = Saw.Get()) saw->ChangeSaw(platform, blade);
}

void Player::ChangeBlade(const engine::TemplatePtr& blade) {
  if (::Saw* saw = Saw.Get()) saw->ChangeBlade(blade);
}
