#include "game/screens/setting_options.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_box.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"

void SettingOptions::OnCreated() {
  proxy = ProxyManager::GetProxy<PlayerDataProxy>();
  if (!Circle) return;
  // A knob fresh from its template has not been laid out yet: place it from its rectangle
  // first, so that its authored place is what is kept.
  if (auto* rect = Circle->GetComponent<engine::UiBox>()) {
    engine::UiLayout::LayoutNow(*rect);
  }
  InitialCirclePosition = Circle->transform().localPosition();
}

void SettingOptions::OnEnabled() {
  if (proxy) {
    switch (Option) {
      case SettingOption::Music:
        active = proxy->Music();
        break;
      case SettingOption::Sound:
        active = proxy->Sound();
        break;
      case SettingOption::Vibrate:
        active = proxy->Vibrate();
        break;
    }
  }
  RefreshUI();
  if (Btn) {
    Btn->onClick.RemoveAllListeners();
    const engine::Ref<SettingOptions> self(this);
    Btn->onClick.AddListener([self] {
      if (self) self->ChangeSetting();
    });
  }
}

void SettingOptions::OnClick() {
  ChangeSetting();
}

void SettingOptions::ChangeSetting() {
  active = !active;
  if (proxy) {
    switch (Option) {
      case SettingOption::Music:
        proxy->SetMusic(active);
        break;
      case SettingOption::Sound:
        proxy->SetSound(active);
        break;
      case SettingOption::Vibrate:
        proxy->SetVibrate(active);
        break;
    }
    ProxyManager::SaveAll();  // a switch holds from the tap on, crash or not
  }
  RefreshUI();
}

// Tweens already running go on: the ones started last end last, so the switch settles on the
// latest state.
void SettingOptions::RefreshUI() {
  const glm::vec3 on = InitialCirclePosition;
  const glm::vec3 knobTo = active ? on : glm::vec3(-on.x, on.y, on.z);
  if (BtnImg) {
    engine::Tweens::GraphicColor(*BtnImg, (active ? BtnActiveColor : BtnInActiveColor).ToColor(),
                                 time);
  }
  if (CircleImg) {
    engine::Tweens::GraphicColor(
        *CircleImg, (active ? CircleActiveColor : CircleInActiveColor).ToColor(), time);
  }
  if (Circle) engine::Tweens::LocalMove(Circle->transform(), knobTo, time);
}
