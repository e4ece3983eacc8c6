#include "game/audio/audio_content_types.h"

#include "engine/assets/component_registry.h"
#include "game/audio/game_audio.h"

void RegisterGameAudioContentTypes(engine::ComponentRegistry& registry) {
  registry.AddComponentType<GameAudio>("GameAudio")
      .Field("Music", &GameAudio::Music)
      .Field("SawWhir", &GameAudio::SawWhir)
      .Field("CubeKnock", &GameAudio::CubeKnock)
      .Field("GateGain", &GameAudio::GateGain)
      .Field("GateLoss", &GameAudio::GateLoss)
      .Field("RoadblockHit", &GameAudio::RoadblockHit)
      .Field("Finish", &GameAudio::Finish)
      .Field("MultipleGate", &GameAudio::MultipleGate)
      .Field("Win", &GameAudio::Win)
      .Field("Lose", &GameAudio::Lose)
      .Field("CoinBurst", &GameAudio::CoinBurst)
      .Field("Purchase", &GameAudio::Purchase)
      .Field("MusicVolume", &GameAudio::MusicVolume)
      .Field("WhirVolume", &GameAudio::WhirVolume);
}
