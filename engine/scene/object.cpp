/*
 * Gives each engine object a slot in a shared table for its lifetime and recycles slots through a
 * free list; raising the generation at destruction lets detail::Resolve tell an old handle from
 * the slot's next occupant.
 */
#include "engine/scene/object.h"

namespace engine {

Object::Object() {
  uint32_t index;
  if (!detail::g_freeObjectSlots.empty()) {
    index = detail::g_freeObjectSlots.back();
    detail::g_freeObjectSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(detail::g_objectSlots.size());
    detail::g_objectSlots.emplace_back();
  }
  detail::ObjectSlot& slot = detail::g_objectSlots[index];
  slot.object = this;
  m_handle = {index, slot.generation};
}

Object::~Object() {
  detail::ObjectSlot& slot = detail::g_objectSlots[m_handle.index];
  slot.object = nullptr;
  ++slot.generation;  // every outstanding handle to this slot now reads as empty
  detail::g_freeObjectSlots.push_back(m_handle.index);
}

}  // namespace engine
