// The screen manager's money effects: the coin burst and the floating "+ $" label. They only
// decorate a payment the caller has already made.

#include <string>

#include "engine/base/log.h"
#include "engine/motion/tween.h"
#include "engine/runtime/application.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/large_number_util.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr int kCoinsPerBurst = 30;
constexpr float kMaxCoinTurn = 90.0f;  // degrees either way about z
constexpr float kScatterRadius = 150.0f;
constexpr float kScatterSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kLabelRise = 50.0f;
constexpr float kLabelSeconds = 1.0f;

// `what` completes the log message, as in "cannot show the coin burst: no UIManager is placed".
// Callers must still handle the null that follows it.
UIManager* ManagerFor(const char* what) {
  UIManager* manager = UIManager::Instance();
  if (!manager) engine::Log::Error(std::string("cannot show ") + what + ": no UIManager is placed");
  return manager;
}

void DestroyWhenDone(engine::TweenHandle tween, engine::SceneObject& object) {
  const engine::Ref<engine::SceneObject> self(&object);
  tween.OnComplete([self] {
    if (self) engine::Destroy(self.Get());
  });
}

void LaunchCoin(UIManager& manager, const glm::vec3& start) {
  engine::SceneObject* coin = engine::Instantiate(manager.MoneyTemplate, &manager.transform());
  if (!coin) return;
  engine::Transform& t = coin->transform();
  // The draws go angle first, then the scatter point, so that a seeded run repeats.
  const float turn = engine::Random::Range(-kMaxCoinTurn, kMaxCoinTurn);
  t.SetLocalRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.0f, 0.0f, 1.0f)));
  const glm::vec2 r = engine::Random::PointInUnitDisc();
  t.SetLocalPosition(start);
  const glm::vec3 end(start.x + kScatterRadius * r.x, start.y + kScatterRadius * r.y, 0.0f);
  const engine::Ref<engine::SceneObject> self(coin);
  engine::Tweens::LocalMove(t, end, kScatterSeconds).OnComplete([self] {
    if (!self) return;
    DestroyWhenDone(engine::Tweens::Scale(self->transform(), glm::vec3(0.0f), kShrinkSeconds)
                        .SetEase(engine::Ease::OutBack),
                    *self.Get());
  });
}

void Burst(UIManager& manager, const glm::vec3& worldStart) {
  if (!manager.MoneyTemplate) {
    engine::Log::Error("cannot show the coin burst: the UIManager has no MoneyTemplate");
    return;
  }
  // Converted once for the whole burst, because LaunchCoin sets and tweens local positions under
  // the manager.
  const glm::vec3 start = manager.transform().InverseTransformPoint(worldStart);
  for (int i = 0; i < kCoinsPerBurst; ++i) LaunchCoin(manager, start);
}

}  // namespace

void UIManager::ShowMoneyEffect() {
  UIManager* manager = ManagerFor("the coin burst");
  if (!manager) return;
  const glm::ivec2 screen = engine::Application::screenSize();
  // The middle of the screen in pixels is used directly as a world position: 1080 by 1920 gives
  // (540, 960). The halves are whole numbers, as the division is done on integers.
  Burst(*manager, glm::vec3(static_cast<float>(screen.x / 2), static_cast<float>(screen.y / 2), 0));
}

void UIManager::ShowMoneyEffect(const glm::vec3& pos) {
  if (UIManager* manager = ManagerFor("the coin burst")) Burst(*manager, pos);
}

void UIManager::GetMoney(const glm::vec3& pos, double money) {
  UIManager* manager = ManagerFor("the money label");
  if (!manager) return;
  if (!manager->GetMoneyEffect || !manager->EffectLayer) {
    engine::Log::Error(
        "cannot show the money label: the UIManager has no GetMoneyEffect or "
        "EffectLayer");
    return;
  }
  engine::SceneObject* label =
      engine::Instantiate(manager->GetMoneyEffect, &manager->EffectLayer->transform());
  if (!label) return;
  label->transform().SetPosition(pos);
  if (auto* text = label->GetComponent<engine::Text>()) {
    text->text = "+ $" + Utility::LargeNumberUtil::Format(money);
  }
  DestroyWhenDone(
      engine::Tweens::Move(label->transform(), glm::vec3(0.0f, kLabelRise, 0.0f), kLabelSeconds)
          .SetRelative(),
      *label);
}
