#pragma once

#include <cstdint>

namespace engine {

// How a sprite or a text in the world turns. Transform: it lies in its object's x-y plane
// (x to the right, y up), read from the side a camera with the object's rotation looks at.
// Camera: it turns to lie in the plane of the screen, upright, wherever the object points.
enum class QuadFacing : uint8_t { Transform, Camera };

}  // namespace engine
