#include "engine/setup/engine_setup.h"

#include "engine/assets/project_settings.h"
#include "engine/audio/audio_content_types.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_content_types.h"
#include "engine/render/render_content_types.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_content_types.h"

namespace engine {

void RegisterEngineContentTypes(ComponentRegistry& registry) {
  RegisterRenderContentTypes(registry);
  RegisterUiContentTypes(registry);
  RegisterPhysicsContentTypes(registry);
  RegisterAudioContentTypes(registry);
}

void ApplyProjectSettings(const ProjectSettings& settings) {
  Runtime::Current().time().fixedDeltaTime = settings.fixedTimestep;
  // Must come before the loops: they only switch collisions off, so a pair ignored by earlier
  // settings would otherwise stay ignored.
  Physics::ResetLayers();
  for (int layer = 0; layer < ProjectSettings::kLayerCount; ++layer) {
    Physics::SetLayerName(layer, settings.layerNames[static_cast<size_t>(layer)]);
  }
  for (const auto& [a, b] : settings.ignoredLayerPairs) Physics::SetLayerCollision(a, b, false);
}

}  // namespace engine
