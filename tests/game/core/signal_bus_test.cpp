/*
 * Checks that a signal looked up by its type is one shared object: a handler added through one
 * reference hears an emission made through another and can be removed through either, while two
 * signal types keep separate handlers.
 */
#include "game/core/signal_bus.h"

#include <gtest/gtest.h>

#include "game/core/signals.h"

namespace {

struct BladeCounter : engine::Object {
  void OnAddBlade(int count) { total += count; }
  int total = 0;
};

TEST(SignalBus, EveryRequestForAClassGivesTheSameInstanceAndReachesItsHandlers) {
  auto& first = Core::SignalBus::GetSignal<AddBladeSignal>();
  auto& second = Core::SignalBus::GetSignal<AddBladeSignal>();
  EXPECT_EQ(&first, &second);
  EXPECT_NE(static_cast<void*>(&first),
            static_cast<void*>(&Core::SignalBus::GetSignal<CutBladeSignal>()));

  BladeCounter counter;
  first.on(Core::Bind(&counter, &BladeCounter::OnAddBlade));
  Core::SignalBus::GetSignal<AddBladeSignal>().emit(3);
  // If both types shared one handler list, the total would be 103 instead of 3.
  Core::SignalBus::GetSignal<CutBladeSignal>().emit(100);
  EXPECT_EQ(counter.total, 3);
  second.off(Core::Bind(&counter, &BladeCounter::OnAddBlade));
  EXPECT_FALSE(first.has(Core::Bind(&counter, &BladeCounter::OnAddBlade)));
}

}  // namespace
