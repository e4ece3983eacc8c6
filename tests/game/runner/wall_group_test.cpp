#include "game/runner/wall_group.h"

#include <gtest/gtest.h>

#include "game/runner/wall_kinds.h"
#include "track_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class GateGroups : public TrackTest {
 protected:
  // Gates of 16 units side by side at z = 30, as the level builder places a group.
  template <class T>
  T* Gate(const std::string& name, float x, engine::Transform* group = nullptr) {
    return MakePiece<T>(name, {x, 0.0f, 30.0f}, true, {16.0f, 10.0f, 4.0f}, group);
  }
  WallGroup* Group(const std::string& name, std::initializer_list<Wall*> gates) {
    auto* group = engine::CreateSceneObject(name)->AddComponent<WallGroup>();
    for (Wall* gate : gates) group->WallList.emplace_back(gate);
    return group;
  }
  static std::string Closed(std::initializer_list<Wall*> gates) {
    std::string states;
    for (Wall* gate : gates) states += gate->IsCollided ? 'x' : 'o';
    return states;
  }
};

TEST_F(GateGroups, TheFirstGateTakenClosesItsGroupBeforeItsEffectAndTheOthersActNoMore) {
  auto* a = Gate<AddBladeNumWall>("A", -20.0f);
  auto* b = Gate<AddSawNumWall>("B", 0.0f);
  auto* c = Gate<CutBladeNumWall>("C", 20.0f);
  a->num = 1;
  b->num = 2;
  c->num = 3;
  Group("Group", {a, b, c});
  // The returned text ends each recorded line, which captures the gate states at the moment of
  // that signal rather than after the run.
  signals->note = [=] { return Closed({a, b, c}); };
  RunSeconds(0.05);  // the group subscribes before its first frame

  MakeRunner("First", {-20.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  // The taken signal sees only A closed; by the effect the group has closed all three.
  EXPECT_EQ(signals->lines, (Lines{"ColliderWall A xoo", "AddBlade 1 xxx"}));

  signals->lines.clear();
  MakeRunner("Second", {0.0f, 0.0f, 0.0f});
  MakeRunner("Third", {20.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  EXPECT_TRUE(signals->lines.empty());
}

TEST_F(GateGroups, GatesOfOtherGroupsAndGatesInNoGroupStayOpen) {
  auto* a = Gate<AddBladeNumWall>("A", -30.0f);
  auto* b = Gate<AddBladeNumWall>("B", -10.0f);
  auto* c = Gate<AddSawNumWall>("C", 10.0f);
  auto* lone = Gate<CutBladeNumWall>("Lone", 30.0f);
  Group("First", {a, b});
  Group("Second", {c});
  RunSeconds(0.05);

  MakeRunner("Runner", {-30.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  // A was hit and B shares its group; C belongs to the second group and Lone to none.
  EXPECT_EQ(Closed({a, b, c, lone}), "xxoo");

  signals->lines.clear();
  MakeRunner("Runner", {10.0f, 0.0f, 0.0f});
  MakeRunner("Runner", {30.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines,
            (Lines{"ColliderWall C", "AddPlayer 1", "ColliderWall Lone", "CutBlade 1"}));
}

TEST_F(GateGroups, AGateMissingFromTheListActsAloneAndLeavesTheGroupOpen) {
  auto* group = Group("Group", {});
  // Both gates are children of the group object, but Listed alone is entered in WallList, so
  // parentage by itself must not join Stray to the group.
  auto* listed = Gate<AddBladeNumWall>("Listed", -10.0f, &group->transform());
  Gate<AddSawNumWall>("Stray", 10.0f, &group->transform());
  group->WallList.emplace_back(listed);
  RunSeconds(0.05);

  MakeRunner("Runner", {10.0f, 0.0f, 0.0f});
  RunSeconds(0.5);
  EXPECT_EQ(signals->lines, (Lines{"ColliderWall Stray", "AddPlayer 1"}));
  EXPECT_FALSE(listed->IsCollided);
}

}  // namespace
