#include "game/sandbox/free_saw_spawn.h"

#include <string>

#include "engine/base/log.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "game/runner/saw.h"

Saw* CreateFreeSaw(const engine::TemplatePtr& sawTemplate, engine::Transform& parent,
                   const char* spawner) {
  if (!sawTemplate) {
    engine::Log::Error(std::string(spawner) + ": no SawTemplate is set; no saw is made");
    return nullptr;
  }
  engine::SceneObject* object = engine::Instantiate(sawTemplate, &parent);
  if (!object) return nullptr;
  Saw* saw = object->GetComponent<Saw>();
  if (!saw) {
    engine::Log::Error(std::string(spawner) + ": template '" + sawTemplate->name() +
                       "' has no Saw on its root; no saw is made");
    engine::Destroy(object);
  }
  return saw;
}

bool PlaceAtRandomPoint(Saw& saw, const std::vector<engine::Ref<engine::SceneObject>>& points,
                        const char* spawner) {
  if (points.empty()) {
    engine::Log::Error(std::string(spawner) + ": PointList is empty; the saw stays at the spawner");
    return false;
  }
  const engine::SceneObject* point =
      points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))].Get();
  if (!point) {
    engine::Log::Error(std::string(spawner) +
                       ": a spawn point is gone; the saw stays at the spawner");
    return false;
  }
  saw.transform().SetPosition(point->transform().position());
  return true;
}

engine::TemplatePtr BladeOf(const SawItem& model, int32_t bladeId) {
  // Leaving here keeps front() and back() below from being called on an empty list, which is
  // undefined.
  if (model.BladeList.empty()) return nullptr;
  if (bladeId >= 0 && static_cast<size_t>(bladeId) < model.BladeList.size())
    return model.BladeList[static_cast<size_t>(bladeId)];
  engine::Log::Error("saw model '" + model.Remark + "' has no blade length step " +
                     std::to_string(bladeId) + "; using its last one");
  // With three blades, id 5 gives index 2 and id -1 gives index 0.
  return bladeId < 0 ? model.BladeList.front() : model.BladeList.back();
}
