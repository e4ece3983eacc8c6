#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/base/color.h"

// The screens the player group opens.
enum class GroupScreen { RunHud, SawShop, Win, Lose };

// What opens them; the screens install one.
class GroupScreenOpener {
 public:
  // Opens `screen`; false when nothing is placed to open it with.
  virtual bool Open(GroupScreen screen) const = 0;

 protected:
  ~GroupScreenOpener() = default;
};

// Makes `opener`, which lives for the process, the one the group's screens open through.
void InstallGroupScreenOpener(const GroupScreenOpener& opener);

// Each opens its screen through the installed opener. Without one, or when it has nothing to
// open with, each logs a line naming the screen and opens nothing.
void ShowRunHud();
void ShowSawShop();
void ShowWinScreen();
void ShowLoseScreen();

// What the run shows on the screens as it goes; the screens install one. Each only decorates
// the run, so without a screen to show it on it shows nothing.
class RunFeedbackView {
 public:
  // On the open run HUD: the progress bar filled to `share`, the steering hint shown or put away.
  virtual void ShowProgress(float share) const = 0;
  virtual void ShowDragHint(bool shown) const = 0;
  // A gate's flash of `color` and its `text` floating up from `screenPoint` (pixels).
  virtual void ShowGateEffect(const glm::vec3& screenPoint, const std::string& text,
                              engine::Color color) const = 0;

 protected:
  ~RunFeedbackView() = default;
};

// Makes `view`, which lives for the process, the one the run's feedback shows through.
void InstallRunFeedbackView(const RunFeedbackView& view);

// Each shows through the installed view, and does nothing without one.
void ShowRunProgress(float share);  // 0 at the start line, 1 at the finish
void ShowDragHint(bool shown);
void ShowGateEffect(const glm::vec3& screenPoint, const std::string& text, engine::Color color);
