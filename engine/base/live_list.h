#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The components of one kind that are enabled on an active object, so that the drawing side
// reaches them without walking the scene. Filled from OnEnabled / OnDisabled; the pointers are
// valid for the current frame only. A World keeps the lists of its objects (see LiveListed). A
// `keepOrder` list keeps enabling order (for the few cameras, lights and canvases); the others
// reorder on removal to stay O(1).
template <class T, bool keepOrder = false>
class LiveList {
 public:
  const std::vector<T*>& items() const { return m_items; }
  // Rises with every change of the items, so that a reader can skip a list it has seen.
  uint64_t revision() const { return m_revision; }

  // `slot` is the member of `item` that remembers its place (0 when absent).
  void Add(T& item, uint32_t& slot) {
    if (slot) return;
    ++m_revision;
    m_items.push_back(&item);
    m_slots.push_back(&slot);
    slot = static_cast<uint32_t>(m_items.size());
  }

  void Remove(uint32_t& slot) {
    if (!slot) return;
    ++m_revision;
    const size_t index = slot - 1;
    slot = 0;
    if constexpr (keepOrder) {
      m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
      m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(index));
      for (size_t i = index; i < m_slots.size(); ++i) *m_slots[i] = static_cast<uint32_t>(i + 1);
    } else {
      if (index + 1 != m_items.size()) {
        m_items[index] = m_items.back();
        m_slots[index] = m_slots.back();
        *m_slots[index] = static_cast<uint32_t>(index + 1);
      }
      m_items.pop_back();
      m_slots.pop_back();
    }
  }

 private:
  std::vector<T*> m_items;
  std::vector<uint32_t*> m_slots;
  uint64_t m_revision = 0;
};

}  // namespace engine
