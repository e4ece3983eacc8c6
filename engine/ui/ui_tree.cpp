#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

void Collect(Transform& transform, float alpha, bool interactable, bool blocks,
             std::vector<UiGraphicEntry>& out) {
  SceneObject& object = transform.object();
  if (!object.activeSelf()) return;
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    alpha *= group->alpha();
    interactable = interactable && group->interactable;
    blocks = blocks && group->blocksPresses;
  }
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->enabled()) out.push_back({graphic, alpha, interactable, blocks});
  }
  for (Transform* child : transform.children()) Collect(*child, alpha, interactable, blocks, out);
}

bool HasCanvasAbove(const Canvas& canvas) {
  for (const Transform* t = canvas.transform().parent(); t; t = t->parent()) {
    if (t->object().GetComponent<Canvas>()) return true;
  }
  return false;
}

}  // namespace

std::vector<Canvas*> RootCanvasesInOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : Canvas::allCanvases()) {
    if (!HasCanvasAbove(*canvas)) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return roots;
}

void CollectUiGraphics(std::vector<UiGraphicEntry>& out) {
  out.clear();
  for (Canvas* canvas : RootCanvasesInOrder()) {
    Transform& root = canvas->transform();
    // The groups above a root canvas still count.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    for (const Transform* t = root.parent(); t; t = t->parent()) {
      if (const auto* group = t->object().GetComponent<CanvasGroup>(); group && group->enabled()) {
        alpha *= group->alpha();
        interactable = interactable && group->interactable;
        blocks = blocks && group->blocksPresses;
      }
    }
    Collect(root, alpha, interactable, blocks, out);
  }
}

}  // namespace engine
