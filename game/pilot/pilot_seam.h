#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/pilot/level_report.h"

class PlayerGroup;

// The autoplay run's own seam, standing in for the shop, win and lose screens until they drive
// the runs: it starts each level's run with the saw the group shows (InitialInfo), and after
// the win stop raises the level (AddLevel) and builds the next one (LoadScene); after a loss
// it builds the same level again. Every level that ends is reported; after `levels` of them
// the application quits through its quit path.
class PilotSeam : public engine::Behaviour {
 public:
  std::optional<int> levels;  // none: play on
  std::function<void(const LevelReport&)> onLevelEnd;

  int levelsPlayed() const { return m_played; }

  void LateUpdate() override;

 private:
  void Finish(PlayerGroup& group, bool won);

  engine::Ref<PlayerGroup> m_group;  // the group whose run was started
  bool m_running = false;
  int m_startFrame = 0;
  double m_startTime = 0.0;
  int m_played = 0;
};
