#pragma once

// UI objects made in code the way templates make them, for tests.
#include <glm/glm.hpp>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace test_support {

inline engine::SceneObject* MakeCanvas(const std::string& name = "Canvas") {
  auto* canvas = engine::CreateSceneObject(name);
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  return canvas;
}

inline engine::RectTransform* MakeRect(engine::Transform& parent, const std::string& name,
                                       glm::vec2 anchorMin, glm::vec2 anchorMax,
                                       glm::vec2 sizeDelta,
                                       glm::vec2 anchoredPosition = glm::vec2(0.0f),
                                       glm::vec2 pivot = glm::vec2(0.5f)) {
  auto* object = engine::CreateSceneObject(name, &parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->sizeDelta = sizeDelta;
  rect->anchoredPosition = anchoredPosition;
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
