#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/motion/tween_tracks.h"
#include "engine/scene/object.h"

namespace engine {

namespace detail {
struct TweenSlot {
  uint32_t serial = 0;  // 0 while the slot is free
  uint32_t bornInPass = 0;
  Handle target;
  // The other tweens whose target has the same handle index, for KillTweensOf.
  uint32_t prevOfTarget = UINT32_MAX;
  uint32_t nextOfTarget = UINT32_MAX;
  double createdGameTime = 0.0;
  double createdUnscaledTime = 0.0;
  double loopsPerSecond = 0.0;  // 1 / duration
  float delay = 0.0f;
  float duration = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool relative = false;
  bool unscaled = false;
  bool started = false;
  bool killed = false;  // released once none of its own code is running
  std::function<void()> onStart;
  std::function<void()> onComplete;
  TweenTrack track;
};
}  // namespace detail

class Runtime;

// Owns and advances every tween: a module of the Runtime, advanced in its tweens phase (after
// the delayed actions); game code reaches it through Tweens:: and TweenHandle. Tweens live in
// chunks that never move, so a callback may make or kill tweens while the service advances.
class TweenService {
 public:
  explicit TweenService(Runtime& runtime);
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // The current Runtime's tween service (made on first use), or nullptr when it has none yet.
  static TweenService& Current();
  static TweenService* TryCurrent();

  // A new tween of `target` (its scene object, or its owner) that starts at the next Advance.
  TweenHandle Create(Handle target, detail::TweenTrack track, float duration);
  // The tween's record while it is active, else nullptr.
  detail::TweenSlot* Find(TweenHandle handle);
  void Kill(TweenHandle handle, bool complete);
  int KillTweensOf(Handle target);

  void Advance();

  // Tweens made and not yet ended.
  size_t activeCount() const;

 private:
  static constexpr uint32_t kChunkSize = 256;
  static constexpr uint32_t kNoSlot = UINT32_MAX;
  struct Chunk {
    detail::TweenSlot slots[kChunkSize];
  };

  detail::TweenSlot& Slot(uint32_t index) {
    return m_chunks[index / kChunkSize]->slots[index % kChunkSize];
  }
  const detail::TweenSlot& Slot(uint32_t index) const {
    return m_chunks[index / kChunkSize]->slots[index % kChunkSize];
  }
  void Step(uint32_t index, double gameTime, double unscaledTime);
  void Finish(uint32_t index, Object& target, int64_t lastLoop);
  void Release(uint32_t index);
  void LinkToTarget(uint32_t index);
  void UnlinkFromTarget(uint32_t index);

  Runtime& m_runtime;
  int m_phase = 0;
  std::vector<std::unique_ptr<Chunk>> m_chunks;
  std::vector<uint32_t> m_free;
  std::vector<uint32_t> m_firstOfTarget;  // by target handle index
  uint32_t m_slotCount = 0;
  uint32_t m_liveCount = 0;  // including killed ones not yet released
  uint32_t m_pass = 0;
  uint32_t m_current = kNoSlot;  // the slot whose code runs inside Advance
  bool m_advancing = false;
};

}  // namespace engine
