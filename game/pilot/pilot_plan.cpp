#include "game/pilot/pilot_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr float kLost = -1.0e6f;
// A roadblock costs a runner, the same as a gate that takes one, but is never worth a gate.
constexpr float kBlockCost = 50.0f;
constexpr float kBlockClearance = 1.5f;
constexpr float kGateClearance = 1.5f;
constexpr float kGateInside = 4.0f;  // how far inside its edges a good gate must be met
constexpr float kLineStep = 1.0f;
constexpr float kMovePenalty = 0.02f;  // per unit of steering: ties go to the line held

int BinOf(float x) {
  return static_cast<int>(std::floor((x - CubeField::kMinX) / CubeField::kBinWidth));
}

// Where the reference point is `t` seconds on when it steers straight for `line`.
float PathX(const PilotSituation& s, float line, float t) {
  const float most = s.lateralSpeed * std::max(t, 0.0f);
  return s.x + std::clamp(line - s.x, -most, most);
}

float SecondsTo(const PilotSituation& s, float ahead) {
  return ahead / std::max(s.forwardSpeed, 10.0f);
}

int RoadblockHits(const PilotSituation& s, float line) {
  int hits = 0;
  for (const PilotBlock& block : s.blocks) {
    for (const PilotSituation::Runner& runner : s.runners) {
      const float runnerZ = s.z + runner.z;
      const float t2 = SecondsTo(s, block.z + block.halfDepth + s.runnerHalfDepth - runnerZ);
      if (t2 < 0.0f) continue;
      const float t1 =
          std::max(SecondsTo(s, block.z - block.halfDepth - s.runnerHalfDepth - runnerZ), 0.0f);
      const float a = PathX(s, line, t1) + runner.x;
      const float b = PathX(s, line, t2) + runner.x;
      const float margin = s.runnerHalfWidth + block.halfWidth + kBlockClearance +
                           block.lateralSpeed * (t2 - t1 + 0.2f);
      if (std::max(a, b) > block.x - margin && std::min(a, b) < block.x + margin) ++hits;
    }
  }
  return hits;
}

// Whether `runner` meets `gate` on this line: a gate that does harm when the runner may brush
// it, a good one only when the runner runs through its middle.
bool Meets(const PilotSituation& s, float line, const PilotSituation::Runner& runner,
           const PilotGate& gate) {
  const bool harmful = gate.loses || gate.value < 0.0f;
  const float within =
      harmful ? gate.halfWidth + s.runnerHalfWidth + kGateClearance : gate.halfWidth - kGateInside;
  const float t = SecondsTo(s, s.gateRowZ - (s.z + runner.z));
  return std::abs(PathX(s, line, t) + runner.x - gate.x) < within;
}

// The gates this line takes: each lone gate any runner touches, and of each group the gate the
// first runner to reach it touches (the worst one when two runners get there together). A
// runner that a taken gate adds runs on through the row from its slot and takes the lone gates
// it meets there too.
float GateOutcome(const PilotSituation& s, float line) {
  if (!s.hasGateRow) return 0.0f;
  struct Touch {
    float z = -1.0e9f;  // the runner's slot z: the front-most arrives first
    const PilotGate* gate = nullptr;
  };
  std::map<int, Touch> firstOfGroup;
  std::vector<const PilotGate*> taken;
  for (const PilotGate& gate : s.gates) {
    bool touched = false;
    float frontZ = -1.0e9f;
    for (const PilotSituation::Runner& runner : s.runners) {
      if (Meets(s, line, runner, gate)) {
        touched = true;
        frontZ = std::max(frontZ, runner.z);
      }
    }
    if (!touched) continue;
    if (gate.group < 0) {
      taken.push_back(&gate);
      continue;
    }
    Touch& first = firstOfGroup[gate.group];
    const bool earlier = frontZ > first.z + 0.01f;
    const bool together = std::abs(frontZ - first.z) <= 0.01f;
    if (earlier || (together && first.gate && (gate.loses || gate.value < first.gate->value))) {
      first = {frontZ, &gate};
    }
  }
  for (const auto& [group, first] : firstOfGroup) taken.push_back(first.gate);
  const bool addsRunner = std::any_of(taken.begin(), taken.end(),
                                      [](const PilotGate* gate) { return gate->addsRunners > 0; });
  if (addsRunner) {
    for (const PilotGate& gate : s.gates) {
      const bool already = std::find(taken.begin(), taken.end(), &gate) != taken.end();
      if (gate.group < 0 && !already && Meets(s, line, s.nextSlot, gate)) taken.push_back(&gate);
    }
  }
  float total = 0.0f;
  bool lost = false;
  for (const PilotGate* gate : taken) {
    total += gate->value;
    lost = lost || gate->loses;
  }
  return lost ? kLost : total;
}

