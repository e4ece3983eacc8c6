#include "game/pilot/pilot_track.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"
#include "game/level/game_manager.h"
#include "game/pilot/gate_worth.h"
#include "game/runner/pixel_cube.h"
#include "game/runner/player.h"
#include "game/runner/player_group.h"
#include "game/runner/roadblock.h"
#include "game/runner/saw.h"
#include "game/runner/wall.h"
#include "game/runner/wall_group.h"

namespace {

constexpr float kRowDepth = 5.0f;           // gates this close in z stand in one row
constexpr float kBehind = 40.0f;            // the formation's depth, and some
constexpr float kMinForward = 10.0f;        // the planner's floor for a stopped group
constexpr size_t kObjectsPerFrame = 16384;  // behaviours read in a frame before the run

// Half the world extent across and along the track of the object's box collider.
glm::vec2 HalfExtent(const engine::SceneObject& object) {
  const auto* box = object.GetComponent<engine::BoxCollider>();
  if (!box) return {0.0f, 0.0f};
  const glm::vec3 scale = object.transform().lossyScale();
  return {0.5f * std::abs(box->size().x * scale.x), 0.5f * std::abs(box->size().z * scale.z)};
}

}  // namespace

glm::vec3 PilotTrack::Motion::At(double seconds) const {
  // A leg of zero or less has no phase to compute, so the piece counts as standing still.
  if (!moving || legSeconds <= 0.0f) return from;
  const double leg = legSeconds;
  // A full period is two legs. With 2 second legs, 5 s folds to 1 s and phase 0.5, halfway out; 3
  // s gives phase 1.5, which the next line mirrors to 0.5 on the way back.
  const double phase = std::fmod(std::max(seconds, 0.0), 2.0 * leg) / leg;
  const float s = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
  return from + (to - from) * s;
}

void PilotTrack::Forget() {
  m_read = Read::None;
  m_cubes.clear();
  m_pieces.clear();
  m_nextPiece = 0;
  m_wallGroups.clear();
  m_walls.clear();
  m_roadblocks.clear();
}

void PilotTrack::ReadAhead(const GameManager& manager) {
  switch (m_read) {
    case Read::None:
      Begin(manager);
      return;
    case Read::Gathering:
      GatherPieces(kObjectsPerFrame);
      return;
    case Read::Gathered:
      return;
  }
}

void PilotTrack::Begin(const GameManager& manager) {
  Forget();
  m_read = Read::Gathering;
  const engine::SceneObject& root = manager.object();
  if (!root.activeInHierarchy()) return;
  const engine::Transform& top = root.transform();
  m_pieces.reserve(static_cast<size_t>(top.childCount()));
  for (int i = 0; i < top.childCount(); ++i) m_pieces.emplace_back(&top.GetChild(i)->object());
}

// Walks whole pieces, in order, until `budget` behaviours are read: the kinds keep the order
// one walk of the level would give them.
void PilotTrack::GatherPieces(size_t budget) {
  std::vector<engine::Switchable*> behaviours;
  size_t read = 0;
  const auto earlier = static_cast<std::ptrdiff_t>(m_cubes.size());
  while (m_nextPiece < m_pieces.size() && read < budget) {
    const engine::SceneObject* piece = m_pieces[m_nextPiece++].Get();
    if (!piece) continue;
    behaviours.clear();
    piece->GetComponentsInSubtree<engine::Switchable>(behaviours);
    read += behaviours.size();
    for (engine::Switchable* switchable : behaviours) {
      if (auto* cube = engine::ComponentCast<PixelCube>(switchable)) {
        const glm::vec3 at = cube->transform().position();
        m_cubes.push_back({engine::Ref<PixelCube>(cube), at.x, at.z});
      } else if (auto* wall = engine::ComponentCast<Wall>(switchable)) {
        m_walls.emplace_back(wall);
      } else if (auto* group = engine::ComponentCast<WallGroup>(switchable)) {
        m_wallGroups.emplace_back(group);
      } else if (auto* block = engine::ComponentCast<Roadblock>(switchable)) {
        m_roadblocks.emplace_back(block);
      }
    }
  }
  // Kept by z as it grows, ties in the order read: the sort is spread with the reading.
  const auto byZ = [](const Cube& a, const Cube& b) { return a.z < b.z; };
  std::stable_sort(m_cubes.begin() + earlier, m_cubes.end(), byZ);
  std::inplace_merge(m_cubes.begin(), m_cubes.begin() + earlier, m_cubes.end(), byZ);
  if (m_nextPiece == m_pieces.size()) m_read = Read::Gathered;
}

void PilotTrack::Index(const GameManager& manager, double now) {
  if (m_read == Read::None) Begin(manager);
  if (m_read == Read::Gathering) GatherPieces(SIZE_MAX);
  m_gates.clear();
  m_blocks.clear();
  m_cubesPassed = 0;
  m_indexedAt = now;

  for (const engine::Ref<Wall>& ref : m_walls) {
    const Wall* wall = ref.Get();
    if (!wall) continue;
    Gate gate;
    gate.wall = ref;
    gate.halfWidth = HalfExtent(wall->object()).x;
    for (size_t g = 0; g < m_wallGroups.size(); ++g) {
      const WallGroup* group = m_wallGroups[g].Get();
      if (!group) continue;
      const auto& list = group->WallList;
      if (std::find(list.begin(), list.end(), gate.wall) != list.end())
        gate.group = static_cast<int>(g);
    }
    gate.motion = {wall->transform().position(), wall->MoveTarget, wall->MoveTime, wall->MoveAble};
    m_gates.push_back(gate);
  }

  for (const engine::Ref<Roadblock>& ref : m_roadblocks) {
    const Roadblock* roadblock = ref.Get();
    if (!roadblock) continue;
    const glm::vec2 half = HalfExtent(roadblock->object());
    m_blocks.push_back({ref,
                        half.x,
                        half.y,
                        {roadblock->transform().position(), roadblock->MoveTarget,
                         roadblock->MoveTime, roadblock->MoveAble}});
  }
}

