#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/ref.h"
#include "game/catalogue/saw_config.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Saw;

// What the sandbox's spawners share: the copy of a free saw under its spawner and the place
// and blade it gets.

// A new copy of `sawTemplate` under `parent`, or nullptr (and a log line) when the template is
// missing or its root carries no Saw. `spawner` names the caller in the log.
Saw* CreateFreeSaw(const engine::TemplatePtr& sawTemplate, engine::Transform& parent,
                   const char* spawner);

// Puts `saw` at the world position of a uniformly random live entry of `points`; false (and a
// log line) when there is none, and the saw stays where it was made.
bool PlaceAtRandomPoint(Saw& saw, const std::vector<engine::Ref<engine::SceneObject>>& points,
                        const char* spawner);

// The blade of length step `bladeId` of `model`. Outside its list (with a log line) the nearest
// step it has; none when the model has no blades.
engine::TemplatePtr BladeOf(const SawItem& model, int32_t bladeId);
