#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/ref.h"
#include "game/runner/wall.h"

// A gate that switches every runner to the saw model with index `num`, showing that model's
// gate icon.
class ChangeSawWall final : public Wall {
 public:
  engine::Ref<engine::SpriteRenderer> sr;  // the icon display on the gate

  std::string LabelText() const override;

 protected:
  // Shows the gate icon of saw model `num`.
  void OnInintial() override;
  void OnWall() override;
};
