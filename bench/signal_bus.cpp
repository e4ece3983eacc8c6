#include "game/core/signal_bus.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "game/core/signals.h"

// Counts heap allocations, so the figures show that an emission allocates nothing.
// The out-of-line helpers keep the compiler from pairing malloc with delete in its checks.
namespace {
long g_allocations = 0;
[[gnu::noinline]] void* Allocate(std::size_t size) {
  return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void Release(void* p) {
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Release(p);
}

namespace {

struct Counter : engine::Object {
  void OnAddBlade(int count) { total += count; }
  long total = 0;
};

constexpr int kHandlers = 10;

void Subscribe(std::vector<Counter>& counters) {
  for (Counter& counter : counters) {
    Core::SignalBus::GetSignal<AddBladeSignal>().on(Core::Bind(&counter, &Counter::OnAddBlade));
  }
}

void EmitToTenHandlers(benchmark::State& state) {
  std::vector<Counter> counters(kHandlers);
  Subscribe(counters);
  auto& signal = Core::SignalBus::GetSignal<AddBladeSignal>();
  const long allocationsBefore = g_allocations;
  for (auto _ : state) {
    signal.emit(1);
  }
  state.counters["allocs/emit"] = benchmark::Counter(
      static_cast<double>(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(counters[0].total);
  signal.removeAll();
}
BENCHMARK(EmitToTenHandlers);

// As game code does it: look the signal up on the bus at every emission.
void GetSignalAndEmitToTenHandlers(benchmark::State& state) {
  std::vector<Counter> counters(kHandlers);
  Subscribe(counters);
  const long allocationsBefore = g_allocations;
  for (auto _ : state) {
    Core::SignalBus::GetSignal<AddBladeSignal>().emit(1);
  }
  state.counters["allocs/emit"] = benchmark::Counter(
      static_cast<double>(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(counters[0].total);
  Core::SignalBus::GetSignal<AddBladeSignal>().removeAll();
}
BENCHMARK(GetSignalAndEmitToTenHandlers);

void EmitWithoutHandlers(benchmark::State& state) {
  auto& signal = Core::SignalBus::GetSignal<CutBladeSignal>();
  for (auto _ : state) {
    signal.emit(1);
  }
}
BENCHMARK(EmitWithoutHandlers);

// Subscribe and unsubscribe one handler on a signal that already has ten, as a component does
// when it is enabled and disabled.
void OnAndOffBesideTenHandlers(benchmark::State& state) {
  std::vector<Counter> counters(kHandlers);
  Subscribe(counters);
  Counter extra;
  auto& signal = Core::SignalBus::GetSignal<AddBladeSignal>();
  for (auto _ : state) {
    signal.on(Core::Bind(&extra, &Counter::OnAddBlade));
    signal.off(Core::Bind(&extra, &Counter::OnAddBlade));
  }
  signal.removeAll();
}
BENCHMARK(OnAndOffBesideTenHandlers);

}  // namespace

BENCHMARK_MAIN();
