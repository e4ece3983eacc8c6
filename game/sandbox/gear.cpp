#include "game/sandbox/gear.h"

#include "engine/motion/tween.h"

namespace {

constexpr float kStepSeconds = 0.01f;

}  // namespace

void Gear::Start() {
  // Each short loop adds its turn to the last one's, so the turn never jumps back.
  engine::Tweens::Rotate(transform(), glm::vec3(0.0f, static_cast<float>(direction), 0.0f),
                         kStepSeconds, engine::RotateMode::Shortest)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}
