#include "engine/motion/scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace engine {
namespace {

// A wait counts as over when its clock is within a microsecond of the due time, so that a
// wait given as a float (0.1f is 0.1000000015) ends in the frame that reaches it.
constexpr double kDueEpsilon = 1e-6;

// Routine serials are unique across schedulers, so a handle kept from an earlier Runtime
// never names a routine of a later one.
uint32_t g_nextRoutineSerial = 1;

uint32_t NextRoutineSerial() {
  if (g_nextRoutineSerial == 0) g_nextRoutineSerial = 1;
  return g_nextRoutineSerial++;
}

// The reading of the wait's clock at which a wait of `amount` from now is over.
double DueReading(detail::WaitKind kind, double amount) {
  switch (kind) {
    case detail::WaitKind::GameTime:
      return Time::time() + amount;
    case detail::WaitKind::RealTime:
      return Time::realtimeSinceStartup() + amount;
    case detail::WaitKind::Frames:
      return Time::frameCount() + amount;
    case detail::WaitKind::Condition:
      return 0.0;
  }
  return 0.0;
}

// Delayed-action ids likewise; they also grow along the entry lists.
uint64_t g_nextEntryId = 1;

}  // namespace

Scheduler::Scheduler(Runtime& runtime)
    : m_runtime(runtime),
      m_phase(runtime.AddToPhase(Runtime::Phase::Routines, [this] { Advance(); })) {}

Scheduler::~Scheduler() {
  m_runtime.RemoveFromPhase(m_phase);
  m_advancing = false;
  // Destroying a frame runs its locals' destructors, which may start or stop routines.
  while (m_liveRoutines > 0) {
    for (uint32_t slot = 0; slot < m_routines.size(); ++slot) Release(slot);
  }
  m_entries.clear();
  m_incoming.clear();
}

Scheduler& Scheduler::Current() {
  return Runtime::Current().Module<Scheduler>();
}

Scheduler* Scheduler::TryCurrent() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? runtime->FindModule<Scheduler>() : nullptr;
}

DelayHandle Scheduler::Schedule(Handle owner, detail::WaitKind kind, double amount,
                                std::function<bool()> condition, std::function<void()> action) {
  assert(owner && "A delayed action needs an owner: pass the scene object or component it serves");
  assert(action && "A delayed action needs an action to run");
  assert((kind != detail::WaitKind::Condition || condition) && "Delay::When needs a condition");
  Entry entry;
  entry.owner = owner;
  entry.kind = kind;
  entry.condition = std::move(condition);
  entry.action = std::move(action);
  entry.due = DueReading(kind, amount);
  return DelayHandle(Push(std::move(entry)));
}

uint64_t Scheduler::Push(Entry entry) {
  entry.id = g_nextEntryId++;
  const uint64_t id = entry.id;
  (m_advancing ? m_incoming : m_entries).push_back(std::move(entry));
  return id;
}

const Scheduler::Entry* Scheduler::Find(uint64_t id) const {
  for (const std::vector<Entry>* list : {&m_entries, &m_incoming}) {
    auto it = std::lower_bound(list->begin(), list->end(), id,
                               [](const Entry& entry, uint64_t key) { return entry.id < key; });
    if (it != list->end() && it->id == id) return &*it;
  }
  return nullptr;
}

bool Scheduler::IsPending(DelayHandle handle) const {
  const Entry* entry = Find(handle.m_id);
  return entry && !entry->done && detail::Resolve(entry->owner);
}

void Scheduler::Cancel(DelayHandle handle) {
  // Only marked: the entry may be the one whose condition is running right now.
  if (const Entry* entry = Find(handle.m_id)) const_cast<Entry*>(entry)->done = true;
}

size_t Scheduler::pendingCount() const {
  auto open = [](const Entry& entry) { return !entry.done; };
  return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), open) +
                             std::count_if(m_incoming.begin(), m_incoming.end(), open));
}

