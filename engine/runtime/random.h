#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine::Random {

// The current Runtime's generator, so that a run seeded with --seed repeats exactly, and a
// fresh Runtime starts from the same numbers.
void InitState(uint32_t seed);
// In [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
// In [min, max], both ends included.
float Range(float min, float max);
// In [0, 1].
float value();
// A point inside the unit disc, uniformly spread.
glm::vec2 PointInUnitDisc();

}  // namespace engine::Random
