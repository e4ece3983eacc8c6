#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/runner/figure_faces.h"

namespace engine {
class MeshDrawer;
}

// The cells of a figure's cubes and the renderer of the cube in each, so that the sides the
// cubes share stay undrawn and show again as the cubes beside them leave. The cubes tell it
// when they leave; it is a component so that they hold a weak reference to it.
class FigureCells : public engine::Switchable {
 public:
  // A cube left its cell (knocked off or gone): the sides it covered show.
  void CubeLeft(int cell);

 protected:
  // An empty grid of columns × layers × rows cells. With `showEarlierCubes` every side of the
  // cubes placed before is drawn from now on.
  void StartGrid(int columns, int layers, int rows, bool showEarlierCubes);
  // Records the cube drawn by `renderer` in cell (column, layer, row), standing up to `top`
  // cube heights, and gives its cell.
  int Stand(int column, int layer, int row, float top, engine::MeshDrawer& renderer);
  // Leaves undrawn the sides that the standing cubes share.
  void HideSharedFaces();
  // Forgets every cube: their sides all stay drawn, and a cube that leaves changes nothing.
  void ForgetCubes();

 private:
  FigureFaces m_faces;
  std::vector<engine::Ref<engine::MeshDrawer>> m_renderers;  // by cell
  std::vector<int> m_uncovered;
};
