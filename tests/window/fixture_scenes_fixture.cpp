#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/camera_projection.h"
#include "engine/render/light.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "window/fixture_scenes.h"

namespace window_test {
namespace {

engine::Camera* MakeCubesCamera() {
  auto* cameraObject = engine::CreateSceneObject("Camera");
  cameraObject->transform().SetPosition({0.0f, 9.0f, -12.0f});
  cameraObject->transform().SetEulerAngles({35.0f, 0.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  return camera;
}

}  // namespace

void BuildCubesScene(engine::Scene&) {
  MakeCubesCamera();

  auto* lightObject = engine::CreateSceneObject("Light");
  lightObject->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  lightObject->AddComponent<engine::Light>();

  for (int z = 0; z < 15; ++z) {
    for (int x = 0; x < 20; ++x) {
      auto* cube = engine::CreateSceneObject("Cube");
      cube->transform().SetPosition(CubesTopCentre(x, z) - glm::vec3(0.0f, 0.35f, 0.0f));
      cube->transform().SetLocalScale(glm::vec3(0.7f));
      auto* renderer = cube->AddComponent<engine::MeshDrawer>();
      // Left half red, right half green, so a mirrored image shows.
      renderer->material.SetColor(x < 10 ? engine::Color{0.9f, 0.2f, 0.15f, 1.0f}
                                         : engine::Color{0.2f, 0.8f, 0.25f, 1.0f});
    }
  }
}

namespace {

// The six built-in meshes in a row, turned a little, close to the camera.
void BuildShapes(engine::Scene&) {
  auto* cameraObject = engine::CreateSceneObject("Camera");
  cameraObject->transform().SetPosition({0.0f, 2.5f, -8.0f});
  cameraObject->transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
  auto* lightObject = engine::CreateSceneObject("Light");
  lightObject->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  lightObject->AddComponent<engine::Light>();
  const engine::PrimitiveMesh meshes[] = {
      engine::PrimitiveMesh::Cube,   engine::PrimitiveMesh::Cylinder,
      engine::PrimitiveMesh::Sphere, engine::PrimitiveMesh::Capsule,
      engine::PrimitiveMesh::Plane,  engine::PrimitiveMesh::Quad};
  for (int i = 0; i < 6; ++i) {
    auto* shape = engine::CreateSceneObject("Shape");
    shape->transform().SetPosition({(i % 3 - 1) * 1.4f, i < 3 ? 1.2f : -0.3f, 0.0f});
    shape->transform().SetEulerAngles({i == 4 ? -60.0f : 15.0f, 30.0f, 0.0f});
    auto* renderer = shape->AddComponent<engine::MeshDrawer>();
    renderer->mesh = meshes[i];
    renderer->material.SetColor({1.0f, 0.85f, 0.3f, 1.0f});
  }
}

// Moves its object along a circle of radius 2 in x and y, a quarter turn a second.
struct Circler : engine::Switchable {
  float angle = 0.0f;
  void Update() override {
    // Scaled by the frame time, so the speed does not depend on the frame rate. Angle 0 is (2, 1,
    // 4), where BuildEffects puts the object, so the trail starts without a jump; after one second
    // the object is at (0, 3, 4).
    angle += engine::Time::deltaTime() * 1.5707964f;
    transform().SetPosition({2.0f * std::cos(angle), 1.0f + 2.0f * std::sin(angle), 4.0f});
  }
};

// A burst of particles on the left and a cube drawing a trail on the right.
void BuildEffects(engine::Scene&) {
  auto* cameraObject = engine::CreateSceneObject("Camera");
  cameraObject->transform().SetPosition({0.0f, 1.0f, -6.0f});
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = {0.08f, 0.08f, 0.12f, 1.0f};
  auto* burst = engine::CreateSceneObject("Burst");
  burst->transform().SetPosition({-1.5f, 3.0f, 4.0f});
  auto* particles = burst->AddComponent<engine::ParticleSystem>();
  particles->shape = engine::ParticleShape::Sphere;
  particles->shapeRadius = 0.2f;
  particles->burstCount = 200;
  particles->rateOverTime = 0.0f;
  particles->startSpeed = 2.0f;
  particles->startLifetime = 3.0f;
  particles->startSize = 0.25f;
  particles->gravityModifier = 0.2f;
  particles->startColor = {1.0f, 0.9f, 0.2f, 1.0f};
  particles->endColor = {1.0f, 0.2f, 0.1f, 0.5f};
  auto* mover = engine::CreateSceneObject("Mover");
  mover->transform().SetPosition({2.0f, 1.0f, 4.0f});
  mover->transform().SetLocalScale(glm::vec3(0.4f));
  mover->AddComponent<engine::MeshDrawer>();
  auto* trail = mover->AddComponent<engine::TrailRenderer>();
  trail->time = 1.0f;
  trail->width = 0.4f;
  trail->SetColor({0.3f, 0.8f, 1.0f, 1.0f});
  mover->AddComponent<Circler>();
}

// A camera at the origin looking along +z at a 3 × 3 block of turned cubes, so that each shows
// the eye a different set of faces.
engine::Camera* MakeTurnedCubesCamera() {
  auto* camera = engine::CreateSceneObject("Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  return camera;
}

void BuildTurnedCubes(bool withHiddenFaces) {
  MakeTurnedCubesCamera();
  for (int i = 0; i < kTurnedCubeCount; ++i) {
    const TurnedCube cube = TurnedCubeAt(i);
    auto* object = engine::CreateSceneObject("Cube");
    object->transform().SetPosition(cube.position);
    object->transform().SetRotation(cube.rotation);
    auto* renderer = object->AddComponent<engine::MeshDrawer>();
    renderer->material.SetColor({1, 1, 1, 1});
    if (withHiddenFaces) renderer->hiddenFaces = TurnedCubeHiddenFaces(i);
  }
}

}  // namespace

// The index runs along x first, then up in y by integer division. Cube 5 gives x = (2 - 1) * 2.4 =
// 2.4 and y = (1 - 1) * 3.5 = 0, turned by 200, 375 and 100 degrees; cube 0 is not turned at all.
// The angles are converted because glm::quat takes Euler angles in radians.
TurnedCube TurnedCubeAt(int i) {
  const float x = static_cast<float>(i % 3 - 1) * 2.4f;
  const float y = static_cast<float>(i / 3 - 1) * 3.5f;
  const glm::vec3 euler = glm::radians(glm::vec3(i * 40.0f, i * 75.0f, i * 20.0f));
  return {{x, y, 9.0f}, glm::quat(euler)};
}

uint8_t TurnedCubeHiddenFaces(int i) {
  // One side each for the first six, every side for the seventh, none for the rest.
  if (i < 6) return static_cast<uint8_t>(1u << i);
  return i == 6 ? engine::kAllCubeFaces : uint8_t{0};
}

// Holds only for a 450 × 800 view, since the projection depends on the screen's size.
glm::vec2 TurnedCubesScreenPoint(glm::vec3 world) {
  // The Runtime comes before the camera and ends with the call; only the computed point, a plain
  // value, leaves the function.
  engine::Runtime runtime;
  const engine::Camera* camera = MakeTurnedCubesCamera();
  return glm::vec2(engine::CameraProjection::Of(*camera, {450, 800}).WorldToScreenPoint(world));
}

// Centres the 20 columns on x = 0: column 0 is at -7.6 and column 19 at 7.6. Rows run from z = 0
// to 11.2, and the spacing of 0.8 leaves a gap of 0.1 between cubes of side 0.7.
glm::vec3 CubesTopCentre(int x, int z) {
  return {(x - 9.5f) * 0.8f, 0.35f, z * 0.8f};
}

glm::vec2 CubesScreenPoint(glm::vec3 world) {
  engine::Runtime runtime;
  const engine::Camera* camera = MakeCubesCamera();
  return glm::vec2(engine::CameraProjection::Of(*camera, {450, 800}).WorldToScreenPoint(world));
}

void RegisterFixtureScenes() {
  engine::SceneManager::RegisterScene("WindowCubes", BuildCubesScene);
  engine::SceneManager::RegisterScene("WindowShapes", BuildShapes);
  engine::SceneManager::RegisterScene("WindowEffects", BuildEffects);
  engine::SceneManager::RegisterScene("WindowTurnedCubes",
                                      [](engine::Scene&) { BuildTurnedCubes(false); });
  engine::SceneManager::RegisterScene("WindowHiddenCubeFaces",
                                      [](engine::Scene&) { BuildTurnedCubes(true); });
}

}  // namespace window_test
