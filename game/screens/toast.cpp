#include "game/screens/toast.h"

#include "engine/motion/delay.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"

namespace {
constexpr float kRise = 100.0f;
constexpr float kLifetime = 1.0f;
}  // namespace

void Toast::Initial(const std::string& content) {
  if (engine::Text* label = object().GetComponentInSubtree<engine::Text>()) {
    label->text = content;
    // The layout that fits the label reads its new size from the next frame on.
    const engine::Ref<engine::UiBox> rect(label->GetComponent<engine::UiBox>());
    engine::Delay::AfterFrames(engine::Ref<engine::Object>(this), 1, [rect] {
      if (rect) engine::UiLayout::LayoutNow(*rect);
    });
  }
  const engine::Ref<engine::SceneObject> self(&object());
  engine::Tweens::Move(transform(), glm::vec3(0.0f, kRise, 0.0f), kLifetime)
      .SetRelative()
      .OnComplete([self] {
        if (self) engine::Destroy(self.Get());
      });
}
