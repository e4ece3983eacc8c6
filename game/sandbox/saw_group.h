#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/catalogue/saw_config.h"

// A spawner that puts out one free saw of five blades on its own, a thousand times faster than
// its model's MoveSpeed, from the sandbox manager's saw catalogue. It hears no signal.
class SawGroup : public engine::Switchable {
 public:
  static constexpr float kSpeedFactor = 1000.0f;

  std::vector<engine::Ref<engine::SceneObject>> PointList;  // spawn points
  engine::TemplatePtr SawTemplate;                          // the free saw to put out
  SawInfo m_sawInfo;

  void Start() override;

 private:
  SawInfo& sawInfo() { return m_sawInfo; }
  void AddSaw();
};
