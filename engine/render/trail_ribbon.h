#pragma once

#include <deque>
#include <vector>

#include "engine/render/trail_history.h"

namespace engine {

// The points of a trail worth drawing as a ribbon: the first, the last, and those where the path
// turns. A run of points along a straight or gently bending path becomes one segment (the
// ribbon's width and fade are linear in time along it either way), so a fast trail of hundreds of
// points costs a handful of segments. Never more than kMaxRibbonPoints.
inline constexpr size_t kMaxRibbonPoints = 24;
// Cosine of the largest turn a dropped point may hide: about 3.6 degrees.
inline constexpr float kRibbonTurnCosine = 0.998f;

// Fills `out` with the ribbon's points from `points` (oldest first) followed by `head`, where
// the object is now; `head` is left out when it sits on the last point.
void ThinTrailPoints(const std::deque<TrailPoint>& points, const TrailPoint& head,
                     std::vector<TrailPoint>& out);

}  // namespace engine
