#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/catalogue/saw_config.h"

class Saw;

// The sandbox's button-driven spawner: every add-saw signal puts out one free saw with a trail
// at a random spawn point, and every add-blade signal gives all its saws more blades. Its
// model comes from the game manager's saw catalogue.
class SawManager : public engine::Switchable {
 public:
  engine::TemplatePtr SawTemplate;    // a free saw: Saw, RigidBody and trigger on its root
  engine::TemplatePtr TrailTemplate;  // attached to every saw at its centre
  std::vector<engine::Ref<engine::SceneObject>> PointList;  // spawn points
  SawInfo sawInfo;
  std::vector<engine::Ref<Saw>> SawList;  // every saw put out, in spawn order

  // Handler of AddSawNumSignal: spawns one saw.
  void OnAddSawNum();
  // Handler of AddBladeSignal: `num` more blades on every saw, and on every saw to come.
  void OnAddBladeNum(int32_t num);

  void Start() override;
  void OnDestroyed() override;
};
