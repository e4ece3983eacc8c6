#pragma once

#include <cstdint>

#include "game/core/signal.h"

class Wall;

// The game's signals, one class per message. Obtain them only through
// Core::SignalBus::GetSignal<T>().

// Settings switches changed; the new value.
class MusicActiveSignal : public Core::Signal<bool> {};
class SoundActiveSignal : public Core::Signal<bool> {};
class VibrateActiveSignal : public Core::Signal<bool> {};

// The saved money or level number changed.
class MoneyUpdateSignal : public Core::Signal<> {};
class LevelUpdateSignal : public Core::Signal<> {};

class ReStartGameSignal : public Core::Signal<> {};
// true: pause the run; false: resume it.
class PauseGameSignal : public Core::Signal<bool> {};
// Switch every runner to the saw model with this index in the saw catalogue.
class ChangeSawSignal : public Core::Signal<int32_t> {};
// true: start the win particles; false: stop them.
class ActiveWinEffectSignal : public Core::Signal<bool> {};

// Gate effects; the payload is the gate's count or factor.
class AddPlayerSignal : public Core::Signal<int32_t> {};
class CutPlayerSignal : public Core::Signal<int32_t> {};
class AddBladeSignal : public Core::Signal<int32_t> {};
class CutBladeSignal : public Core::Signal<int32_t> {};
class AddBladeLengthSignal : public Core::Signal<int32_t> {};
class CutBladeLengthSignal : public Core::Signal<int32_t> {};
class AddRotateSpeedSignal : public Core::Signal<float> {};
class CutRotateSpeedSignal : public Core::Signal<float> {};
// A gate was passed; the gate itself, valid for the duration of the emission.
class ColliderWallSignal : public Core::Signal<Wall*> {};

class ColliderRoadblockSignal : public Core::Signal<> {};
class ColliderEndPointSignal : public Core::Signal<> {};
// Spawn one more free saw in the sandbox.
class AddSawNumSignal : public Core::Signal<> {};

// Moments the game's sounds answer.
// A pixel cube was knocked off, once per cube.
class PixelCubeKnockSignal : public Core::Signal<> {};
// The group passed a multiplier gate for the first time; the gate's multiplier.
class ColliderMultipleWallSignal : public Core::Signal<int32_t> {};
// The run was lost.
class LoseGameSignal : public Core::Signal<> {};
// The coin burst began.
class MoneyEffectSignal : public Core::Signal<> {};
// A shop offer was paid for.
class PurchaseSignal : public Core::Signal<> {};
