#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Button;
class SceneObject;
class Image;
}  // namespace engine

class PlayerDataProxy;

// The saved switch a settings switch shows.
enum class SettingOption : int32_t { Music = 0, Sound = 1, Vibrate = 2 };

// One switch of the settings screen: a knob that slides between its authored place (on) and
// that place mirrored across its parent's vertical axis (off), with a colour for each state.
// A tap flips the saved flag, whose setter announces the change, and writes the record.
class SettingOptions : public engine::Switchable {
 public:
  SettingOption Option = SettingOption::Music;
  engine::Ref<engine::SceneObject> Circle;  // the knob
  engine::Ref<engine::Image> CircleImg;
  engine::Ref<engine::Button> Btn;
  engine::Ref<engine::Image> BtnImg;
  engine::Color32 CircleActiveColor{0, 124, 0, 255};
  engine::Color32 CircleInActiveColor{112, 112, 112, 255};
  engine::Color32 BtnActiveColor{13, 212, 0, 255};
  engine::Color32 BtnInActiveColor{160, 160, 160, 255};

  bool active = true;  // the state the switch shows
  PlayerDataProxy* proxy = nullptr;
  glm::vec3 InitialCirclePosition{0.0f};  // the knob's place when on
  float time = 0.2f;                      // seconds of every switch animation

  void OnCreated() override;
  void OnEnabled() override;

  void OnClick();

 private:
  void ChangeSetting();
  void RefreshUI();
};
