#pragma once

#include "engine/scene/component.h"

// What a figure's cubes tell it, so that a cube needs nothing more of the figure that built it.
class CubeFigure : public engine::Behaviour {
 public:
  // A cube of this figure left its cell (knocked off or gone).
  virtual void CubeLeft(int cell) = 0;
};
