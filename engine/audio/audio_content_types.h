#pragma once

namespace engine {

class ComponentRegistry;

// The sound files content may hold: sounds/NAME.wav, then sounds/NAME.ogg.
void RegisterAudioContentTypes(ComponentRegistry& registry);

}  // namespace engine
