#include "game/runner/pixel_object.h"

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime/random.h"
#include "engine/scene/game_object.h"

void PixelObject::OnEnable() {
  CreatePixel();
}

void PixelObject::EditorCreatePixel() {
  CreatePixel();
}

void PixelObject::CreatePixel() {
  if (!Map || !Cube) {
    engine::Log::Error("PixelObject '" + gameObject().name() + "' has no " +
                       (Map ? "Cube" : "Map") + "; it builds no cubes");
    return;
  }
  width = Map->width();
  height = Map->height();
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), engine::Color());
  // The z start uses the x size, as the figures were laid out with cubic cubes.
  StartPosition = {-static_cast<float>(width) * CubeSize.x / 2.0f, CubeSize.y / 2.0f,
                   -static_cast<float>(height) * CubeSize.x / 2.0f};
  size_t k = 0;
  for (int row = height - 1; row >= 0; --row) {
    for (int col = 0; col < width; ++col) {
      const engine::Color c = Map->GetPixel(col, row);
      pixels[k++] = c;
      if (c.a < 1.0f) continue;
      if (layer >= 2) {
        for (int i = 0; i < layer; ++i) {
          CreateCube(static_cast<float>(col), static_cast<float>(i), static_cast<float>(row), c);
        }
      } else {
        CreateCube(static_cast<float>(col), engine::Random::Range(MinScale, MaxScale),
                   static_cast<float>(row), c);
      }
    }
  }
}

void PixelObject::CreateCube(float x, float y, float z, const engine::Color& color) {
  engine::GameObject* cube = engine::Instantiate(*Cube, &transform());
  if (!cube) return;
  engine::Transform& t = cube->transform();
  t.SetLocalScale(CubeSize);
  t.SetLocalPosition({StartPosition.x + CubeSize.x * x, StartPosition.y + CubeSize.y * y,
                      StartPosition.z + CubeSize.z * z});
  if (auto* renderer = cube->GetComponent<engine::MeshRenderer>())
    renderer->material.SetColor(color);
  if (auto* trail = cube->GetComponent<engine::TrailRenderer>()) trail->material.SetColor(color);
}
