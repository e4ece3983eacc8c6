#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/pilot/level_report.h"

class PlayerGroup;
class UISelectSaw;

// Reports how each level of an autoplay or replayed run ended, once the screens have settled
// it: a won level after its reward was paid and the next level is being built, a lost one once
// the retry builds it again, so that the reported money is what the record holds then. After
// `levels` reports the application quits through its quit path. It only reads.
class LevelWatch : public engine::Switchable {
 public:
  std::optional<int> levels;  // none: play on
  std::function<void(const LevelReport&)> onLevelEnd;

  int levelsPlayed() const { return m_played; }

  void AfterUpdate() override;

 private:
  enum class Stage { Waiting, Running, Ended };

  void End(const PlayerGroup& group, bool won);
  void Report();

  Stage m_stage = Stage::Waiting;
  engine::Ref<PlayerGroup> m_group;  // the group of the run watched
  engine::Ref<UISelectSaw> m_shop;   // the shop before it; it lives to the end of the start frame
  LevelReport m_report;
  int m_startFrame = 0;
  double m_startTime = 0.0;
  int32_t m_saw = 0;
  uint64_t m_pricePaid = 0;
  int m_played = 0;
};
