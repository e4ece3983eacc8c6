// What the player sees of the group besides its runners: the label of its size, the burst
// where a runner is lost, the run's progress on the HUD and the steering hint of the first
// level, which the first drag puts away.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/motion/delay.h"
#include "engine/motion/tween.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/catalogue_access.h"
#include "game/runner/group_screens.h"
#include "game/runner/player_group.h"

namespace {

constexpr glm::vec3 kSizePop{0.6f, 0.6f, 0.6f};
constexpr float kSizePopSeconds = 0.3f;
constexpr float kProgressStep = 0.002f;  // under a pixel of the bar on any screen

}  // namespace

bool PlayerGroup::IsRunning() const {
  return m_MoveAble && VerticalSpeedRate > 0.0f && MoveSpeed > 0.0f;
}

void PlayerGroup::ShowSize() {
  const int size = static_cast<int>(PlayerList.size());
  engine::TextRenderer* label = SizeLabel.Get();
  if (!label || size == m_shownSize) return;
  const bool first = m_shownSize < 0;
  m_shownSize = size;
  label->text = std::to_string(size);
  if (first) return;
  engine::Transform& t = label->transform();
  engine::Tweens::KillTweensOf(t);
  t.SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::PunchScale(t, kSizePop, kSizePopSeconds, 2, 0.0f);
}

void PlayerGroup::BurstAt(const glm::vec3& position) {
  if (!LostTemplate) return;
  // In the scene, not the group: the burst stays where the runner fell as the group runs on.
  engine::SceneObject* burst = engine::Instantiate(LostTemplate);
  if (!burst) return;
  burst->transform().SetPosition(position);
  const auto* effect = burst->GetComponent<engine::ParticleSystem>();
  const double seconds = effect ? effect->duration + effect->startLifetime : 1.0;
  const engine::Ref<engine::SceneObject> self(burst);
  engine::Delay::After(engine::Ref<engine::Object>(burst), seconds, [self] {
    if (self) engine::Destroy(self.Get());
  });
}

void PlayerGroup::SetDragHint(bool shown) {
  if (m_dragHint == shown) return;
  m_dragHint = shown;
  ShowDragHint(shown);
}

void PlayerGroup::AfterUpdate() {
  const std::optional<float> finishZ = Catalogues().LevelFinishZ();
  if (!finishZ) return;
  const float span = *finishZ - InitialPosition.z;
  const float run = transform().position().z - InitialPosition.z;
  const float share = span > 0.0f ? std::clamp(run / span, 0.0f, 1.0f) : 1.0f;
  if (std::abs(share - m_shownProgress) < kProgressStep) return;
  m_shownProgress = share;
  ShowRunProgress(share);
}
