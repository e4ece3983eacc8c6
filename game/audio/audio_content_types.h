#pragma once

namespace engine {
class ComponentRegistry;
}

// The game's sound board.
void RegisterGameAudioContentTypes(engine::ComponentRegistry& registry);
