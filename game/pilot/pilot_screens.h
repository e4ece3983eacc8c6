#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

// A press the autoplay pilot makes on an open screen, in screen pixels (origin bottom left).
struct ScreenPress {
  engine::Ref<engine::SceneObject> target;  // the button or touch area it acts on
  glm::vec2 point{0.0f};                    // where the finger goes down and lifts, whole pixels
  glm::vec2 rectMin{0.0f};                  // the target's laid-out rectangle on the screen
  glm::vec2 rectMax{0.0f};

  friend bool operator==(const ScreenPress&, const ScreenPress&) = default;
};

// What the open screens ask the pilot to press next: in the shop, with `buySaws`, the buy button
// of the affordable offer with the highest bite while the offers show, then the shop's touch
// area; the win screen's button once it shows; the lose screen's retry. Only points where a
// press would reach that target count. None while no screen asks for one. It only reads.
std::optional<ScreenPress> NextScreenPress(bool buySaws = true);
