#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group_fixture.h"

namespace {

using Core::SignalBus;

std::string Str(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST_F(PlayerGroupTest, RunnersStandInPairsBehindTheFrontOneAlternatelyRightAndLeft) {
  // Runner i stands in row (i + 1) / 2, rounded down, 10 units back and 10 out per row, odd ones
  // at positive x. Runner 5 is in row 3, at (30, 0, -30).
  const glm::vec3 slots[] = {{0, 0, 0},     {10, 0, -10}, {-10, 0, -10}, {20, 0, -20},
                             {-20, 0, -20}, {30, 0, -30}, {-30, 0, -30}};
  StartRun(7);
  // New runners need time to settle; after that they must be on their slots exactly, as the
  // comparison below has no tolerance.
  RunSeconds(0.6);
  ASSERT_EQ(group->PlayerList.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PlayerGroup::SlotOf(i), slots[i]);
    EXPECT_EQ(Runner(i)->transform().localPosition(), slots[i])
        << Str(Runner(i)->transform().localPosition());
  }
}

TEST_F(PlayerGroupTest, TheWaitingRunnerCarriesTheStartingSawAndTheRunRebuildsIt) {
  MakeGroup();
  ASSERT_EQ(group->PlayerList.size(), 1u);
  Player* waiting = Runner(0);
  EXPECT_EQ(SawOf(0).bladeList.size(), 3u);
  EXPECT_EQ(SawOf(0).PlatformTemplate, manager->m_SawConfig->resources[0].Platform);
  EXPECT_FALSE(group->MoveAble());
  EXPECT_EQ(log.CountContaining("UIParkour"), 1u);
  EXPECT_EQ(log.CountContaining("UISelectSaw"), 1u);

  const SawItem model = GameManager::GetSawItem(1);
  // A leftover count that the run start has to clear.
  group->HasDestroyPixelCount = 40;
  group->InitialInfo(1, 2, 4, model);
  EXPECT_EQ(group->PlayerList.size(), 1u);
  // The run start replaces the waiting runner instead of refitting its saw. The old pointer is
  // only compared, not followed. Emptying the group on the way must not open the lose panel, which
  // the last check covers.
  EXPECT_NE(Runner(0), waiting);
  EXPECT_EQ(SawOf(0).PlatformTemplate, model.Platform);
  EXPECT_EQ(SawOf(0).BladeTemplate, model.BladeList[2]);
  EXPECT_EQ(SawOf(0).bladeList.size(), 4u);
  EXPECT_FLOAT_EQ(group->SawAttack, model.Attack);
  EXPECT_EQ(group->HasDestroyPixelCount, 0);
  EXPECT_TRUE(group->MoveAble());
  EXPECT_EQ(log.CountContaining("UILose"), 0u);
}

TEST_F(PlayerGroupTest, AnAddRunnerGateAddsOneRunnerAtTheBackWhateverItsCount) {
  StartRun(2);
  Player* front = Runner(0);
  SignalBus::GetSignal<AddPlayerSignal>().emit(5);
  ASSERT_EQ(group->PlayerList.size(), 3u);
  EXPECT_EQ(Runner(0), front);
  // The newcomer's saw is built from the group's current blade count, here 3.
  EXPECT_EQ(SawOf(2).bladeList.size(), 3u);
  RunSeconds(0.6);
  EXPECT_EQ(Runner(2)->transform().localPosition(), PlayerGroup::SlotOf(2));
}

TEST_F(PlayerGroupTest, ARoadblockTakesTheFrontRunnerAndTheRestMoveUpASecondLater) {
  StartRun(3);
  RunSeconds(1.2);  // past the re-formation the run start schedules
  Player* second = Runner(1);
  Player* third = Runner(2);
  SignalBus::GetSignal<ColliderRoadblockSignal>().emit();
  ASSERT_EQ(group->PlayerList.size(), 2u);
  EXPECT_EQ(Runner(0), second);
  // The list closes up at once but the runners do not: at 0.9 seconds the new front runner still
  // stands in slot 1, and by 1.6 seconds both have moved up one slot.
  RunSeconds(0.9);
  EXPECT_EQ(second->transform().localPosition(), PlayerGroup::SlotOf(1));
  RunSeconds(0.7);
  EXPECT_EQ(second->transform().localPosition(), PlayerGroup::SlotOf(0));
  EXPECT_EQ(third->transform().localPosition(), PlayerGroup::SlotOf(1));
  EXPECT_TRUE(group->MoveAble());
}

TEST_F(PlayerGroupTest, OneGateTakenByEveryRunnerActsOnce) {
  StartRun(3);
  RunSeconds(0.6);
  engine::SceneObject* gate = engine::Instantiate(store->LoadTemplate("GateAddBlades"));
  gate->transform().SetPosition(Body().position() + glm::vec3(0.0f, 0.0f, 40.0f));
  RunSeconds(1.0);
  ASSERT_GT(Body().position().z, gate->transform().position().z + 40.0f);  // all are past it
  EXPECT_EQ(group->sawInfo().bladeNum, 4);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(SawOf(i).bladeList.size(), 4u) << i;
}

TEST_F(PlayerGroupTest, EachWayOfRunningOutLosesTheRunAndStopsTheGroup) {
  struct Case {
    const char* name;
    void (*gate)();
    size_t runnersLeft;
    size_t bladesLeft;
  };
  const Case cases[] = {
      {"more runners cut than there are", [] { SignalBus::GetSignal<CutPlayerSignal>().emit(3); },
       0, 0},
      {"the blades cut to exactly 0", [] { SignalBus::GetSignal<CutBladeSignal>().emit(3); }, 2, 3},
      {"the blades cut below the shortest",
       [] { SignalBus::GetSignal<CutBladeLengthSignal>().emit(1); }, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun(2);
    RunSeconds(0.2);
    const size_t losesBefore = log.CountContaining("UILose");
    c.gate();
    EXPECT_FALSE(group->MoveAble());
    EXPECT_EQ(Body().velocity(), glm::vec3(0.0f));
    EXPECT_EQ(log.CountContaining("UILose"), losesBefore + 1);
    ASSERT_EQ(group->PlayerList.size(), c.runnersLeft);
    // A lost run keeps its saws as they were.
    for (size_t i = 0; i < c.runnersLeft; ++i) EXPECT_EQ(SawOf(i).bladeList.size(), c.bladesLeft);
    engine::Destroy(&group->object());
    runtime.Frame();
  }
}

TEST_F(PlayerGroupTest, EmptyingTheGroupAtRunStartIsNoLoss) {
  StartRun(3);
  // The second argument marks a cut made at run start, which may empty the group without losing
  // the run.
  group->CutPlayer(5, true);
  EXPECT_TRUE(group->PlayerList.empty());
  EXPECT_EQ(log.CountContaining("UILose"), 0u);
  EXPECT_TRUE(group->MoveAble());
}

TEST_F(PlayerGroupTest, BladeCountGatesChangeEverySaw) {
  StartRun(2);
  SignalBus::GetSignal<AddBladeSignal>().emit(2);
  SignalBus::GetSignal<CutBladeSignal>().emit(1);
  EXPECT_EQ(group->sawInfo().bladeNum, 4);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(SawOf(i).bladeList.size(), 4u);
  // A runner who joins later gets the changed count, 3 + 2 - 1 = 4, and not the 3 the run began
  // with.
  group->AddPlayer(1);
  EXPECT_EQ(SawOf(2).bladeList.size(), 4u);
}

TEST_F(PlayerGroupTest, LengthGatesStepThroughTheBladesAndPastTheLongestChangeNothing) {
  StartRun(2);
  const auto& blades = manager->m_SawConfig->resources[0].BladeList;
  ASSERT_EQ(blades.size(), 4u);
  struct Step {
    bool add;
    int32_t bladeId;
    size_t blade;
  };
  const Step steps[] = {{true, 3, 3}, {true, 4, 3}, {false, 3, 3}, {false, 2, 2}};
  SignalBus::GetSignal<AddBladeLengthSignal>().emit(2);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.bladeId);
    const engine::Ref<engine::SceneObject> before = SawOf(0).bladeList.front();
    step.add ? SignalBus::GetSignal<AddBladeLengthSignal>().emit(1)
             : SignalBus::GetSignal<CutBladeLengthSignal>().emit(1);
    EXPECT_EQ(group->sawInfo().bladeId, step.bladeId);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(SawOf(i).BladeTemplate, blades[step.blade]);
    // Past the end the saws keep the very same blades.
    EXPECT_EQ(SawOf(0).bladeList.front() == before, step.bladeId == 4);
  }
  EXPECT_TRUE(group->MoveAble());
}

