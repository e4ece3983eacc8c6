#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/input/input_dispatch.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"
#include "game/core/memory_save_store.h"
#include "game/level/game_content_fixture.h"
#include "support/log_capture.h"

class PlayerDataProxy;
class Saw;
class SawGroup;
class SawManager;

// The shipped sandbox started from its start scene, headless on a 450 × 800 screen with the
// UI and pointer input, a fresh player record in memory, and the random numbers seeded.
class SandboxTest : public ShippedContentTest<> {
 protected:
  explicit SandboxTest(uint32_t seed = 1);

  // Frames of 1/60 s for `seconds` of game time.
  void Run(double seconds);
  // A finger down and up at `at` (screen pixels), delivered over the next two frames.
  void Tap(glm::vec2 at);

  // The object at `path` in the loaded scenes ("SpawnPoints/A"), or nullptr.
  engine::SceneObject* Find(const std::string& path) const;
  SawManager* Spawner() const;
  SawGroup* Group() const;
  // The centre of the UI object at `path` under the sandbox screen, in screen pixels.
  glm::vec2 ScreenCentreOf(const std::string& path) const;
  // The arena's inside, between the inner faces of its walls: x and z from min to max.
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Contains(glm::vec3 p) const {
      return p.x > min.x && p.x < max.x && p.z > min.y && p.z < max.y;
    }
  };
  Bounds Arena() const;
  // The free saws `spawner` has put out: its children that carry a Saw.
  static std::vector<Saw*> SawsUnder(const engine::Component& spawner);
  // Runs `seconds` of game time and checks after every frame that each saw is inside the
  // arena, at its flight height and at exactly its own speed; false at the first that is not.
  bool RunKeepingSawsInside(const std::vector<Saw*>& saws, double seconds);

  // Pixel cubes still in the scene (knocked-off ones vanish a second after the knock).
  int CubesLeft() const;

  MemorySaveStore saves;
  engine::Runtime runtime;
  engine::InputDispatch input{runtime};
  engine::UiSystem ui{runtime, input};
  PlayerDataProxy* player = nullptr;
};
