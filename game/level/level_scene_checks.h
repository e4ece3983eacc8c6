#pragma once

#include <string>

namespace engine {
class ReadContext;
}
struct ParkourLevel;

// Reports, against the `SceneName` of `level` below `pointer`, a level scene that cannot be
// played: one without a PlayerGroup on a body free to run forward, a CameraManager with a
// Camera that follows the group, or TouchEvents to steer it. A scene that does not load
// reports its own problems.
void CheckLevelParts(engine::ReadContext& ctx, const std::string& pointer,
                     const ParkourLevel& level);
