#include "engine/ui/ui_system.h"

#include "engine/runtime/runtime.h"
#include "engine/text/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_layout.h"

namespace engine {

UiSystem::UiSystem(Runtime& runtime, InputDispatch& input)
    : m_runtime(runtime), m_events(std::make_unique<EventSystem>(input)) {
  // The frame runs the layout after the input, so that canvases a scene load made are in place
  // before its Start and Update run, and again before the drawing.
  m_layoutPhase = runtime.AddToPhase(Runtime::Phase::Layout, [] { UiLayout::RebuildAll(); });
  // Loaded now rather than on the first text a layout measures, which would stall that frame.
  Font::Default();
}

UiSystem::~UiSystem() {
  m_runtime.RemoveFromPhase(m_layoutPhase);
  UiLayout::Reset();
}

}  // namespace engine
