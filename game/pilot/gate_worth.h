#pragma once

class PlayerGroup;
class Wall;

// What taking a gate would do to the group as it is now, as the pilot weighs it: a runner
// counts most, then a better bite, then blade length, blade count and spin.
struct GateWorth {
  float value = 0.0f;
  bool loses = false;   // the group would have no runner, blade or blade length left
  int addsRunners = 0;  // runners it adds, who run on through the rest of the row
};

GateWorth WorthOf(const Wall& gate, const PlayerGroup& group);
