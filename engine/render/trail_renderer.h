#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/live_listed.h"

namespace engine {

// A fading ribbon behind a moving object. Its colour is its material's main colour.
class TrailRenderer : public LiveListed<TrailRenderer, Switchable> {
 public:
  float time = 0.5f;   // seconds a point of the trail lives
  float width = 0.2f;  // world units at the head; the trail narrows to 0 at its tail
  bool emitting = true;
  Material material;

  Color color() const { return material.color(); }
  void SetColor(const Color& color) { material.SetColor(color); }

  // Every trail that is enabled on an active object, in no particular order.
  static const std::vector<TrailRenderer*>& enabledTrails();
  // Every trail that joined or left enabledTrails(), in order, so that a reader follows the
  // set by its changes. The log keeps only the latest changes: a reader whose next change
  // (`first` counts the changes dropped) is gone reads enabledTrails() again.
  struct Changes {
    uint64_t first = 0;
    std::vector<Handle> log;
  };
  static const Changes& enabledTrailChanges();
  // In enabledTrails(): OnEnabled ran and OnDisabled has not.
  bool isEnabledTrail() const { return m_enabledTrail; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  bool m_enabledTrail = false;
};

}  // namespace engine
