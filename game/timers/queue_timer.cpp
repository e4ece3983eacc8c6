/*
 * Runs timers one after another as coroutines on the source object. m_runningTimer marks the
 * active one; while it is set, new timers wait in _queuedTimers in order of arrival. A timer that
 * finishes or is aborted singly hands over through ProgressQueue, which starts the next or clears
 * the marker.
 */
#include "game/timers/queue_timer.h"

#include "game/timers/timer_wait.h"

QueueTimer::QueueTimer(engine::Ref<engine::Object> sourceBehaviour)
    : _sourceBehaviour(sourceBehaviour) {}

QueueTimer::~QueueTimer() {
  // The running coroutine holds a plain pointer to this queue, so it has to be stopped before the
  // queue goes.
  AbortAll();
}

void QueueTimer::EnqueueTimer(std::function<void()> callback, float durationInSeconds,
                              bool unscaledTime, bool isRepeating) {
  auto timer = std::make_shared<TimerData>(_sourceBehaviour, durationInSeconds, std::move(callback),
                                           unscaledTime, isRepeating);
  if (m_runningTimer) {
    _queuedTimers.push_back(std::move(timer));
    return;
  }
  Run(timer);
}

void QueueTimer::AbortRunningTimer() {
  if (!m_runningTimer || !m_runningTimer->TimerRoutine) return;
  engine::StopRoutine(m_runningTimer->TimerRoutine);
  ProgressQueue();
}

void QueueTimer::AbortAll() {
  if (m_runningTimer) {
    if (m_runningTimer->TimerRoutine) engine::StopRoutine(m_runningTimer->TimerRoutine);
    m_runningTimer.reset();
  }
  _queuedTimers.clear();
}

void QueueTimer::ProgressQueue() {
  if (_queuedTimers.empty()) {
    m_runningTimer.reset();
    return;
  }
  std::shared_ptr<TimerData> next = std::move(_queuedTimers.front());
  _queuedTimers.pop_front();
  Run(next);
}

void QueueTimer::Run(const std::shared_ptr<TimerData>& timer) {
  m_runningTimer = timer;
  timer->SetRoutine(engine::StartRoutine(_sourceBehaviour, RunTimer(this, timer)));
}

// The timer is taken by value, so the coroutine shares ownership and its data outlives an abort
// from within the callback.
engine::Routine QueueTimer::RunTimer(QueueTimer* queue, std::shared_ptr<TimerData> timer) {
  do {
    timer->SetStartTime();
    co_await WaitForTimer{*timer};
    if (timer->Callback) timer->Callback();
    // A callback that aborted this timer (or the queue) has already moved the queue on.
    if (!timer->TimerRoutine.IsRunning()) co_return;
  } while (timer->IsRepeating);
  // A repeating timer stays in the loop above and holds back the queued ones until it is aborted.
  queue->ProgressQueue();
}
