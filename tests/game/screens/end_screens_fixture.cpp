#include "game/screens/end_screens_fixture.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/services/services.h"
#include "game/core/signal_bus.h"
#include "game/core/signals.h"

using Core::SignalBus;

void SignalLog::OnEnabled() {
  SignalBus::GetSignal<PauseGameSignal>().on(Core::Handler<bool>::Of(this, &SignalLog::Pause));
  SignalBus::GetSignal<ActiveWinEffectSignal>().on(
      Core::Handler<bool>::Of(this, &SignalLog::WinEffect));
  SignalBus::GetSignal<MusicActiveSignal>().on(Core::Handler<bool>::Of(this, &SignalLog::Music));
  SignalBus::GetSignal<SoundActiveSignal>().on(Core::Handler<bool>::Of(this, &SignalLog::Sound));
  SignalBus::GetSignal<VibrateActiveSignal>().on(
      Core::Handler<bool>::Of(this, &SignalLog::Vibrate));
}

void SignalLog::OnDisabled() {
  SignalBus::GetSignal<PauseGameSignal>().off(Core::Handler<bool>::Of(this, &SignalLog::Pause));
  SignalBus::GetSignal<ActiveWinEffectSignal>().off(
      Core::Handler<bool>::Of(this, &SignalLog::WinEffect));
  SignalBus::GetSignal<MusicActiveSignal>().off(Core::Handler<bool>::Of(this, &SignalLog::Music));
  SignalBus::GetSignal<SoundActiveSignal>().off(Core::Handler<bool>::Of(this, &SignalLog::Sound));
  SignalBus::GetSignal<VibrateActiveSignal>().off(
      Core::Handler<bool>::Of(this, &SignalLog::Vibrate));
}

int SignalLog::Count(const std::string& entry) const {
  return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
}

EndScreensTest::EndScreensTest(bool buildsLevel, std::optional<int32_t> startLevel)
    : ScreensTest(/*shippedScreens=*/true, buildsLevel, startLevel) {
  engine::Services::SetAnalytics(&analytics);
  engine::SceneObject* listener = engine::CreateSceneObject("SignalLog");
  engine::SurviveSceneLoads(listener);
  signals = listener->AddComponent<SignalLog>();
  // The level scene the main scene's game manager asked for replaces the main scene.
  runtime.Frame();
  analytics.design.clear();
}

EndScreensTest::~EndScreensTest() {
  // The recorder is a member and dies right after this body, while the base fixture's runtime ends
  // later, so the service must let go of it first.
  engine::Services::SetAnalytics(nullptr);
}
