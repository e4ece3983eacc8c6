#include "game/audio/game_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/scene/scene_object.h"
#include "game/catalogue/saw_config.h"
#include "game/core/player_data_proxy.h"
#include "game/core/proxy_manager.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"
#include "game/runner/player_group.h"

namespace {

constexpr float kQuietestKnock = 0.35f;
constexpr float kKnockGainPerDoubling = 0.13f;
constexpr float kWhirReferenceSeconds = 1.0f;  // the starting saw's turn: pitch 1
constexpr float kLowestWhir = 0.6f;
constexpr float kHighestWhir = 2.5f;
constexpr float kMultiplePitchStep = 0.07f;

// A handler list in subscription order, so that set-up and clean-up walk the same table.
template <class Visit>
void ForEachSubscription(GameAudio* audio, Visit visit) {
  using Core::Bind;
  using Core::SignalBus;
  visit(SignalBus::GetSignal<MusicActiveSignal>(), Bind(audio, &GameAudio::OnMusicActive));
  visit(SignalBus::GetSignal<SoundActiveSignal>(), Bind(audio, &GameAudio::OnSoundActive));
  visit(SignalBus::GetSignal<PauseGameSignal>(), Bind(audio, &GameAudio::OnPauseGame));
  visit(SignalBus::GetSignal<PixelCubeKnockSignal>(), Bind(audio, &GameAudio::OnPixelCubeKnock));
  visit(SignalBus::GetSignal<ColliderWallSignal>(), Bind(audio, &GameAudio::OnColliderWall));
  visit(SignalBus::GetSignal<AddPlayerSignal>(), Bind(audio, &GameAudio::OnGateAdds));
  visit(SignalBus::GetSignal<CutPlayerSignal>(), Bind(audio, &GameAudio::OnGateCuts));
  visit(SignalBus::GetSignal<AddBladeSignal>(), Bind(audio, &GameAudio::OnGateAdds));
  visit(SignalBus::GetSignal<CutBladeSignal>(), Bind(audio, &GameAudio::OnGateCuts));
  visit(SignalBus::GetSignal<AddBladeLengthSignal>(), Bind(audio, &GameAudio::OnGateAdds));
  visit(SignalBus::GetSignal<CutBladeLengthSignal>(), Bind(audio, &GameAudio::OnGateCuts));
  visit(SignalBus::GetSignal<AddRotateSpeedSignal>(), Bind(audio, &GameAudio::OnGateSpin));
  visit(SignalBus::GetSignal<CutRotateSpeedSignal>(), Bind(audio, &GameAudio::OnGateSpin));
  visit(SignalBus::GetSignal<ColliderRoadblockSignal>(),
        Bind(audio, &GameAudio::OnColliderRoadblock));
  visit(SignalBus::GetSignal<ColliderEndPointSignal>(),
        Bind(audio, &GameAudio::OnColliderEndPoint));
  visit(SignalBus::GetSignal<ColliderMultipleWallSignal>(),
        Bind(audio, &GameAudio::OnColliderMultipleWall));
  visit(SignalBus::GetSignal<ActiveWinEffectSignal>(), Bind(audio, &GameAudio::OnActiveWinEffect));
  visit(SignalBus::GetSignal<LoseGameSignal>(), Bind(audio, &GameAudio::OnLoseGame));
  visit(SignalBus::GetSignal<MoneyEffectSignal>(), Bind(audio, &GameAudio::OnMoneyEffect));
  visit(SignalBus::GetSignal<PurchaseSignal>(), Bind(audio, &GameAudio::OnPurchase));
}

engine::Audio& Speaker() {
  return engine::AudioService::Get();
}

}  // namespace

float GameAudio::KnockGain(int knocks) {
  if (knocks <= 0) return 0.0f;
  const float doublings = std::log2(static_cast<float>(knocks));
  return std::min(1.0f, kQuietestKnock + kKnockGainPerDoubling * doublings);
}

float GameAudio::WhirPitch(float secondsPerTurn) {
  if (!(secondsPerTurn > 0.0f)) return kHighestWhir;
  return std::clamp(std::sqrt(kWhirReferenceSeconds / secondsPerTurn), kLowestWhir, kHighestWhir);
}

float GameAudio::MultiplePitch(int32_t multiple) {
  return 1.0f + kMultiplePitchStep * static_cast<float>(std::clamp(multiple, 1, 20) - 1);
}

void GameAudio::OnCreated() {
  if (Instance() != this) {
    engine::Destroy(&object());
    return;
  }
  m_kept = true;
  engine::SurviveSceneLoads(&object());
  m_proxy = ProxyManager::GetProxy<PlayerDataProxy>();
  // Every sound goes to the device now, so that no frame of play pays for its first use.
  for (const engine::SoundPtr* sound :
       {&Music, &SawWhir, &CubeKnock, &GateGain, &GateLoss, &RoadblockHit, &Finish, &MultipleGate,
        &Win, &Lose, &CoinBurst, &Purchase}) {
    Speaker().Preload(*sound);
  }
}

