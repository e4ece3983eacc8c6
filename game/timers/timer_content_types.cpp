/*
 * Registers the timer components under string names, together with the fields and methods that can
 * be reached by name.
 */
#include "game/timers/timer_content_types.h"

#include "engine/assets/component_registry.h"
#include "game/timers/quick_timer_panel.h"
#include "game/timers/timer_demo.h"

void RegisterTimerContentTypes(engine::ComponentRegistry& registry) {
  // Each name is a literal apart from the member pointer beside it, so renaming a C++ member
  // leaves the registered name as it was, and content that uses it keeps matching.
  registry.AddComponentType<TimerDemo>("TimerDemo")
      .Field("_quickTimerGrid", &TimerDemo::_quickTimerGrid)
      .Field("_quickTimerPanel", &TimerDemo::_quickTimerPanel)
      .Field("_queueTimerText", &TimerDemo::_queueTimerText)
      .Field("_queueCountText", &TimerDemo::_queueCountText)
      .Field("_queueFill", &TimerDemo::_queueFill)
      .Method("AddQueueTimer", &TimerDemo::AddQueueTimer)
      .Method("AbortCurrentQueueTimer", &TimerDemo::AbortCurrentQueueTimer)
      .Method("AbortQueue", &TimerDemo::AbortQueue)
      .Method("AddQuickTimer", &TimerDemo::AddQuickTimer);
  registry.AddComponentType<QuickTimerPanel>("QuickTimerPanel")
      .Field("_countdownText", &QuickTimerPanel::_countdownText)
      .Field("_fillImage", &QuickTimerPanel::_fillImage)
      .Method("Stop", &QuickTimerPanel::Stop);
}
