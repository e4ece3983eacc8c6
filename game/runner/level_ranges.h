#pragma once

#include <string>

namespace engine {
class ReadContext;
}
class PixelObject;
class PlayerGroup;
struct SawItem;

// The speeds, sizes and counts a level can use. Outside them a level cannot end (a group that
// stands still, or runs through its gates and the finish between two physics steps) or goes
// out of hand (one knock finding every cube of the level).

// The group's forward speed in units per second. At the top, a physics step of 0.02 s moves the
// runners 4 units, the depth of the shallowest gate trigger; at the bottom the longest track
// (3,000 units) takes two and a half minutes.
inline constexpr float kMinGroupSpeed = 20.0f;
inline constexpr float kMaxGroupSpeed = 200.0f;
// Each side of a figure's cube, in units.
inline constexpr float kMinCubeSide = 0.1f;
inline constexpr float kMaxCubeSide = 10.0f;
// A cube's collider, in cube sides (the cube is scaled by CubeSize): each side of the box at
// most twice the cube, its centre at most one cube from the cube's own.
inline constexpr float kMaxCubeColliderSide = 2.0f;
inline constexpr float kMaxCubeColliderOffset = 1.0f;
// Cubes one figure may build (fully opaque pixels times the layers).
inline constexpr long long kMaxFigureCubes = 50000;
// The radius around a struck cube in which a saw knocks cubes off, in units.
inline constexpr float kMaxSawAttack = 15.0f;

// Each reports, against the field's pointer below `pointer`, a value outside its range.
void CheckGroupRanges(engine::ReadContext& ctx, const std::string& pointer,
                      const PlayerGroup& group);
// CubeSize, the cube template's collider and the number of cubes.
void CheckFigureRanges(engine::ReadContext& ctx, const std::string& pointer,
                       const PixelObject& figure);
void CheckSawModelRanges(engine::ReadContext& ctx, const std::string& pointer, const SawItem& saw);
