#include "engine/runtime/random.h"

#include <random>

#include "engine/runtime/runtime.h"

namespace engine::Random {
namespace {

// The run's generator: a fresh Runtime draws the same numbers as the one before it.
struct RunGenerator {
  explicit RunGenerator(Runtime&) {}
  std::mt19937 numbers{5489u};
};

// The standard distributions differ between library versions; the mapping below does not.
std::mt19937& generator() {
  return Runtime::Current().Module<RunGenerator>().numbers;
}

}  // namespace

void InitState(uint32_t seed) {
  generator().seed(seed);
}

int Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits so that a span wider than int cannot overflow. The raw draw is then scaled
  // down: for Range(1, 7) the span is 6, and a raw 2147483648 gives 3, so 4.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  const uint64_t draw = (static_cast<uint64_t>(generator()()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(draw));
}

float value() {
  return static_cast<float>(generator()() / 4294967295.0);
}

float Range(float min, float max) {
  return min + (max - min) * value();
}

glm::vec2 PointInUnitDisc() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace engine::Random
