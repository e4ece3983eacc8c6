#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {
class Scene;
}

namespace window_test {

// Scenes built in code for the window tests, registered by name for the whole test program.
// "WindowCubes": a camera, a light and a 20 × 15 bed of coloured cubes in front of it.
// "WindowTurnedCubes": a camera at the origin looking along +z, no light, and nine white unit
// cubes turned every which way in front of a black background.
// "WindowHiddenCubeFaces": the same, each cube with the hidden faces of TurnedCubeHiddenFaces.
void RegisterFixtureScenes();
// Builds the objects of "WindowCubes" into the active scene.
void BuildCubesScene(engine::Scene& scene);

// Where a world point of "WindowCubes" shows on a 450 × 800 screen (pixels from the bottom
// left), by the engine's own projection.
glm::vec2 CubesScreenPoint(glm::vec3 world);
// The world centre of the top face of cube (x, z) of the bed, x from 0 to 19 and z from 0 to 14.
glm::vec3 CubesTopCentre(int x, int z);

// The pose of cube `i` of "WindowTurnedCubes" and where a world point of it shows on a 450 × 800
// screen.
inline constexpr int kTurnedCubeCount = 9;
struct TurnedCube {
  glm::vec3 position;
  glm::quat rotation;
};
TurnedCube TurnedCubeAt(int i);
uint8_t TurnedCubeHiddenFaces(int i);
glm::vec2 TurnedCubesScreenPoint(glm::vec3 world);

}  // namespace window_test
