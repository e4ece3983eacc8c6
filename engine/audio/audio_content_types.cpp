#include "engine/audio/audio_content_types.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/sound_decoders.h"

namespace engine {

void RegisterAudioContentTypes(ComponentRegistry& registry) {
  registry.AddSoundFormat({"wav", &DecodeWav});
  registry.AddSoundFormat({"ogg", &DecodeVorbis});
}

}  // namespace engine
