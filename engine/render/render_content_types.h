#pragma once

namespace engine {

class ComponentRegistry;

// Registers MeshDrawer, TrailRenderer, ParticleSystem, Camera and Light with their fields.
void RegisterRenderContentTypes(ComponentRegistry& registry);

}  // namespace engine
