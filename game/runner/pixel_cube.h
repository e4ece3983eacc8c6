#pragma once

#include <glm/vec3.hpp>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/figure_cells.h"

// One cube of a pixel-art figure, knocked off by saws: it flies away and destroys itself.
class PixelCube : public engine::Switchable {
 public:
  engine::Color32 GreyColor{128, 128, 128, 255};  // the shade a runner's knock gives it
  bool IsCollider = false;                        // a runner has knocked it off

  // Knocked off by a runner: shaded at once, collider on for half a second more, then a one
  // second flight 10 to 19 units up and 50 back (−z), then gone. A second call does nothing.
  void Fly();
  // Knocked off by a free saw at world `position`: collider off at once, a one second flight
  // 10 to 19 units away from the saw and upwards, then gone; no shade.
  void Fly(glm::vec3 position);

  // The figure that built it, told when the cube leaves its cell.
  void JoinFigure(FigureCells& figure, int cell);
  void OnDestroyed() override;

 private:
  void SetColliderEnabled(bool enabled);
  void LeaveFigure();

  engine::Ref<FigureCells> m_figure;
  int m_cell = -1;
};
