#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// Moves `target`'s world position from where it stands to `to` and back, linearly, endlessly,
// `legSeconds` each way; the movement ends when the object is destroyed.
void StartYoyoMove(engine::Transform& target, glm::vec3 to, float legSeconds);
