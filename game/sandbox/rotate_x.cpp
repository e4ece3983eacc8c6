#include "game/sandbox/rotate_x.h"

#include "engine/motion/tween.h"

void RotateX::Start() {
  // A full turn by the shortest way would not move at all.
  engine::Tweens::Rotate(transform(), glm::vec3(360.0f, 0.0f, 0.0f), 1.0f,
                         engine::RotateMode::FullTurn)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}
