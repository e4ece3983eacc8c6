#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase : uint8_t { Down, Move, Up };

// One raw pointer event: a finger (the mouse's left button is finger 0) going down, moving or
// lifting. Positions are screen pixels with the origin at the bottom left.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int finger = 0;
  glm::vec2 position{0.0f};

  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace engine
