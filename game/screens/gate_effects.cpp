// The screen manager's gate effects: a flash of the gate's colour over the screen and the
// gate's effect floating up from it. They only decorate what the gate already did.

#include <string>

#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr float kFlashSeconds = 0.35f;
constexpr float kTextRise = 140.0f;  // reference pixels, scaled with the canvas
constexpr float kTextSeconds = 0.9f;
constexpr float kTextFadeDelay = 0.45f;

void DestroyWhenDone(engine::TweenHandle tween, engine::SceneObject& object) {
  const engine::Ref<engine::SceneObject> self(&object);
  tween.OnComplete([self] {
    if (self) engine::Destroy(self.Get());
  });
}

engine::Color WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

void Flash(UIManager& manager, engine::Color color) {
  engine::SceneObject* flash =
      engine::Instantiate(manager.FlashTemplate, &manager.StaticLayer->transform());
  if (!flash) return;
  auto* image = flash->GetComponent<engine::Image>();
  if (!image) {
    engine::Destroy(flash);
    return;
  }
  image->color = WithAlpha(color, image->color.a);
  DestroyWhenDone(engine::Tweens::GraphicColor(*image, WithAlpha(color, 0.0f), kFlashSeconds),
                  *flash);
}

void FloatText(UIManager& manager, const glm::vec3& pos, const std::string& text,
               engine::Color color) {
  engine::SceneObject* pill =
      engine::Instantiate(manager.GateTextTemplate, &manager.StaticLayer->transform());
  if (!pill) return;
  engine::Transform& t = pill->transform();
  t.SetPosition(pos);
  if (auto* image = pill->GetComponent<engine::Image>()) {
    image->color = WithAlpha(color, image->color.a);
  }
  if (auto* label = pill->GetComponentInSubtree<engine::Text>()) label->text = text;
  if (auto* group = pill->GetComponent<engine::CanvasGroup>()) {
    engine::Tweens::CanvasAlpha(*group, 0.0f, kTextSeconds - kTextFadeDelay)
        .SetDelay(kTextFadeDelay);
  }
  const float rise = kTextRise * manager.StaticLayer->transform().lossyScale().y;
  DestroyWhenDone(engine::Tweens::Move(t, glm::vec3(0.0f, rise, 0.0f), kTextSeconds).SetRelative(),
                  *pill);
}

}  // namespace

void UIManager::ShowGateEffect(const glm::vec3& pos, const std::string& text, engine::Color color) {
  // A decoration: a scene without the screens (a test's, the sandbox's) goes without it. It is
  // part of the run's view, over the HUD and under the screens: a gate that loses the run opens
  // the lose screen over its own flash.
  UIManager* manager = UIManager::Instance();
  if (!manager || !manager->StaticLayer) return;
  if (manager->FlashTemplate) Flash(*manager, color);
  if (manager->GateTextTemplate && !text.empty()) FloatText(*manager, pos, text, color);
}
