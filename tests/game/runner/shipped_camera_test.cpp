#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/setup/engine_setup.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/camera_manager.h"
#include "game/runner/player_group.h"
#include "game/runner/touch_events.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"

namespace {

// Every level scene of the catalogue, as it is laid out before anything moves.
using ShippedCamera = ShippedContentTest<>;

TEST_F(ShippedCamera, EveryLevelCameraFollowsTheGroupFromAbout120UnitsAndSeesFarAhead) {
  engine::Runtime runtime;
  auto levels = store->LoadData<ParkourLevelConfig>("levels");
  ASSERT_TRUE(levels);
  for (const ParkourLevel& level : levels->resources) {
    SCOPED_TRACE(level.SceneName);
    auto scene = store->LoadScene(level.SceneName);
    ASSERT_TRUE(scene);
    const std::vector<engine::SceneObject*> roots = engine::InstantiateAll(*scene);
    CameraManager* manager = nullptr;
    bool steers = false;
    // The stage may sit under a root of its own: look through the whole tree.
    for (engine::SceneObject* root : roots) {
      if (!manager) manager = root->GetComponentInSubtree<CameraManager>();
      steers = steers || root->GetComponentInSubtree<TouchEvents>() != nullptr;
    }
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(steers);
    ASSERT_TRUE(manager->FollowTarget);
    EXPECT_NE(manager->FollowTarget->GetComponent<PlayerGroup>(), nullptr);
    ASSERT_TRUE(manager->WinParticle);
    EXPECT_TRUE(manager->WinParticle->transform().IsChildOf(manager->transform()));
    EXPECT_FALSE(manager->WinParticle->playWhenEnabled);

    const engine::Transform& camera = manager->transform();
    const glm::vec3 group = manager->FollowTarget->transform().position();
    const float distance = glm::length(camera.position() - group);
    EXPECT_GT(distance, 105.0f);
    EXPECT_LT(distance, 135.0f);
    // The top edge of the view meets the ground (y = 0) at least 150 units past the group, or
    // never; the group itself is inside the view.
    const float halfView = glm::radians(manager->cam->fieldOfView / 2.0f);
    const glm::vec3 top =
        camera.rotation() * glm::normalize(glm::vec3(0.0f, std::tan(halfView), 1.0f));
    if (top.y < 0.0f) {
      EXPECT_GE(camera.position().z + camera.position().y * top.z / -top.y, group.z + 150.0f);
    }
    const glm::vec3 toGroup = glm::normalize(group - camera.position());
    EXPECT_LT(std::acos(glm::dot(toGroup, camera.forward())), halfView);
    EXPECT_GE(manager->cam->farClipPlane,
              glm::length(group + glm::vec3(0.0f, 0.0f, 150.0f) - camera.position()));

    for (engine::SceneObject* root : roots) engine::Destroy(root);
    runtime.Frame();
  }
}

}  // namespace
