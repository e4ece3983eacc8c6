#pragma once

#include <string>

namespace engine {
class ReadContext;
}
struct ParkourLevel;

// The layer of the side rails: the lane of a level is the space between them.
inline constexpr const char* kRailLayerName = "Track";

// Reports, against `pointer` (the level), every placement of `level` that reaches beyond the
// side rails of the level's scene: a piece's colliders or cubes, at its position and, when it
// moves, at its move target. A group drifting sideways stops at the rails, so whatever stands
// beyond them is out of its reach.
void CheckPlacementsWithinRails(engine::ReadContext& ctx, const std::string& pointer,
                                const ParkourLevel& level);
