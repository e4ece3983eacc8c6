#include "game/runner/pixel_cube.h"

#include <glm/geometric.hpp>

#include "engine/motion/tween.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_drawer.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"

void PixelCube::Fly() {
  if (IsCollider) return;
  IsCollider = true;
  Core::SignalBus::GetSignal<PixelCubeKnockSignal>().emit();
  LeaveFigure();
  if (auto* renderer = GetComponent<engine::MeshDrawer>()) {
    renderer->material.SetColor("_SColor", GreyColor.ToColor());
  }
  const int n = engine::Random::Range(10, 20);
  engine::Ref<PixelCube> self(this);
  engine::Tweens::Move(transform(), glm::vec3(0.0f, static_cast<float>(n), -50.0f), 1.0f)
      .SetRelative()
      .SetDelay(0.5f)
      .OnStart([self] {
        if (self) self->SetColliderEnabled(false);
      })
      .OnComplete([self] {
        if (self) engine::Destroy(&self->object());
      });
}

void PixelCube::Fly(glm::vec3 position) {
  Core::SignalBus::GetSignal<PixelCubeKnockSignal>().emit();
  LeaveFigure();
  SetColliderEnabled(false);
  const int r1 = engine::Random::Range(10, 20);
  const glm::vec3 d = glm::normalize(transform().position() - position +
                                     glm::vec3(0.0f, static_cast<float>(r1), 0.0f));
  const int r2 = engine::Random::Range(10, 20);
  engine::Ref<PixelCube> self(this);
  engine::Tweens::Move(transform(), d * static_cast<float>(r2), 1.0f)
      .SetRelative()
      .OnComplete([self] {
        if (self) engine::Destroy(&self->object());
      });
}

void PixelCube::SetColliderEnabled(bool enabled) {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

void PixelCube::JoinFigure(FigureCells& figure, int cell) {
  m_figure = &figure;
  m_cell = cell;
}

void PixelCube::OnDestroyed() {
  // A figure going with its cubes has no sides left to show.
  if (FigureCells* figure = m_figure.Get(); figure && figure->object().isDoomed()) {
    m_figure.Reset();
    return;
  }
  LeaveFigure();
}

void PixelCube::LeaveFigure() {
  if (FigureCells* figure = m_figure.Get()) figure->CubeLeft(m_cell);
  m_figure.Reset();
}