RoutineHandle Scheduler::Start(Handle owner, Routine routine,
                               std::unique_ptr<detail::RoutineBodyBase> body) {
  assert(owner && "StartRoutine needs an owner: pass the scene object or component it serves");
  if (!detail::Resolve(owner)) return {};
  uint32_t slot;
  if (!m_freeRoutines.empty()) {
    slot = m_freeRoutines.back();
    m_freeRoutines.pop_back();
  } else {
    slot = static_cast<uint32_t>(m_routines.size());
    m_routines.emplace_back();
  }
  Routine::Frame frame = routine.Release();
  assert(frame && "StartRoutine was given a Routine that already ran");
  frame.promise().scheduler = this;
  frame.promise().slot = slot;
  RoutineSlot& entry = m_routines[slot];
  entry.serial = NextRoutineSerial();
  entry.owner = owner;
  entry.frame = frame;
  entry.body = std::move(body);
  ++m_liveRoutines;
  const RoutineHandle handle(slot, entry.serial);
  Resume(slot);
  return handle;
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  RoutineSlot& slot = m_routines[handle.m_slot];
  // A routine stopping itself is still on the stack: its frame goes when it suspends.
  if (slot.running) {
    slot.stopRequested = true;
  } else {
    Release(handle.m_slot);
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  if (handle.m_serial == 0 || handle.m_slot >= m_routines.size()) return false;
  const RoutineSlot& slot = m_routines[handle.m_slot];
  return slot.serial == handle.m_serial && !slot.stopRequested;
}

void Scheduler::Suspend(uint32_t slot, detail::WaitKind kind, double amount,
                        std::function<bool()> condition) {
  const RoutineSlot& routine = m_routines[slot];
  if (routine.stopRequested) return;
  Entry entry;
  entry.owner = routine.owner;
  entry.kind = kind;
  entry.routineSlot = slot;
  entry.routineSerial = routine.serial;
  entry.condition = std::move(condition);
  entry.due = DueReading(kind, amount);
  Push(std::move(entry));
}

void Scheduler::Resume(uint32_t slot) {
  std::coroutine_handle<> frame = m_routines[slot].frame;
  m_routines[slot].running = true;
  frame.resume();
  // The routine may have started others meanwhile: m_routines may have moved.
  RoutineSlot& after = m_routines[slot];
  after.running = false;
  if (frame.done() || after.stopRequested) Release(slot);
}

void Scheduler::Release(uint32_t slot) {
  RoutineSlot& routine = m_routines[slot];
  if (routine.serial == 0) return;
  std::coroutine_handle<> frame = std::exchange(routine.frame, {});
  std::unique_ptr<detail::RoutineBodyBase> body = std::move(routine.body);
  routine = RoutineSlot{};
  m_freeRoutines.push_back(slot);
  --m_liveRoutines;
  // The frame's locals may refer to the body's captures, so the frame goes first.
  if (frame) frame.destroy();
  body.reset();
}

bool Scheduler::IsDue(Entry& entry, double gameNow, double realNow, int frame) {
  switch (entry.kind) {
    case detail::WaitKind::GameTime:
      return gameNow + kDueEpsilon >= entry.due;
    case detail::WaitKind::RealTime:
      return realNow + kDueEpsilon >= entry.due;
    case detail::WaitKind::Frames:
      return frame >= entry.due;
    case detail::WaitKind::Condition: {
      if (entry.routineSerial == 0) return entry.condition();
      // The condition may read the routine's locals: the frame must outlive the call.
      const uint32_t slot = entry.routineSlot;
      m_routines[slot].running = true;
      const bool holds = entry.condition();
      RoutineSlot& routine = m_routines[slot];
      routine.running = false;
      if (routine.stopRequested) {
        Release(slot);
        return false;
      }
      return holds;
    }
  }
  return false;
}

void Scheduler::Advance() {
  if (m_entries.empty()) return;
  const double gameNow = Time::time();
  const double realNow = Time::realtimeSinceStartup();
  const int frame = Time::frameCount();
  m_advancing = true;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    Entry& entry = m_entries[i];
    if (entry.done) continue;
    const bool isRoutine = entry.routineSerial != 0;
    if (isRoutine && m_routines[entry.routineSlot].serial != entry.routineSerial) {
      entry.done = true;
      continue;
    }
    if (!detail::Resolve(entry.owner)) {
      entry.done = true;
      if (isRoutine) Release(entry.routineSlot);
      continue;
    }
    if (!IsDue(entry, gameNow, realNow, frame) || entry.done) continue;
    if (isRoutine && m_routines[entry.routineSlot].serial != entry.routineSerial) {
      entry.done = true;
      continue;
    }
    entry.done = true;
    if (isRoutine) {
      Resume(entry.routineSlot);
    } else {
      std::function<void()> action = std::move(entry.action);
      action();
    }
  }
  m_advancing = false;
  std::erase_if(m_entries, [](const Entry& entry) { return entry.done; });
  for (Entry& entry : m_incoming) m_entries.push_back(std::move(entry));
  m_incoming.clear();
}

}  // namespace engine
