#pragma once

#include <cstdint>

#include "engine/assets/sound.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_singleton.h"

class PlayerDataProxy;
class Wall;

// What the game sounds like: it answers the game's signals with the sounds content names,
// plays the music loop and the saw's whir, and follows the music and sound switches of the
// player record (at start and whenever they flip) and the pauses (the settings, the window's).
// One lives for the whole game: the first placed survives scene loads, later ones go.
class GameAudio : public engine::SceneSingleton<GameAudio> {
 public:
  engine::SoundPtr Music;      // a seamless loop
  engine::SoundPtr SawWhir;    // a seamless loop, played while the group runs
  engine::SoundPtr CubeKnock;  // one per frame for all of its knocks
  engine::SoundPtr GateGain;   // a gate that helps the group
  engine::SoundPtr GateLoss;   // a gate that costs it
  engine::SoundPtr RoadblockHit;
  engine::SoundPtr Finish;
  engine::SoundPtr MultipleGate;  // pitched up with the gate's multiplier
  engine::SoundPtr Win;
  engine::SoundPtr Lose;
  engine::SoundPtr CoinBurst;
  engine::SoundPtr Purchase;
  float MusicVolume = 0.5f;
  float WhirVolume = 0.3f;

  // How loud the crunch of `knocks` cubes in one frame is: one knock is quiet, a saw deep in a
  // figure is loud.
  static float KnockGain(int knocks);
  // The whir's pitch for a saw that turns once in `secondsPerTurn`.
  static float WhirPitch(float secondsPerTurn);
  // The multiplier gate's pitch: one semitone-and-a-bit higher for every step of `multiple`.
  static float MultiplePitch(int32_t multiple);

  void OnCreated() override;
  void Start() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void AfterUpdate() override;
  void OnDestroyed() override;
  void OnPause(bool paused) override;

  void OnMusicActive(bool active);
  void OnSoundActive(bool active);
  void OnPauseGame(bool pause);
  void OnPixelCubeKnock();
  void OnColliderWall(Wall* wall);
  void OnGateAdds(int32_t num);
  void OnGateCuts(int32_t num);
  void OnGateSpin(float ratio);
  void OnColliderRoadblock();
  void OnColliderEndPoint();
  void OnColliderMultipleWall(int32_t multiple);
  void OnActiveWinEffect(bool active);
  void OnLoseGame();
  void OnMoneyEffect();
  void OnPurchase();

 private:
  enum class GateSound { None, Gain, Loss };

  void Subscribe();
  void Unsubscribe();
  void PlayEffect(const engine::SoundPtr& sound, float gain = 1.0f, float pitch = 1.0f);
  void SetPaused(bool settings, bool window);
  void UpdateWhir();

  PlayerDataProxy* m_proxy = nullptr;  // lives for the whole process
  engine::Voice m_music;
  engine::Voice m_whir;
  float m_whirPitch = 0.0f;
  int m_knocks = 0;  // this frame's
  GateSound m_gate = GateSound::None;
  bool m_settingsPause = false;
  bool m_windowPause = false;
  bool m_listening = false;
  bool m_kept = false;  // the instance that lives on
};
