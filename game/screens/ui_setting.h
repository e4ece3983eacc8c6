#pragma once

#include "game/screens/base_ui.h"

// The settings screen: its switches flip the saved music, sound and vibrate flags, and the run
// is paused from its opening to its closing.
class UISetting : public BaseUI {
 public:
  // Pauses the run.
  void Show() override;
  // Resumes the run and closes the screen; the screen's close control calls it.
  void Hide() override;
};
