#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Wall;

// Notes the kind of every gate a runner takes, in the order they are taken, so that a level's
// report can say which gates its run went through.
class GateLog : public engine::Switchable {
 public:
  // The kinds noted since the last call, which starts a new list.
  std::vector<std::string> TakeKinds();

  void Start() override;
  void OnDestroyed() override;

 private:
  void OnColliderWall(Wall* gate);

  std::vector<std::string> m_kinds;
};
