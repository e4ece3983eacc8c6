#pragma once

namespace engine {

class ComponentRegistry;

// Registers every engine component content can name (render, UI, physics).
void RegisterEngineContentTypes(ComponentRegistry& registry);

}  // namespace engine
