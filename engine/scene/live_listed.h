#pragma once

#include "engine/base/live_list.h"
#include "engine/scene/world.h"

namespace engine {

// Puts a component kind T on its LiveList: it joins in OnEnabled and leaves in OnDisabled. T
// derives from LiveListed<T, Base> where it would derive from Base; an OnEnabled or OnDisabled of
// its own calls these first. The list is the current World's.
template <class T, class Base, bool keepOrder = false>
class LiveListed : public Base {
 public:
  void OnEnabled() override { List().Add(static_cast<T&>(*this), m_liveSlot); }
  void OnDisabled() override { List().Remove(m_liveSlot); }

 protected:
  static const std::vector<T*>& live() { return List().items(); }
  // Changes whenever a member joins or leaves, so a reader can skip work on an unchanged list.
  static uint64_t liveRevision() { return List().revision(); }

 private:
  static LiveList<T, keepOrder>& List() { return World::Current().State<LiveList<T, keepOrder>>(); }

  uint32_t m_liveSlot = 0;
};

}  // namespace engine
