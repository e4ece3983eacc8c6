#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/prototype.h"
#include "engine/input/input_script.h"
#include "engine/physics/box_collider.h"
#include "game/level/rail_checks.h"
#include "game/level/track_span.h"
#include "game/pilot/pilot_fixture.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/pixel_object.h"
#include "game/runner/player.h"

namespace {

// A player who presses the shop's button, drags once to the right and then holds the finger
// still for the rest of the level.
class HeldDrift : public PilotTest {
 protected:
  static constexpr const char* kScript =
      "180 click 225 370\n"  // the shop's run button at 450 x 800
      "200 down 225 300\n"
      "202 move 240 300\n";

  void SetUp() override {
    const engine::TemplatePtr scene = store->LoadScene("Level01");
    ASSERT_TRUE(scene);
    lane = LaneBetweenRails(*scene, store->project().NameToLayer(kRailLayerName));
    const int ground = scene->prototype().FindPath("Stage/Track/Ground", -1);
    ASSERT_GE(ground, 0);
    sand = scene->prototype().nodes[static_cast<size_t>(ground)].scale.x / 2.0f;
    ASSERT_TRUE(std::isfinite(lane.right));
  }

  // The cubes of `figure` that no saw has knocked off.
  static size_t Untouched(const PixelObject& figure) {
    std::vector<PixelCube*> cubes;
    figure.object().GetComponentsInSubtree(cubes);
    return static_cast<size_t>(std::count_if(
        cubes.begin(), cubes.end(), [](const PixelCube* cube) { return !cube->IsCollider; }));
  }

  SpanAcross lane;
  float sand = 0.0f;
};

TEST_F(HeldDrift, TheGroupRestsAtTheRailOnTheSandWhereGatesAndFiguresStillReachIt) {
  // Along the right rail: an add-runner gate after every figure, so that a figure and a gate
  // meet the group at every roster size from one runner to seven.
  const engine::TemplatePtr heart = store->LoadTemplate("Heart");
  const engine::TemplatePtr gate = store->LoadTemplate("GateAddRunners");
  ASSERT_TRUE(heart && gate);
  const float heartRight = PieceSpanAcross(*heart).value().right;
  const float gateRight = PieceSpanAcross(*gate).value().right;
  std::vector<Placement> pieces;
  constexpr int kRoster = 7;
  for (int k = 0; k < kRoster; ++k) {
    const float z = 200.0f + 260.0f * static_cast<float>(k);
    pieces.push_back(
        Piece(PlacementType::PixelObject, "Heart", {lane.right - heartRight, 0.0f, z}));
    if (k + 1 < kRoster)
      pieces.push_back(Gate("GateAddRunners", lane.right - gateRight, z + 130.0f, 1));
  }
  const float finish = 200.0f + 260.0f * kRoster;
  pieces.push_back(Piece(PlacementType::EndPoint, "Finish", {0.0f, 0.0f, finish}));

  std::string error;
  auto script = engine::InputScript::Parse(kScript, "held drift", error);
  ASSERT_TRUE(script) << error;
  input->Play(std::move(*script));
  Play(pieces, false);

  std::vector<PixelObject*> figures;
  std::vector<size_t> built;  // each figure's cubes
  float farthest = 0.0f;
  const bool stopped = RunUntil([&] {
    PlayerGroup& group = Group();
    if (figures.empty()) {
      GameManager::Instance()->object().GetComponentsInSubtree(figures);
      for (PixelObject* figure : figures) built.push_back(Untouched(*figure));
    }
    for (const engine::Ref<Player>& runner : group.PlayerList) {
      const auto* box = runner->object().GetComponent<engine::BoxCollider>();
      const float half = box->size().x * runner->transform().lossyScale().x / 2.0f;
      farthest = std::max(farthest, std::abs(runner->transform().position().x) + half);
    }
    return group.IsEnd && group.VerticalSpeedRate == 0.0f;
  });
  ASSERT_TRUE(stopped);
  PlayerGroup& group = Group();
  // On the sand, but for a runner that the re-formation pushes less than its width into the
  // rail before the rail pushes the group back.
  EXPECT_LE(farthest, sand + 4.0f);
  EXPECT_EQ(group.PlayerList.size(), static_cast<size_t>(kRoster));
  ASSERT_EQ(figures.size(), static_cast<size_t>(kRoster));
  for (size_t k = 0; k < figures.size(); ++k)
    EXPECT_LT(Untouched(*figures[k]), built[k]) << "figure " << k;
}

}  // namespace
