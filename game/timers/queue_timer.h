#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/scene/ref.h"
#include "game/timers/timer_data.h"

// Timers that run one after another, in the order they were added, on one owner.
class QueueTimer {
 public:
  explicit QueueTimer(engine::Ref<engine::Object> sourceBehaviour);
  // Aborts everything: no routine outlives the queue it reports back to.
  ~QueueTimer();
  QueueTimer(const QueueTimer&) = delete;
  QueueTimer& operator=(const QueueTimer&) = delete;

  // The timer whose routine runs, or nullptr when the queue is idle.
  const std::shared_ptr<TimerData>& RunningTimer() const { return m_runningTimer; }
  // Timers waiting their turn, not counting the running one.
  int QueueLength() const { return static_cast<int>(_queuedTimers.size()); }

  // Runs the timer at once when the queue is idle, else after those before it.
  void EnqueueTimer(std::function<void()> callback, float durationInSeconds, bool unscaledTime,
                    bool isRepeating);
  // Stops the running timer without calling it and starts the next one.
  void AbortRunningTimer();
  // Stops the running timer and drops the waiting ones; nothing is called.
  void AbortAll();

 private:
  void ProgressQueue();
  void Run(const std::shared_ptr<TimerData>& timer);
  static engine::Routine RunTimer(QueueTimer* queue, std::shared_ptr<TimerData> timer);

  std::shared_ptr<TimerData> m_runningTimer;
  std::deque<std::shared_ptr<TimerData>> _queuedTimers;
  engine::Ref<engine::Object> _sourceBehaviour;
};
