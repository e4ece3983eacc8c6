#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "engine/setup/engine_setup.h"
#include "game/core/memory_save_store.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/level/game_content_fixture.h"
#include "game/level/game_manager.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/player.h"
#include "game/runner/player_group.h"
#include "game/runner/saw.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

// A headless level scene: a game manager with the shipped saw catalogue, the player record
// over an empty store, and the shipped runner group at the origin, set up by one frame.
class PlayerGroupTest : public ShippedContentTest<> {
 protected:
  PlayerGroupTest() {
    engine::Services::SetSaveStore(&saveStore);
    ProxyManager::InitGlobalProxy();
    proxy = ProxyManager::GetProxy<PlayerDataProxy>();
    proxy->SetMoney(0.0);  // payments read as the money itself
    engine::ApplyProjectSettings(store->project());
    manager = engine::CreateSceneObject("GameManager")->AddComponent<GameManager>();
    manager->m_SawConfig = store->LoadData<SawConfig>("saws");
  }

  // The group after its set-up frame: one waiting runner with model 0.
  PlayerGroup& MakeGroup(glm::vec3 position = glm::vec3(0.0f)) {
    engine::SceneObject* object = engine::Instantiate(store->LoadTemplate("PlayerGroup"));
    EXPECT_NE(object, nullptr);
    object->transform().SetPosition(position);
    group = object->GetComponent<PlayerGroup>();
    runtime.Frame();
    return *group;
  }

  // A running group of `runners` runners carrying model 0 with 3 blades of length step 0.
  PlayerGroup& StartRun(int runners = 1, glm::vec3 position = glm::vec3(0.0f)) {
    MakeGroup(position);
    group->InitialInfo(0, 0, 3, GameManager::GetSawItem(0));
    for (int i = 1; i < runners; ++i) group->AddPlayer(1);
    return *group;
  }

  // A pixel cube with its collider, as a figure makes them.
  PixelCube* MakeCube(glm::vec3 position) {
    engine::SceneObject* cube = engine::Instantiate(store->LoadTemplate("PixelCube"));
    cube->transform().SetPosition(position);
    return cube->GetComponent<PixelCube>();
  }

  Player* Runner(size_t index) const {
    return index < group->PlayerList.size() ? group->PlayerList[index].Get() : nullptr;
  }
  ::Saw& SawOf(size_t index) const { return *Runner(index)->Saw; }
  engine::RigidBody& Body() const { return *group->rd; }

  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.Frame();
  }

  MemorySaveStore saveStore;
  engine::Runtime runtime;
  PlayerDataProxy* proxy = nullptr;
  GameManager* manager = nullptr;
  PlayerGroup* group = nullptr;
};
