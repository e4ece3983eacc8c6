#include "game/runner/pixel_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "game/runner/pixel_cube.h"

void PixelObject::OnEnabled() {
  CreatePixel();
}

void PixelObject::EditorCreatePixel() {
  CreatePixel();
}

void PixelObject::CreatePixel() {
  if (!Map || !Cube) {
    engine::Log::Error("PixelObject '" + object().name() + "' has no " + (Map ? "Cube" : "Map") +
                       "; it builds no cubes");
    return;
  }
  width = Map->width();
  height = Map->height();
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), engine::Color());
  // The z start uses the x size, as the figures were laid out with cubic cubes.
  StartPosition = {-static_cast<float>(width) * CubeSize.x / 2.0f, CubeSize.y / 2.0f,
                   -static_cast<float>(height) * CubeSize.x / 2.0f};
  // A second set on the same cells would leave the first set's sides hidden behind cubes that
  // may leave without telling it: every side of both sets is drawn then.
  const bool secondSet = m_built;
  m_built = true;
  StartGrid(width, std::max(layer, 1), height, secondSet);
  size_t k = 0;
  for (int row = height - 1; row >= 0; --row) {
    for (int col = 0; col < width; ++col) {
      const engine::Color c = Map->GetPixel(col, row);
      pixels[k++] = c;
      if (c.a < 1.0f) continue;
      if (layer >= 2) {
        for (int i = 0; i < layer; ++i) CreateCube(col, i, row, static_cast<float>(i), c);
      } else {
        CreateCube(col, 0, row, engine::Random::Range(MinScale, MaxScale), c);
      }
    }
  }
  if (secondSet) {
    ForgetCubes();
  } else {
    HideSharedFaces();
  }
}

void PixelObject::CreateCube(int column, int layerIndex, int row, float y,
                             const engine::Color& color) {
  engine::SceneObject* cube = engine::Instantiate(*Cube, &transform());
  if (!cube) return;
  engine::Transform& t = cube->transform();
  t.SetLocalScale(CubeSize);
  t.SetLocalPosition({StartPosition.x + CubeSize.x * static_cast<float>(column),
                      StartPosition.y + CubeSize.y * y,
                      StartPosition.z + CubeSize.z * static_cast<float>(row)});
  auto* renderer = cube->GetComponent<engine::MeshDrawer>();
  if (renderer) renderer->material.SetColor(color);
  if (auto* trail = cube->GetComponent<engine::TrailRenderer>()) trail->material.SetColor(color);
  auto* pixelCube = cube->GetComponent<PixelCube>();
  if (!renderer || !pixelCube) return;  // a cube that cannot tell when it leaves hides nothing
  pixelCube->JoinFigure(*this, Stand(column, layerIndex, row, y + 1.0f, *renderer));
}