TEST_F(PlayerGroupTest, ASawChangeBeyondTheCatalogueFitsTheStartingModelKeepingCountAndLength) {
  StartRun(2);
  SignalBus::GetSignal<ChangeSawSignal>().emit(1);
  SignalBus::GetSignal<AddBladeLengthSignal>().emit(1);
  SignalBus::GetSignal<AddBladeSignal>().emit(1);
  const auto& models = manager->m_SawConfig->resources;
  EXPECT_EQ(SawOf(1).PlatformTemplate, models[1].Platform);

  // The model count is the first id past the end of the catalogue. The group falls back to model 0
  // but keeps the length step 1 and the 4 blades gained above.
  SignalBus::GetSignal<ChangeSawSignal>().emit(static_cast<int32_t>(models.size()));
  EXPECT_EQ(group->sawInfo().id, 0);
  EXPECT_FLOAT_EQ(group->SawAttack, models[0].Attack);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(SawOf(i).PlatformTemplate, models[0].Platform);
    EXPECT_EQ(SawOf(i).BladeTemplate, models[0].BladeList[1]);
    EXPECT_EQ(SawOf(i).bladeList.size(), 4u);
  }
}

TEST_F(PlayerGroupTest, SpinGatesScaleTheGroupsOwnPeriodAndASawChangeRestoresTheCatalogues) {
  StartRun(1);
  const float period = manager->m_SawConfig->resources[0].RotationSpeed;
  ASSERT_GT(period, 0.0f);
  // The adding and the cutting signal both shorten the period here: each 0.5 halves it, which
  // leaves a quarter.
  SignalBus::GetSignal<AddRotateSpeedSignal>().emit(0.5f);
  SignalBus::GetSignal<CutRotateSpeedSignal>().emit(0.5f);
  EXPECT_FLOAT_EQ(group->sawInfo().detail->RotationSpeed, period / 4.0f);
  // The group scales its own copy of the model, so the shared catalogue has to stay as loaded.
  EXPECT_FLOAT_EQ(manager->m_SawConfig->resources[0].RotationSpeed, period);

  // A quarter of the period turns the saw a full turn back to its start.
  const glm::quat start = SawOf(0).transform().rotation();
  // An eighth of the old period is half of the new one, so the saw makes a half turn. The dot of
  // two rotations is the cosine of half the angle between them: about 0 for 180 degrees, but about
  // 0.92 for the 45 degrees an unscaled spin would reach.
  RunSeconds(period / 8.0f);
  EXPECT_LT(glm::dot(start, SawOf(0).transform().rotation()), 0.5f);

  SignalBus::GetSignal<ChangeSawSignal>().emit(0);
  EXPECT_FLOAT_EQ(group->sawInfo().detail->RotationSpeed, period);
}

