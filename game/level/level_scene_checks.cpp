#include "game/level/level_scene_checks.h"

#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/prototype.h"
#include "engine/assets/read_context.h"
#include "engine/assets/type_info.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "game/catalogue/parkour_level_config.h"
#include "game/runner/camera_manager.h"
#include "game/runner/player_group.h"
#include "game/runner/touch_events.h"

namespace {

using Node = engine::detail::PrototypeNode;
using NodeComponent = engine::detail::PrototypeComponent;

template <class T>
const T* Find(const Node& node) {
  for (const NodeComponent& component : node.components) {
    if (const auto* found = dynamic_cast<const T*>(component.data.get())) return found;
  }
  return nullptr;
}

bool IsActive(const engine::detail::Prototype& scene, int node) {
  for (; node >= 0; node = scene.nodes[node].parent) {
    if (!scene.nodes[node].active) return false;
  }
  return true;
}

// The active nodes of `scene` that carry a T, in file order: an inactive part never runs.
template <class T>
std::vector<int> NodesWith(const engine::detail::Prototype& scene) {
  std::vector<int> found;
  for (size_t i = 0; i < scene.nodes.size(); ++i) {
    const int node = static_cast<int>(i);
    if (Find<T>(scene.nodes[i]) && IsActive(scene, node)) found.push_back(node);
  }
  return found;
}

// Whether a CameraManager of `node` has its FollowTarget bound to the node `target`.
bool Follows(const Node& node, int target) {
  for (const NodeComponent& component : node.components) {
    if (!dynamic_cast<const CameraManager*>(component.data.get())) continue;
    for (const engine::detail::Fixup& fixup : component.fixups) {
      if (fixup.field && fixup.field->name() == "FollowTarget" && fixup.node == target) return true;
    }
  }
  return false;
}

void CheckGroupBody(engine::ReadContext& ctx, const std::string& pointer, const std::string& file,
                    const Node& group) {
  const auto* body = Find<engine::RigidBody>(group);
  if (!body) {
    ctx.Error(pointer, "the PlayerGroup of " + file +
                           " needs a RigidBody on its object: the group moves by it");
  } else if (body->isKinematic() || (body->constraints() & engine::kFreezePositionZ) != 0) {
    ctx.Error(pointer, "the PlayerGroup's RigidBody in " + file +
                           " must be free to run forward: not kinematic, z position not frozen");
  }
}

void CheckCamera(engine::ReadContext& ctx, const std::string& pointer, const std::string& file,
                 const engine::detail::Prototype& scene, int group) {
  for (int node : NodesWith<CameraManager>(scene)) {
    if (!Follows(scene.nodes[node], group)) continue;
    if (!Find<engine::Camera>(scene.nodes[node])) {
      ctx.Error(pointer, "the CameraManager of " + file + " needs a Camera on its object");
    }
    return;
  }
  ctx.Error(pointer, file + " has no CameraManager whose FollowTarget is the PlayerGroup");
}

}  // namespace

void CheckLevelParts(engine::ReadContext& ctx, const std::string& pointer,
                     const ParkourLevel& level) {
  engine::AssetStore* store = ctx.store();
  if (!store || level.SceneName.empty() || !store->HasScene(level.SceneName)) return;
  const engine::TemplatePtr scene = store->LoadScene(level.SceneName);
  if (!scene) return;  // broken, reported on its own, or still loading (it leads back here)
  const engine::detail::Prototype& nodes = scene->prototype();
  const std::string file = "scenes/" + level.SceneName + ".json";
  const std::string scenePointer = pointer + "/SceneName";

  const std::vector<int> groups = NodesWith<PlayerGroup>(nodes);
  if (groups.empty()) {
    ctx.Error(scenePointer, file + " has no PlayerGroup: a level scene needs the runner group, " +
                                "a CameraManager that follows it and TouchEvents to steer it");
    return;
  }
  if (groups.size() > 1) {
    ctx.Error(scenePointer,
              file + " has " + std::to_string(groups.size()) + " PlayerGroups; a level runs one");
  }
  CheckGroupBody(ctx, scenePointer, file, nodes.nodes[groups.front()]);
  CheckCamera(ctx, scenePointer, file, nodes, groups.front());
  if (NodesWith<TouchEvents>(nodes).empty()) {
    ctx.Error(scenePointer, file + " has no TouchEvents: nothing would steer the group");
  }
}
