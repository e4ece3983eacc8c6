#pragma once

namespace engine {
class ComponentRegistry;
}

// The timer demo's components and the methods its buttons call.
void RegisterTimerContentTypes(engine::ComponentRegistry& registry);