// Cubes counted before the finish decide the multiplier gate the group stops at; under a tenth
// of them earns the lowest gate, not the highest.
TEST_F(PlayerGroupTest, TheGroupStopsAtTheGateOfItsShareOfTheCubesOrAtTen) {
  struct Case {
    int32_t total;
    int32_t finds;
    int32_t stopGate;
  };
  const Case cases[] = {
      {1000, 250, 2}, {1000, 2500, 10}, {1000, 999, 9}, {1000, 50, 1}, {0, 10, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finds) + " of " + std::to_string(c.total));
    manager->totalPixelCount = c.total;
    StartRun(1);
    group->HasDestroyPixelCount = c.finds;
    SignalBus::GetSignal<ColliderEndPointSignal>().emit();
    EXPECT_TRUE(group->IsEnd);
    int32_t stoppedAt = 0;
    for (int32_t gate = 1; gate <= 10 && stoppedAt == 0; ++gate) {
      group->IncomeMultiple = gate;
      RunSeconds(0.2);
      if (group->VerticalSpeedRate == 0.0f) stoppedAt = gate;
    }
    EXPECT_EQ(stoppedAt, c.stopGate);
    EXPECT_TRUE(group->MoveAble());
    engine::Destroy(&group->object());
    runtime.Frame();
  }
}

