/*
 * Starts the tween and returns without waiting; Yoyo makes every second leg run backwards.
 */
#include "game/runner/track_motion.h"

#include "engine/motion/tween.h"

void StartYoyoMove(engine::Transform& target, glm::vec3 to, float legSeconds) {
  engine::Tweens::Move(target, to, legSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
