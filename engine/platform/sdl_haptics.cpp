/*
 * Picks one vibration device when opened and plays a fixed short pulse on it. Game controllers
 * with rumble are tried first, and haptic devices are searched just when no controller was found,
 * so at most one of the two handles in State is set.
 */
#include "engine/platform/sdl_haptics.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr Uint32 kVibrateMilliseconds = 60;
constexpr float kVibrateStrength = 0.6f;

}  // namespace

struct SdlHaptics::State {
  SDL_GameController* controller = nullptr;
  SDL_Haptic* haptic = nullptr;

  // Devices are closed before the subsystems they belong to. State is created after
  // SDL_InitSubSystem succeeds, so this quit matches that init even when Open finds no device.
  ~State() {
    if (haptic) SDL_HapticClose(haptic);
    if (controller) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
  }
};

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  auto state = std::make_unique<State>();
  for (int i = 0; i < SDL_NumJoysticks() && !state->controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller && SDL_GameControllerHasRumble(controller)) {
      state->controller = controller;
    } else if (controller) {
      // A controller without rumble is closed at once, as State would not know of it.
      SDL_GameControllerClose(controller);
    }
  }
  for (int i = 0; i < SDL_NumHaptics() && !state->controller && !state->haptic; ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE &&
        SDL_HapticRumbleInit(haptic) == 0) {
      state->haptic = haptic;
    } else if (haptic) {
      SDL_HapticClose(haptic);
    }
  }
  if (!state->controller && !state->haptic) return nullptr;
  return std::unique_ptr<SdlHaptics>(new SdlHaptics(std::move(state)));
}

SdlHaptics::SdlHaptics(std::unique_ptr<State> state) : m_state(std::move(state)) {}

SdlHaptics::~SdlHaptics() = default;

void SdlHaptics::Vibrate() {
  if (m_state->controller) {
    // 0.6 of the full 16-bit range is 39321, used for both motors.
    const auto strength = static_cast<Uint16>(kVibrateStrength * 0xffff);
    SDL_GameControllerRumble(m_state->controller, strength, strength, kVibrateMilliseconds);
  } else if (m_state->haptic) {
    SDL_HapticRumblePlay(m_state->haptic, kVibrateStrength, kVibrateMilliseconds);
  }
}

}  // namespace engine