TEST_F(PlayerGroupTest, ASlowDownStartedJustBeforeTheWinStopLeavesTheGroupCreepingOn) {
  manager->totalPixelCount = 10;
  StartRun(1);
  // Far to the side of the runner, so only the contact handed over below counts it. One cube of 10
  // makes the stopping gate 1.
  PixelCube* cube = MakeCube(glm::vec3(50.0f, 0.5f, 0.0f));
  runtime.Frame();
  group->OnCollider(*cube->GetComponent<engine::BoxCollider>());
  ASSERT_EQ(group->HasDestroyPixelCount, 1);
  SignalBus::GetSignal<ColliderEndPointSignal>().emit();  // multiple 1, as IncomeMultiple is
  runtime.Frame();
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, 0.0f);
  EXPECT_EQ(log.CountContaining("UIWin"), 1u);
  RunSeconds(0.5);
  // The contact's slow-down is still pending when the win sets the rate to 0. When it runs out it
  // adds speedRate back, and the body moves at that fraction of MoveSpeed.
  EXPECT_FLOAT_EQ(group->VerticalSpeedRate, group->speedRate);
  EXPECT_FLOAT_EQ(Body().velocity().z, group->speedRate * group->MoveSpeed);
}

TEST_F(PlayerGroupTest, RestartBringsTheGroupBackEmptyToTheShop) {
  StartRun(3, glm::vec3(0.0f, 0.0f, 5.0f));
  RunSeconds(0.5);
  std::vector<engine::Ref<engine::SceneObject>> runners;
  for (size_t i = 0; i < 3; ++i) runners.emplace_back(&Runner(i)->object());
  const size_t shops = log.CountContaining("UISelectSaw");

  SignalBus::GetSignal<ReStartGameSignal>().emit();
  EXPECT_EQ(group->transform().position(), glm::vec3(0.0f, 0.0f, 5.0f));
  EXPECT_TRUE(group->PlayerList.empty());
  EXPECT_EQ(log.CountContaining("UISelectSaw"), shops + 1);
  runtime.Frame();
  for (const auto& runner : runners) EXPECT_FALSE(runner);
  // Nothing else is reset: the body teleported and runs on from there.
  EXPECT_NEAR(Body().position().z, 5.0f, 100.0f / 60.0f + 0.5f);

  group->InitialInfo(0, 0, 3, GameManager::GetSawItem(0));
  EXPECT_EQ(group->PlayerList.size(), 1u);
  EXPECT_FALSE(group->IsEnd);
}

TEST_F(PlayerGroupTest, ADestroyedGroupNoLongerHearsTheGates) {
  StartRun(1);
  engine::Destroy(&group->object());
  runtime.Frame();
  EXPECT_EQ(PlayerGroup::Instance(), nullptr);
  SignalBus::GetSignal<AddPlayerSignal>().emit(1);
  SignalBus::GetSignal<ColliderEndPointSignal>().emit();
  RunSeconds(0.1);
  EXPECT_EQ(log.CountContaining("UIWin"), 0u);
}

}  // namespace
