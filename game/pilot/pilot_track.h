#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/ref.h"
#include "game/pilot/pilot_plan.h"

class GameManager;
class PixelCube;
class PlayerGroup;
class Roadblock;
class Wall;
class WallGroup;

namespace engine {
class SceneObject;
}

// The built level as the autoplay pilot sees it: the gates, roadblocks and cubes the game
// manager made, read once per level, and what of them stands ahead of the group at a moment.
// It only reads. A level holds tens of thousands of cubes: their read is spread over the frames
// between the build and the run (ReadAhead), and Index finishes what is left of it.
class PilotTrack {
 public:
  static constexpr float kGateReach = 150.0f;  // a gate row this close decides the line
  static constexpr float kBlockReach = 150.0f;

  // Forgets the read so far; the next ReadAhead or Index starts on `manager`'s level.
  void Forget();
  // Does a frame's share of reading the level's cubes, which stand still until the run.
  void ReadAhead(const GameManager& manager);
  // Reads the manager's pieces; `now` is the game time, taken as the start of every movement.
  void Index(const GameManager& manager, double now);
  // The group as it stands at game time `now`, and the track ahead of it.
  void Describe(const PlayerGroup& group, double now, PilotSituation& situation);
  size_t cubeCount() const { return m_cubes.size(); }

 private:
  // A piece's endless back-and-forth between where it stood when read and its target.
  struct Motion {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float legSeconds = 1.0f;
    bool moving = false;
    glm::vec3 At(double seconds) const;
  };
  struct Gate {
    engine::Ref<Wall> wall;
    float halfWidth = 0.0f;
    int group = -1;
    Motion motion;
  };
  struct Block {
    engine::Ref<Roadblock> block;
    float halfWidth = 0.0f;
    float halfDepth = 0.0f;
    Motion motion;
  };
  struct Cube {
    engine::Ref<PixelCube> cube;
    float x = 0.0f;
    float z = 0.0f;
  };

  enum class Read { None, Gathering, Gathered };

  void Begin(const GameManager& manager);
  void GatherPieces(size_t budget);
  void DescribeGates(const PlayerGroup& group, double now, PilotSituation& s) const;
  void DescribeCubes(PilotSituation& s);

  std::vector<Gate> m_gates;
  std::vector<Block> m_blocks;
  std::vector<Cube> m_cubes;  // by z
  Read m_read = Read::None;
  std::vector<engine::Ref<engine::SceneObject>> m_pieces;  // the level's pieces, in order
  size_t m_nextPiece = 0;                                  // the first piece not yet read
  std::vector<engine::Ref<WallGroup>> m_wallGroups;
  std::vector<engine::Ref<Wall>> m_walls;
  std::vector<engine::Ref<Roadblock>> m_roadblocks;
  size_t m_cubesPassed = 0;  // cubes behind the group for good
  double m_indexedAt = 0.0;
  CubeField m_field;
};