float CubesMet(const PilotSituation& s, float line) {
  if (!s.cubes) return 0.0f;
  float met = 0.0f;
  for (int slab = 0; slab < CubeField::kSlabs; ++slab) {
    const float ahead = (static_cast<float>(slab) + 0.5f) * CubeField::kSlabDepth;
    // Near cubes first: the field changes as the saws clear it.
    const float weight = 1.0f / (1.0f + 0.25f * static_cast<float>(slab));
    for (const PilotSituation::Runner& runner : s.runners) {
      const float t = SecondsTo(s, ahead - runner.z - s.sawAhead);
      if (t < 0.0f) continue;
      const float x = PathX(s, line, t) + runner.x;
      met += weight * s.cubes->Sum(slab, x - s.reach, x + s.reach);
    }
  }
  return met;
}

}  // namespace

void CubeField::Clear() {
  for (auto& slab : m_prefix) slab.fill(0.0f);
  m_total = 0.0f;
}

void CubeField::Add(float ahead, float x) {
  const int slab = static_cast<int>(std::floor(ahead / kSlabDepth));
  const int bin = BinOf(x);
  if (slab < 0 || slab >= kSlabs || bin < 0 || bin >= kBins) return;
  m_prefix[static_cast<size_t>(slab)][static_cast<size_t>(bin) + 1] += 1.0f;
  m_total += 1.0f;
}

void CubeField::Finish() {
  for (auto& slab : m_prefix) {
    for (size_t i = 1; i < slab.size(); ++i) slab[i] += slab[i - 1];
  }
}

float CubeField::Sum(int slab, float x0, float x1) const {
  if (slab < 0 || slab >= kSlabs) return 0.0f;
  const auto& prefix = m_prefix[static_cast<size_t>(slab)];
  const int a = std::clamp(BinOf(x0), 0, kBins);
  const int b = std::clamp(BinOf(x1) + 1, 0, kBins);
  return b > a ? prefix[static_cast<size_t>(b)] - prefix[static_cast<size_t>(a)] : 0.0f;
}

PilotLineScore ScoreLine(const PilotSituation& s, float line) {
  PilotLineScore score;
  const int hits = RoadblockHits(s, line);
  const bool runOut = hits > 0 && hits >= static_cast<int>(s.runners.size());
  score.safety = GateOutcome(s, line) - kBlockCost * static_cast<float>(hits);
  if (runOut) score.safety = std::min(score.safety, kLost);
  const float cubes = CubesMet(s, line);
  score.cubes = (s.avoidCubes ? -cubes : cubes) - kMovePenalty * std::abs(line - s.x);
  return score;
}

float PlanLine(const PilotSituation& s) {
  const float left = std::min(s.xLeft, s.xRight);
  const float right = std::max(s.xLeft, s.xRight);
  float best = std::clamp(s.x, left, right);
  PilotLineScore bestScore = ScoreLine(s, best);
  for (float line = left; line <= right + 0.001f; line += kLineStep) {
    const PilotLineScore score = ScoreLine(s, line);
    const bool safer = score.safety > bestScore.safety + 0.001f;
    const bool asSafe = std::abs(score.safety - bestScore.safety) <= 0.001f;
    if (safer || (asSafe && score.cubes > bestScore.cubes)) {
      best = line;
      bestScore = score;
    }
  }
  return best;
}