void PilotTrack::Describe(const PlayerGroup& group, double now, PilotSituation& s) {
  const glm::vec3 at = group.transform().position();
  s.x = at.x;
  s.z = at.z;
  s.forwardSpeed = std::max(group.MoveSpeed * group.VerticalSpeedRate, kMinForward);
  s.lateralSpeed = PlayerGroup::kLateralSpeed;
  s.xLeft = group.X_Left;
  s.xRight = group.X_Right;
  s.runners.clear();
  // The slots the formation is heading for; the re-formation takes half a second.
  for (size_t i = 0; i < group.PlayerList.size(); ++i) {
    const glm::vec3 slot = PlayerGroup::SlotOf(static_cast<int>(i));
    s.runners.push_back({slot.x, slot.z});
  }
  const glm::vec3 next = PlayerGroup::SlotOf(static_cast<int>(group.PlayerList.size()));
  s.nextSlot = {next.x, next.z};
  s.reach = group.SawAttack;
  for (const engine::Ref<Player>& ref : group.PlayerList) {
    const Player* runner = ref.Get();
    if (!runner) continue;
    const glm::vec2 body = HalfExtent(runner->object());
    if (body.x > 0.0f) {
      s.runnerHalfWidth = body.x;
      s.runnerHalfDepth = body.y;
    }
    if (const ::Saw* saw = runner->Saw.Get()) {
      s.sawAhead = saw->transform().position().z - runner->transform().position().z;
      if (const auto* trigger = saw->GetComponent<engine::SphereCollider>()) {
        const glm::vec3 scale = saw->transform().lossyScale();
        s.reach =
            group.SawAttack +
            trigger->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      }
    }
    break;
  }

  DescribeGates(group, now, s);
  s.blocks.clear();
  for (const Block& block : m_blocks) {
    const Roadblock* roadblock = block.block.Get();
    if (!roadblock) continue;
    const float z = roadblock->transform().position().z;
    if (z + block.halfDepth < s.z - kBehind || z - s.z > kBlockReach) continue;
    const float seconds = std::max(z - s.z, 0.0f) / s.forwardSpeed;
    const glm::vec3 there = block.motion.At(now + seconds - m_indexedAt);
    const float lateral = block.motion.moving ? std::abs(block.motion.to.x - block.motion.from.x) /
                                                    block.motion.legSeconds
                                              : 0.0f;
    s.blocks.push_back({there.x, there.z, block.halfWidth, block.halfDepth, lateral});
  }
  DescribeCubes(s);
}

// Works in two passes: the first finds the z of the nearest row still open, the second collects
// the gates standing in it. Without a row the gate list stays empty and gateRowZ keeps its old
// value.
void PilotTrack::DescribeGates(const PlayerGroup& group, double now, PilotSituation& s) const {
  s.hasGateRow = false;
  s.gates.clear();
  float rowZ = 0.0f;
  for (const Gate& gate : m_gates) {
    const Wall* wall = gate.wall.Get();
    if (!wall || wall->IsCollided) continue;
    const float z = wall->transform().position().z;
    if (z < s.z - 1.0f || z - s.z > kGateReach) continue;
    if (!s.hasGateRow || z < rowZ) rowZ = z;
    s.hasGateRow = true;
  }
  if (!s.hasGateRow) return;
  s.gateRowZ = rowZ;
  const float seconds = std::max(rowZ - s.z, 0.0f) / s.forwardSpeed;
  for (const Gate& gate : m_gates) {
    const Wall* wall = gate.wall.Get();
    if (!wall || wall->IsCollided) continue;
    // With the nearest gate at z 100, one at 104 joins the row and one at 106 waits for a later
    // call.
    if (std::abs(wall->transform().position().z - rowZ) > kRowDepth) continue;
    const GateWorth worth = WorthOf(*wall, group);
    const glm::vec3 there = gate.motion.moving ? gate.motion.At(now + seconds - m_indexedAt)
                                               : wall->transform().position();
    s.gates.push_back(
        {there.x, gate.halfWidth, worth.value, worth.loses, gate.group, worth.addsRunners});
  }
}

void PilotTrack::DescribeCubes(PilotSituation& s) {
  m_field.Clear();
  // A saw trailing its runner moves the limit further back: at z 100 with sawAhead −2, cubes
  // before z 58 are dropped for the rest of the level.
  const float nearest = s.z + std::min(s.sawAhead, 0.0f) - kBehind;
  while (m_cubesPassed < m_cubes.size() && m_cubes[m_cubesPassed].z < nearest) ++m_cubesPassed;
  const float farthest = s.z + CubeField::kSlabDepth * CubeField::kSlabs;
  for (size_t i = m_cubesPassed; i < m_cubes.size() && m_cubes[i].z < farthest; ++i) {
    const PixelCube* cube = m_cubes[i].cube.Get();
    if (!cube || cube->IsCollider) continue;
    // Depth is stored relative to the group, while x stays a world coordinate.
    m_field.Add(m_cubes[i].z - s.z, m_cubes[i].x);
  }
  m_field.Finish();
  // The situation only borrows the field: the pointer needs this track alive, and the next
  // Describe overwrites what it points to.
  s.cubes = &m_field;
}
