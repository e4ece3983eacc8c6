#pragma once

#include <glm/vec2.hpp>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/input/input_dispatch.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {
class Transform;
}

namespace window_test {

// Where the layout put a UI object, in screen pixels from the bottom left.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 centre() const { return (min + max) * 0.5f; }
};

// The laid-out rectangle of `transform`'s UiBox; all zero when it has none.
ScreenRect ScreenRectOf(const engine::Transform& transform);

// A headless 450 × 800 screen with input and UI, on which a test lays a scene out to learn
// where a window run should press.
struct HeadlessScreen {
  HeadlessScreen();

  engine::Runtime runtime;
  engine::InputDispatch input{runtime};
  engine::UiSystem ui{runtime, input};
};

// The shipped content with the engine's and the game's types, installed as the scene source.
struct ShippedContent {
  ShippedContent();

  engine::ComponentRegistry registry;
  engine::AssetStore content;
};

}  // namespace window_test
