#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

// Registers the sandbox's components: its manager, spawners, decorations and screen.
void RegisterSandboxContentTypes(engine::ComponentRegistry& registry);
