#include "engine/audio/audio_service.h"

#include "engine/audio/local_audio.h"
#include "engine/runtime/runtime.h"

namespace engine {
namespace {

struct AudioSlot {
  explicit AudioSlot(Runtime&) {}
  Audio* installed = nullptr;
  LocalAudio local;
};

AudioSlot& Current() {
  return Runtime::Current().Module<AudioSlot>();
}

}  // namespace

namespace AudioService {

Audio& Get() {
  AudioSlot& slot = Current();
  return slot.installed ? *slot.installed : slot.local;
}

void Set(Audio* audio) {
  Current().installed = audio;
}

LocalAudio& Local() {
  return Current().local;
}

}  // namespace AudioService
}  // namespace engine
