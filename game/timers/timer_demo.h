#pragma once

#include <memory>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/timers/queue_timer.h"

// The timer library's demo screen: a queue of five-second timers with its countdown, fill and
// length, and quick timers that each get a panel of their own.
class TimerDemo : public engine::Switchable {
 public:
  engine::Ref<engine::SceneObject> _quickTimerGrid;  // where quick-timer panels go
  engine::TemplatePtr _quickTimerPanel;
  engine::Ref<engine::Text> _queueTimerText;
  engine::Ref<engine::Text> _queueCountText;
  engine::Ref<engine::Image> _queueFill;

  void Start() override;
  void Update() override;

  void RefreshQueueDisplay();
  void AddQueueTimer();
  void AbortCurrentQueueTimer();
  void AbortQueue();
  void AddQuickTimer();

  const QueueTimer* queue() const { return _queueTimer.get(); }

 private:
  void ResetQueueDisplay();

  std::unique_ptr<QueueTimer> _queueTimer;
};
