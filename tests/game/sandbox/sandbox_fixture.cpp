#include "game/sandbox/sandbox_fixture.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/assets/project_settings.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/saw.h"
#include "game/sandbox/saw_group.h"
#include "game/sandbox/saw_manager.h"
#include "game/screens/base_ui.h"
#include "game/screens/ui_dict.h"
#include "game/screens/ui_manager.h"
#include "game/setup/game_setup.h"

namespace {

int CountCubes(const engine::Transform& root) {
  int count = root.object().GetComponent<PixelCube>() ? 1 : 0;
  for (const engine::Transform* child : root.children()) count += CountCubes(*child);
  return count;
}

}  // namespace

SandboxTest::SandboxTest(uint32_t seed) {
  engine::ApplyProjectSettings(store->project());
  store->InstallSceneSource();
  engine::Application::SetScreenSize({450, 800});
  engine::Services::SetSaveStore(&saves);
  ProxyManager::InitGlobalProxy();
  player = ProxyManager::GetProxy<PlayerDataProxy>();
  engine::Random::InitState(seed);
  EXPECT_TRUE(runtime.Boot("PinBallStart"));
  runtime.Frame();  // the start scene's frame: its manager asks for demo01
  runtime.Frame();  // demo01's first frame: the spawners start, the screen opens
}

void SandboxTest::Run(double seconds) {
  // Rounded rather than cut off, because a product that lands just under a whole number would
  // otherwise lose a frame. 0.45 s gives 27 frames.
  for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) runtime.Frame();
}

// Costs two frames of game time, which callers that count seconds have to include.
void SandboxTest::Tap(glm::vec2 at) {
  input.Queue({engine::PointerPhase::Down, 0, at});
  runtime.Frame();
  input.Queue({engine::PointerPhase::Up, 0, at});
  runtime.Frame();
}

engine::SceneObject* SandboxTest::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  for (engine::SceneObject* object : engine::SceneManager::GetActiveScene().rootObjects()) {
    if (object->name() != root) continue;
    if (slash == std::string::npos) return object;
    if (engine::Transform* found = object->transform().Find(path.substr(slash + 1)))
      return &found->object();
  }
  return nullptr;
}

SawManager* SandboxTest::Spawner() const {
  engine::SceneObject* object = Find("SawManager");
  return object ? object->GetComponent<SawManager>() : nullptr;
}

SawGroup* SandboxTest::Group() const {
  engine::SceneObject* object = Find("SawGroup");
  return object ? object->GetComponent<SawGroup>() : nullptr;
}

glm::vec2 SandboxTest::ScreenCentreOf(const std::string& path) const {
  const auto& open = UIManager::UIList();
  const auto screen = open.find(UIDict::UIPinBall);
  if (screen == open.end() || !screen->second) return glm::vec2(-1.0f);
  const engine::Transform* found = screen->second->transform().Find(path);
  const auto* rect = found ? found->object().GetComponent<engine::UiBox>() : nullptr;
  if (!rect) return glm::vec2(-1.0f);
  glm::vec3 corners[4];
  engine::UiLayout::GetWorldCorners(*rect, corners);
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

SandboxTest::Bounds SandboxTest::Arena() const {
  // Each wall's face towards the middle, from its position and its scale (its box is 1 × 1 × 1).
  auto face = [this](const char* wall, int axis, float side) {
    const engine::SceneObject* object = Find(std::string("Arena/") + wall);
    EXPECT_NE(object, nullptr) << wall;
    if (!object) return 0.0f;
    const engine::Transform& t = object->transform();
    return t.position()[axis] + side * t.localScale()[axis] / 2.0f;
  };
  Bounds bounds;
  bounds.min = {face("WallLeft", 0, 1.0f), face("WallBottom", 2, 1.0f)};
  bounds.max = {face("WallRight", 0, -1.0f), face("WallTop", 2, -1.0f)};
  return bounds;
}

std::vector<Saw*> SandboxTest::SawsUnder(const engine::Component& spawner) {
  std::vector<Saw*> saws;
  for (engine::Transform* child : spawner.transform().children()) {
    if (Saw* saw = child->object().GetComponent<Saw>()) saws.push_back(saw);
  }
  return saws;
}

bool SandboxTest::RunKeepingSawsInside(const std::vector<Saw*>& saws, double seconds) {
  const Bounds arena = Arena();
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  std::vector<float> heights;
  // The heights at the start are the reference, so each saw is held to its own level and not to a
  // common one.
  for (const Saw* saw : saws) heights.push_back(saw->transform().position().y);
  for (int frame = 0; frame < frames; ++frame) {
    runtime.Frame();
    for (size_t i = 0; i < saws.size(); ++i) {
      const glm::vec3 at = saws[i]->rb->position();
      const float speed = glm::length(saws[i]->rb->velocity());
      // The position tested is the saw's centre, not its rim. Height may drift by 0.001 units and
      // speed by 0.1 % of the saw's own, so a saw at speed 400 may be off by 0.4.
      if (!arena.Contains(at) || std::abs(at.y - heights[i]) > 1e-3f ||
          std::abs(speed - saws[i]->MoveSpeed) > 1e-3f * saws[i]->MoveSpeed) {
        ADD_FAILURE() << "saw " << i << " in frame " << frame << " at (" << at.x << ", " << at.y
                      << ", " << at.z << ") moving at " << speed << " of " << saws[i]->MoveSpeed;
        // Stops at the first stray saw, which keeps one failure from being repeated in every later
        // frame.
        return false;
      }
    }
  }
  return true;
}

int SandboxTest::CubesLeft() const {
  const engine::SceneObject* figures = Find("Figures");
  return figures ? CountCubes(figures->transform()) : 0;
}
