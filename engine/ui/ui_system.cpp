#include "engine/ui/ui_system.h"

#include "engine/runtime/runtime.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace engine {

UiSystem::UiSystem(Runtime& runtime, InputDispatch& input)
    : m_runtime(runtime), m_events(std::make_unique<EventSystem>(input)) {
  // Also at the start of the frame, so that canvases a scene load made are in place before
  // its Start and Update run.
  m_frameStartHook = runtime.AddHook(Runtime::Hook::Input, [] { UiLayout::RebuildAll(); });
  m_hook = runtime.AddHook(Runtime::Hook::Render, [] { UiLayout::RebuildAll(); });
}

UiSystem::~UiSystem() {
  m_runtime.RemoveHook(m_frameStartHook);
  m_runtime.RemoveHook(m_hook);
  UiLayout::Reset();
}

}  // namespace engine
