#include "engine/motion/tween_service.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {

using detail::TweenSlot;

// A moment within a microsecond of a loop's end counts as that end: durations come as floats
// (0.2f is 0.2000000030) while the clocks add up frame deltas in doubles.
constexpr double kTimeEpsilon = 1e-6;

// Serials are unique across services, so a handle kept from an earlier Runtime never names a
// tween of a later one.
uint32_t g_nextSerial = 1;

uint32_t NextSerial() {
  if (g_nextSerial == 0) g_nextSerial = 1;
  return g_nextSerial++;
}

struct Position {
  int64_t loop;
  float fraction;
  bool finished;
};

// Where a tween stands `played` seconds after its delay ended. Several loops may pass in
// one frame, so the loop comes from the time played, never from counting frames.
Position Locate(const TweenSlot& slot, double played) {
  const int loops = slot.loops < 0 ? -1 : std::max(slot.loops, 1);
  if (slot.duration <= 0.0f) return {std::max(loops, 1) - 1, 1.0f, true};
  const double loopsPlayed = played * slot.loopsPerSecond;
  const double slack = kTimeEpsilon * slot.loopsPerSecond;
  if (loops > 0 && loopsPlayed + slack >= loops) return {loops - 1, 1.0f, true};
  const double loop = std::floor(loopsPlayed + slack);
  const double fraction = std::clamp(loopsPlayed - loop, 0.0, 1.0);
  return {static_cast<int64_t>(loop), static_cast<float>(fraction), false};
}

// The loop's last moment, for a jump to the end.
int64_t LastLoop(const TweenSlot& slot, int64_t currentLoop) {
  return slot.loops < 0 ? currentLoop : std::max(slot.loops, 1) - 1;
}

void Begin(TweenSlot& slot, Object& target) {
  std::visit(
      [&](auto& track) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
          track.Begin(target, slot.relative);
        }
      },
      slot.track);
}

// Writes the value at `fraction` of `loop`: odd yoyo loops run backwards, only incremental
// loops move on from the last one, and the ends are exact whatever the ease.
void Apply(TweenSlot& slot, Object& target, int64_t loop, float fraction) {
  const bool backwards = slot.loopType == LoopType::Yoyo && loop % 2 == 1;
  const float t = backwards ? 1.0f - fraction : fraction;
  const float eased = t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : EvaluateEase(slot.ease, t);
  const int64_t shift = slot.loopType == LoopType::Incremental ? loop : 0;
  std::visit(
      [&](auto& track) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
          track.Apply(target, shift, eased);
        }
      },
      slot.track);
}

double Elapsed(const TweenSlot& slot, double gameTime, double unscaledTime) {
  return slot.unscaled ? unscaledTime - slot.createdUnscaledTime : gameTime - slot.createdGameTime;
}

}  // namespace

TweenService::TweenService(Runtime& runtime)
    : m_runtime(runtime),
      m_phase(runtime.AddToPhase(Runtime::Phase::Tweens, [this] { Advance(); })) {}

TweenService::~TweenService() {
  m_runtime.RemoveFromPhase(m_phase);
}

TweenService& TweenService::Current() {
  return Runtime::Current().Module<TweenService>();
}

TweenService* TweenService::TryCurrent() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? runtime->FindModule<TweenService>() : nullptr;
}

TweenHandle TweenService::Create(Handle target, detail::TweenTrack track, float duration) {
  assert(target && "A tween needs a target or an owner");
  uint32_t index;
  if (!m_free.empty()) {
    index = m_free.back();
    m_free.pop_back();
  } else {
    if (m_slotCount == m_chunks.size() * kChunkSize) m_chunks.push_back(std::make_unique<Chunk>());
    index = m_slotCount++;
  }
  TweenSlot& slot = Slot(index);
  slot.serial = NextSerial();
  slot.bornInPass = m_advancing ? m_pass : 0;
  slot.target = target;
  LinkToTarget(index);
  slot.createdGameTime = Time::time();
  slot.createdUnscaledTime = Time::unscaledTime();
  slot.duration = std::max(0.0f, duration);
  slot.loopsPerSecond = slot.duration > 0.0f ? 1.0 / slot.duration : 0.0;
  slot.track = std::move(track);
  ++m_liveCount;
  return TweenHandle(index, slot.serial);
}

detail::TweenSlot* TweenService::Find(TweenHandle handle) {
  if (handle.m_serial == 0 || handle.m_slot >= m_slotCount) return nullptr;
  TweenSlot& slot = Slot(handle.m_slot);
  return slot.serial == handle.m_serial && !slot.killed ? &slot : nullptr;
}

size_t TweenService::activeCount() const {
  size_t count = 0;
  for (uint32_t i = 0; i < m_slotCount; ++i) {
    const TweenSlot& slot = Slot(i);
    if (slot.serial != 0 && !slot.killed && detail::Resolve(slot.target)) ++count;
  }
  return count;
}

