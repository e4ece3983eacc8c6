#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneLoad;
class Image;
class Text;
}  // namespace engine

// The loading scene's one component: it loads SceneName in the background with its activation
// held back, counts one percent a frame up to 91 %, then follows the load and lets the loaded
// scene take over once it is ready. The bar fills with the shown percentage.
class Loading : public engine::Switchable {
 public:
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Text> VersionText;
  engine::Ref<engine::Image> ProgressBar;  // a filled image; its fill follows the percentage
  std::string SceneName;                   // the scene to load: the game's main scene

  std::shared_ptr<engine::SceneLoad> operation;  // empty when no load was started
  float progress = 0.0f;                         // the count of its own, 0 to 1

  void Start() override;
  void Update() override;

  // One frame of the count, given the load's own progress (0.9 once it is ready); true when
  // the loaded scene may take over now.
  bool Advance(float loadProgress);

 private:
  void ShowProgress(float shown);
};
