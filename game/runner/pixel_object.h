#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/assets/template.h"
#include "engine/base/color.h"
#include "game/runner/figure_cells.h"

// A pixel-art figure: whenever it is enabled it builds one cube (or a stack of `layer` cubes)
// for every fully opaque pixel of `Map`, as its own children, coloured like the pixel. The
// figure lies flat: picture columns along local x, rows along local z (bottom row nearest).
// The sides its cubes share are left undrawn, and shown again as the cubes beside them leave.
class PixelObject : public FigureCells {
 public:
  engine::PicturePtr Map;
  engine::TemplatePtr
      Cube;  // one cube: PixelCube, mesh with its "_SColor" material, trail, collider
  glm::vec3 CubeSize{1.0f, 1.0f, 1.0f};
  int32_t layer = 1;       // cubes per opaque pixel; 1 or less: one cube a little raised at random
  float MinScale = 0.13f;  // the single cube's height offset, in cube heights
  float MaxScale = 0.15f;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<engine::Color> pixels;  // every pixel in build order (top row first)
  glm::vec3 StartPosition{0.0f};      // local position of grid cell (0, 0, 0)

  // Adds a full set of cubes; cubes already there stay.
  void CreatePixel();
  // What the level-editing tools call; the same as CreatePixel.
  void EditorCreatePixel();

  void OnEnabled() override;

 private:
  void CreateCube(int column, int layer, int row, float y, const engine::Color& color);

  bool m_built = false;
};