void GameAudio::Start() {
  if (!m_kept) return;
  OnSoundActive(!m_proxy || m_proxy->Sound());
  OnMusicActive(!m_proxy || m_proxy->Music());
}

void GameAudio::OnEnabled() {
  if (m_kept) Subscribe();
}

void GameAudio::OnDisabled() {
  Unsubscribe();
}

void GameAudio::OnDestroyed() {
  Unsubscribe();
  if (!m_kept) return;
  Speaker().Stop(m_music);
  Speaker().Stop(m_whir);
}

void GameAudio::Subscribe() {
  if (m_listening) return;
  m_listening = true;
  ForEachSubscription(this, [](auto& signal, const auto& handler) { signal.on(handler); });
}

void GameAudio::Unsubscribe() {
  if (!m_listening) return;
  m_listening = false;
  ForEachSubscription(this, [](auto& signal, const auto& handler) { signal.off(handler); });
}

void GameAudio::PlayEffect(const engine::SoundPtr& sound, float gain, float pitch) {
  if (sound) Speaker().Play(sound, {.gain = gain, .pitch = pitch});
}

void GameAudio::AfterUpdate() {
  if (m_knocks > 0) PlayEffect(CubeKnock, KnockGain(m_knocks));
  m_knocks = 0;
  if (m_gate != GateSound::None) PlayEffect(m_gate == GateSound::Gain ? GateGain : GateLoss);
  m_gate = GateSound::None;
  UpdateWhir();
}

void GameAudio::UpdateWhir() {
  const PlayerGroup* group = PlayerGroup::Instance();
  const bool running = SawWhir && group && group->isActiveAndEnabled() && group->MoveAble() &&
                       !m_settingsPause && !m_windowPause;
  if (!running) {
    Speaker().Stop(m_whir);
    return;
  }
  const SawItem* saw = group->sawInfo().detail ? &*group->sawInfo().detail : nullptr;
  const float pitch = WhirPitch(saw ? saw->RotationSpeed : kWhirReferenceSeconds);
  if (!Speaker().IsPlaying(m_whir)) {
    // A muted bus refuses it; the next frame asks again.
    m_whir = Speaker().Play(SawWhir, {.gain = WhirVolume, .pitch = pitch, .loop = true});
  } else if (pitch != m_whirPitch) {
    Speaker().SetPitch(m_whir, pitch);
  }
  m_whirPitch = pitch;
}

void GameAudio::OnMusicActive(bool active) {
  if (!active) {
    Speaker().Stop(m_music);
    return;
  }
  if (Music && !Speaker().IsPlaying(m_music)) {
    m_music =
        Speaker().Play(Music, {.gain = MusicVolume, .loop = true, .bus = engine::AudioBus::Music});
  }
}

void GameAudio::OnSoundActive(bool active) {
  Speaker().SetMuted(engine::AudioBus::Effects, !active);
}

void GameAudio::SetPaused(bool settings, bool window) {
  m_settingsPause = settings;
  m_windowPause = window;
  const bool paused = settings || window;
  Speaker().SetPaused(engine::AudioBus::Music, paused);
  if (paused) Speaker().Stop(m_whir);
}

void GameAudio::OnPauseGame(bool pause) {
  SetPaused(pause, m_windowPause);
}

void GameAudio::OnPause(bool paused) {
  if (m_kept) SetPaused(m_settingsPause, paused);
}

void GameAudio::OnPixelCubeKnock() {
  ++m_knocks;
}

// The gate's own signal follows at once and says whether it costs the group.
void GameAudio::OnColliderWall(Wall*) {
  m_gate = GateSound::Gain;
}

void GameAudio::OnGateAdds(int32_t num) {
  if (m_gate != GateSound::None && num < 0) m_gate = GateSound::Loss;
}

void GameAudio::OnGateCuts(int32_t num) {
  if (m_gate != GateSound::None && num > 0) m_gate = GateSound::Loss;
}

// The ratio scales the seconds per turn: above 1 the saws slow down.
void GameAudio::OnGateSpin(float ratio) {
  if (m_gate != GateSound::None && ratio > 1.0f) m_gate = GateSound::Loss;
}

void GameAudio::OnColliderRoadblock() {
  PlayEffect(RoadblockHit);
}

void GameAudio::OnColliderEndPoint() {
  PlayEffect(Finish);
}

void GameAudio::OnColliderMultipleWall(int32_t multiple) {
  PlayEffect(MultipleGate, 1.0f, MultiplePitch(multiple));
}

void GameAudio::OnActiveWinEffect(bool active) {
  if (active) PlayEffect(Win);
}

void GameAudio::OnLoseGame() {
  PlayEffect(Lose);
}

void GameAudio::OnMoneyEffect() {
  PlayEffect(CoinBurst);
}

void GameAudio::OnPurchase() {
  PlayEffect(Purchase);
}
