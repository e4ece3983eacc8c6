#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Scene;
}

namespace window_test {

// Scenes built in code for the window tests, registered by name for the whole test program.
// "WindowCubes": a camera, a light and a 20 × 15 bed of coloured cubes in front of it.
void RegisterFixtureScenes();
// Builds the objects of "WindowCubes" into the active scene.
void BuildCubesScene(engine::Scene& scene);

// Where a world point of "WindowCubes" shows on a 450 × 800 screen (pixels from the bottom
// left), by the engine's own projection.
glm::vec2 CubesScreenPoint(glm::vec3 world);
// The world centre of the top face of cube (x, z) of the bed, x from 0 to 19 and z from 0 to 14.
glm::vec3 CubesTopCentre(int x, int z);

}  // namespace window_test
