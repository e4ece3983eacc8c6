#pragma once

#include "game/screens/base_ui.h"

// The sandbox's screen: one button adds a saw, the other a blade to every saw.
class UIPinBall : public BaseUI {
 public:
  // Button action: asks for one more saw (AddSawNumSignal).
  void AddSaw();
  // Button action: asks for one more blade on every saw (AddBladeSignal with 1).
  void AddBlade();
  void Hide() override;
};
