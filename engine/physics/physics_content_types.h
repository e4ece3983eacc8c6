#pragma once

namespace engine {

class ComponentRegistry;

// Registers Rigidbody and the colliders with their authored fields.
void RegisterPhysicsContentTypes(ComponentRegistry& registry);

}  // namespace engine
