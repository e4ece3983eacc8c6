#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/physics/physics.h"
#include "engine/render/text_renderer.h"
#include "game/level/game_content_fixture.h"
#include "game/runner/change_saw_wall.h"
#include "game/runner/multiple_wall.h"
#include "game/runner/wall_group.h"
#include "game/runner/wall_kinds.h"

namespace {

class TrackContent : public GameContentTest {};

TEST_F(TrackContent, AGroupTemplateReadsItsGatesTheirNumbersAndItsList) {
  files->Add("templates/Pair.json", R"({"components": [
      {"type": "WallGroup", "WallList": [{"ref": "Left"}, {"ref": "Right"}]}],
    "children": [
      {"name": "Left", "position": [-15, 0, 0], "components": [
         {"type": "AddBladeNumWall", "num": 2},
         {"type": "BoxCollider", "isTrigger": true, "size": [28, 10, 4]}],
       "children": [{"name": "Label", "components": [{"type": "TextRenderer"}]}]},
      {"name": "Right", "position": [15, 0, 0], "components": [
         {"type": "ChangeSawWall", "num": 1, "sr": {"ref": "Right/Icon"}},
         {"type": "BoxCollider", "isTrigger": true, "size": [28, 10, 4]}],
       "children": [{"name": "Icon", "components": [{"type": "SpriteRenderer"}]}]}]})");
  engine::SceneObject* pair = engine::Instantiate(store->LoadTemplate("Pair"));
  ASSERT_NE(pair, nullptr) << ::testing::PrintToString(Problems());
  auto* group = pair->GetComponent<WallGroup>();
  ASSERT_EQ(group->WallList.size(), 2u);
  auto* left = dynamic_cast<AddBladeNumWall*>(group->WallList[0].Get());
  auto* right = dynamic_cast<ChangeSawWall*>(group->WallList[1].Get());
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->num, 2);
  EXPECT_EQ(right->num, 1);
  EXPECT_EQ(right->sr.Get(),
            pair->transform().Find("Right/Icon")->object().GetComponent<engine::SpriteRenderer>());

  runtime.Frame();  // labels are written before the first frame
  EXPECT_EQ(pair->GetComponentInSubtree<engine::TextRenderer>()->text, "+2 blades");
  group->OnColliderWall(right);
  EXPECT_TRUE(left->IsCollided);
}

TEST_F(TrackContent, AMultiplierGateReadsItsMultiple) {
  files->Add("templates/X7.json", R"({"components": [{"type": "MultipleWall", "Multiple": 7}]})");
  engine::SceneObject* gate = engine::Instantiate(store->LoadTemplate("X7"));
  ASSERT_NE(gate, nullptr) << ::testing::PrintToString(Problems());
  EXPECT_EQ(gate->GetComponent<MultipleWall>()->Multiple, 7);
}

}  // namespace
