#pragma once

namespace engine {

class ComponentRegistry;

// Registers RigidBody and the colliders with their authored fields.
void RegisterPhysicsContentTypes(ComponentRegistry& registry);

}  // namespace engine