void TweenService::Release(uint32_t index) {
  TweenSlot& slot = Slot(index);
  if (slot.serial == 0) return;
  slot.serial = 0;
  UnlinkFromTarget(index);
  slot.target = {};
  slot.delay = 0.0f;
  slot.loops = 1;
  slot.loopType = LoopType::Restart;
  slot.ease = kDefaultEase;
  slot.relative = false;
  slot.unscaled = false;
  slot.started = false;
  slot.killed = false;
  slot.onStart = nullptr;
  slot.onComplete = nullptr;
  slot.track = std::monostate{};
  m_free.push_back(index);
  --m_liveCount;
}

void TweenService::Kill(TweenHandle handle, bool complete) {
  TweenSlot* slot = Find(handle);
  if (!slot) return;
  const uint32_t index = handle.m_slot;
  // Marked first, so that the callbacks below cannot kill or complete it a second time.
  slot->killed = true;
  std::function<void()> completion;
  if (complete) {
    if (Object* target = detail::Resolve(slot->target)) {
      if (!slot->started) {
        slot->started = true;
        Begin(*slot, *target);
        if (std::function<void()> onStart = std::exchange(slot->onStart, nullptr)) onStart();
      }
      const double played = std::max(0.0, Elapsed(*slot, Time::time(), Time::unscaledTime()) -
                                              static_cast<double>(slot->delay));
      Apply(*slot, *target, LastLoop(*slot, Locate(*slot, played).loop), 1.0f);
      completion = std::exchange(slot->onComplete, nullptr);
    }
  }
  // A tween killed from its own callback or setter is released once that code returned.
  if (index != m_current) Release(index);
  if (completion) completion();
}

void TweenService::LinkToTarget(uint32_t index) {
  TweenSlot& slot = Slot(index);
  const uint32_t key = slot.target.index;
  if (m_firstOfTarget.size() <= key) m_firstOfTarget.resize(key + 1, kNoSlot);
  slot.prevOfTarget = kNoSlot;
  slot.nextOfTarget = m_firstOfTarget[key];
  if (slot.nextOfTarget != kNoSlot) Slot(slot.nextOfTarget).prevOfTarget = index;
  m_firstOfTarget[key] = index;
}

void TweenService::UnlinkFromTarget(uint32_t index) {
  TweenSlot& slot = Slot(index);
  if (slot.prevOfTarget != kNoSlot) {
    Slot(slot.prevOfTarget).nextOfTarget = slot.nextOfTarget;
  } else {
    m_firstOfTarget[slot.target.index] = slot.nextOfTarget;
  }
  if (slot.nextOfTarget != kNoSlot) Slot(slot.nextOfTarget).prevOfTarget = slot.prevOfTarget;
  slot.prevOfTarget = kNoSlot;
  slot.nextOfTarget = kNoSlot;
}

// Walks only the tweens of targets with the same handle index, not every slot.
int TweenService::KillTweensOf(Handle target) {
  if (target.index >= m_firstOfTarget.size()) return 0;
  std::vector<TweenHandle> doomed;
  for (uint32_t i = m_firstOfTarget[target.index]; i != kNoSlot; i = Slot(i).nextOfTarget) {
    const TweenSlot& slot = Slot(i);
    if (!slot.killed && slot.target == target) doomed.push_back(TweenHandle(i, slot.serial));
  }
  for (const TweenHandle& handle : doomed) Kill(handle, false);
  return static_cast<int>(doomed.size());
}

void TweenService::Advance() {
  if (m_liveCount == 0) return;
  const double gameTime = Time::time();
  const double unscaledTime = Time::unscaledTime();
  ++m_pass;
  m_advancing = true;
  // Tweens made during this pass start at the next one.
  const uint32_t count = m_slotCount;
  for (uint32_t i = 0; i < count; ++i) {
    TweenSlot& slot = Slot(i);
    if (slot.serial == 0 || slot.bornInPass == m_pass) continue;
    if (slot.killed) {
      Release(i);
      continue;
    }
    m_current = i;
    Step(i, gameTime, unscaledTime);
    m_current = kNoSlot;
    if (slot.serial != 0 && slot.killed) Release(i);
  }
  m_advancing = false;
}

void TweenService::Step(uint32_t index, double gameTime, double unscaledTime) {
  TweenSlot& slot = Slot(index);
  Object* target = detail::Resolve(slot.target);
  if (!target) {
    Release(index);
    return;
  }
  const double elapsed = Elapsed(slot, gameTime, unscaledTime);
  if (!slot.started) {
    if (elapsed + kTimeEpsilon < slot.delay) return;
    slot.started = true;
    Begin(slot, *target);
    if (std::function<void()> onStart = std::exchange(slot.onStart, nullptr)) {
      const uint32_t serial = slot.serial;
      onStart();
      if (slot.serial != serial || slot.killed) return;
    }
  }
  const Position at = Locate(slot, std::max(0.0, elapsed - static_cast<double>(slot.delay)));
  if (at.finished) {
    Finish(index, *target, at.loop);
    return;
  }
  Apply(slot, *target, at.loop, at.fraction);
}

void TweenService::Finish(uint32_t index, Object& target, int64_t lastLoop) {
  TweenSlot& slot = Slot(index);
  const uint32_t serial = slot.serial;
  Apply(slot, target, lastLoop, 1.0f);
  if (slot.serial != serial || slot.killed) return;
  std::function<void()> completion = std::exchange(slot.onComplete, nullptr);
  Release(index);
  if (completion) completion();
}

}  // namespace engine
