#pragma once

namespace engine {

class ComponentRegistry;
struct ProjectSettings;

// The engine's wiring, one place at the top of the engine: what no single module may do
// because it reaches across modules.

// Registers every engine component content can name (render, UI, physics) and the sound files
// it may hold.
void RegisterEngineContentTypes(ComponentRegistry& registry);

// Gives the current Runtime the project's fixed step, and its physics the layer names and the
// layer collision matrix.
void ApplyProjectSettings(const ProjectSettings& settings);

}  // namespace engine
