#pragma once

#include <array>
#include <vector>

// The autoplay pilot's choice of line: pure arithmetic on what it read of the track ahead.
// World units and seconds; x across the track, z along it.

// Standing cubes ahead of the group, by slab of distance ahead and by world x.
class CubeField {
 public:
  static constexpr float kSlabDepth = 10.0f;
  static constexpr int kSlabs = 12;  // so the field looks 120 units ahead
  static constexpr float kMinX = -80.0f;
  static constexpr float kBinWidth = 0.5f;
  static constexpr int kBins = 320;

  void Clear();
  // A cube `ahead` units in front of the group's reference point, at world `x`.
  void Add(float ahead, float x);
  // Must follow the last Add before any Sum.
  void Finish();
  // Cubes of slab `slab` whose x lies in [x0, x1].
  float Sum(int slab, float x0, float x1) const;
  float Total() const { return m_total; }

 private:
  std::array<std::array<float, kBins + 1>, kSlabs> m_prefix{};
  float m_total = 0.0f;
};

// A gate of the next row, where it will stand when the front runner gets there.
struct PilotGate {
  float x = 0.0f;
  float halfWidth = 0.0f;
  float value = 0.0f;   // what taking it is worth; runners count most
  bool loses = false;   // taking it ends the run
  int group = -1;       // gates of one group: only the first taken acts; -1 stands alone
  int addsRunners = 0;  // taking it adds runners at the next formation slots
};

// A roadblock, where it will stand when the group meets it.
struct PilotBlock {
  float x = 0.0f;
  float z = 0.0f;
  float halfWidth = 0.0f;
  float halfDepth = 0.0f;
  float lateralSpeed = 0.0f;  // of a moving one, for the margin it needs
};

struct PilotSituation {
  float x = 0.0f;  // the group's reference point: the front runner's slot
  float z = 0.0f;
  float forwardSpeed = 100.0f;
  float lateralSpeed = 50.0f;
  float xLeft = -30.0f;
  float xRight = 30.0f;
  struct Runner {
    float x = 0.0f;  // slot relative to the reference point
    float z = 0.0f;
  };
  std::vector<Runner> runners;
  Runner nextSlot;  // where the next runner added goes
  float runnerHalfWidth = 2.0f;
  float runnerHalfDepth = 1.5f;
  float sawAhead = 0.0f;  // how far in front of its runner a saw meets cubes
  float reach = 3.0f;     // half-width of the band one saw clears
  bool hasGateRow = false;
  float gateRowZ = 0.0f;
  std::vector<PilotGate> gates;
  std::vector<PilotBlock> blocks;
  const CubeField* cubes = nullptr;
  bool avoidCubes = false;  // the finds are enough: keep off the cubes
};

// What one candidate line is worth; compared in this order.
struct PilotLineScore {
  float safety = 0.0f;  // gates taken and roadblocks met; very negative when the run is lost
  float cubes = 0.0f;   // standing cubes the saws meet (or miss, when avoiding them)
};
PilotLineScore ScoreLine(const PilotSituation& situation, float line);

// The x to steer the reference point to: the best line between the steering limits.
float PlanLine(const PilotSituation& situation);
