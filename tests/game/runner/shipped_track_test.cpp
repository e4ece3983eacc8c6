#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/project_settings.h"
#include "engine/assets/template.h"
#include "engine/render/text_renderer.h"
#include "engine/setup/engine_setup.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/multiple_wall.h"
#include "game/runner/player_group.h"
#include "game/runner/wall_group.h"
#include "game/setup/game_setup.h"
#include "support/log_capture.h"
#include "track_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The shipped track templates, run through by runners as a level places them.
class ShippedTrack : public ShippedContentTest<TrackTest> {
 protected:
  ShippedTrack() { engine::ApplyProjectSettings(store->project()); }

  engine::SceneObject* Place(const std::string& name, glm::vec3 position) {
    engine::SceneObject* piece = engine::Instantiate(store->LoadTemplate(name));
    EXPECT_NE(piece, nullptr) << name;
    if (piece) piece->transform().SetPosition(position);
    return piece;
  }
};

TEST_F(ShippedTrack, TheThreeGateGroupLabelsItsGatesAndOnlyTheOneTakenActs) {
  engine::SceneObject* group = Place("GateGroup3", {0.0f, 0.0f, 40.0f});
  ASSERT_NE(group, nullptr);
  RunSeconds(0.05);
  std::vector<engine::TextRenderer*> labels;
  group->GetComponentsInSubtree(labels);
  Lines texts;
  for (engine::TextRenderer* label : labels) texts.push_back(label->text);
  EXPECT_EQ(texts, (Lines{"+1 blade", "Spin x2", "-1 runner"}));

  MakeRunner("Runner", {0.0f, 1.0f, 0.0f});
  MakeRunner("Runner", {20.0f, 1.0f, -10.0f});
  RunSeconds(0.8);
  EXPECT_EQ(signals->lines, (Lines{"ColliderWall Middle", "AddRotateSpeed 0.500000"}));
  for (const engine::Ref<Wall>& gate : group->GetComponent<WallGroup>()->WallList) {
    EXPECT_TRUE(gate->IsCollided) << gate->object().name();
  }
}

TEST_F(ShippedTrack, TheFinishIsFollowedByTenMultiplierGatesTwentyUnitsApart) {
  auto* playerGroup = engine::CreateSceneObject("PlayerGroup")->AddComponent<PlayerGroup>();
  engine::SceneObject* finish = Place("Finish", {0.0f, 0.0f, 50.0f});
  ASSERT_NE(finish, nullptr);
  std::vector<MultipleWall*> gates;
  finish->GetComponentsInSubtree(gates);
  ASSERT_EQ(gates.size(), 10u);
  for (size_t i = 0; i < gates.size(); ++i) {
    EXPECT_EQ(gates[i]->Multiple, static_cast<int>(i) + 1);
    EXPECT_EQ(gates[i]->transform().position().z, 50.0f + 20.0f * static_cast<float>(i + 1));
  }

  MakeRunner("Runner", {0.0f, 1.0f, 0.0f});
  RunSeconds(1.25);  // at z = 125: past the finish and gate x3 (z = 110), short of x4
  EXPECT_EQ(signals->lines, (Lines{"ColliderEndPoint"}));
  EXPECT_EQ(playerGroup->IncomeMultiple, 3);
  RunSeconds(2.0);
  EXPECT_EQ(playerGroup->IncomeMultiple, 10);
}

}  // namespace
