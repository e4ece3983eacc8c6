/*
 * Checks that a Ref follows the lifetime of its target without owning it, and converts from
 * derived to base.
 */
#include "engine/scene/ref.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

struct Probe : Object {};
struct DerivedProbe : Probe {};

TEST(Ref, ReadsEmptyOnceTheTargetIsGone) {
  auto probe = std::make_unique<Probe>();
  Ref<Probe> ref(probe.get());
  EXPECT_EQ(ref.Get(), probe.get());
  probe.reset();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, AReusedSlotDoesNotReviveAnOldReference) {
  auto first = std::make_unique<Probe>();
  Ref<Probe> old(first.get());
  const uint32_t slot = first->handle().index;
  first.reset();
  auto second = std::make_unique<Probe>();
  // Without the same index the test would prove nothing: the old Ref must tell two objects apart
  // that held one slot in turn.
  ASSERT_EQ(second->handle().index, slot);
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<Probe>(second.get()).Get(), second.get());
}

TEST(Ref, ConvertsFromDerivedToBase) {
  DerivedProbe derived;
  Ref<DerivedProbe> ref(derived);
  Ref<Probe> base = ref;
  EXPECT_EQ(base.Get(), &derived);
  EXPECT_EQ(base, Ref<Probe>(&derived));
}

}  // namespace
}  // namespace engine
