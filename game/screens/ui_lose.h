#pragma once

#include "game/screens/base_ui.h"

// The lose screen: its button writes the record (what the run paid in) and builds the same
// level again, without any change to the record.
class UILose : public BaseUI {
 public:
  void Show() override;
  void Hide() override;

  // The retry button's action.
  void ReStart();
};
