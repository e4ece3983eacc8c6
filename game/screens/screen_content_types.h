#pragma once

namespace engine {
class ComponentRegistry;
}

// The screen manager, the screen base, the toast and the fader.
void RegisterScreenContentTypes(engine::ComponentRegistry& registry);
