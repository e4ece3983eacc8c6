#pragma once

// UI objects made in code the way templates make them, for tests.
#include <glm/glm.hpp>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_box.h"

namespace test_support {

inline engine::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
  auto* canvas = engine::CreateSceneObject(name);
  canvas->AddComponent<engine::UiBox>();
  canvas->AddComponent<engine::Canvas>();
  return canvas;
}

inline engine::UiBox* MakeRect(engine::Transform& parent, const std::string& name,
                               glm::vec2 anchorLowerLeft, glm::vec2 anchorUpperRight,
                               glm::vec2 sizeBeyondAnchors,
                               glm::vec2 offsetFromAnchors = glm::vec2(0.0f),
                               glm::vec2 pivot = glm::vec2(0.5f)) {
  auto* object = engine::CreateSceneObject(name, &parent);
  auto* rect = object->AddComponent<engine::UiBox>();
  rect->anchorLowerLeft = anchorLowerLeft;
  rect->anchorUpperRight = anchorUpperRight;
  rect->sizeBeyondAnchors = sizeBeyondAnchors;
  rect->offsetFromAnchors = offsetFromAnchors;
  rect->pivot = pivot;
  return rect;
}

inline engine::Image* MakeImage(engine::Transform& parent, const std::string& name,
                                glm::vec2 anchor, glm::vec2 size, engine::Color color,
                                glm::vec2 at = glm::vec2(0.0f)) {
  auto* rect = MakeRect(parent, name, anchor, anchor, size, at);
  auto* image = rect->object().AddComponent<engine::Image>();
  image->color = color;
  return image;
}

inline engine::Text* MakeLabel(engine::Transform& parent, const std::string& name,
                               const std::string& text, int fontSize, glm::vec2 anchor,
                               glm::vec2 size, glm::vec2 at = glm::vec2(0.0f)) {
  auto* rect = MakeRect(parent, name, anchor, anchor, size, at);
  auto* label = rect->object().AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = engine::Color::White();
  return label;
}

}  // namespace test_support
