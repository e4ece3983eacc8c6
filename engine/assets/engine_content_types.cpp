/*
 * Fills a component registry with the engine's own types by running the render, UI and physics
 * registrations in turn.
 */
#include "engine/assets/engine_content_types.h"

#include "engine/physics/physics_content_types.h"
#include "engine/render/render_content_types.h"
#include "engine/ui/ui_content_types.h"

namespace engine {

void RegisterEngineContentTypes(ComponentRegistry& registry) {
  RegisterRenderContentTypes(registry);
  RegisterUiContentTypes(registry);
  RegisterPhysicsContentTypes(registry);
}

}  // namespace engine
