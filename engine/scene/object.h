#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Identifies a live engine object; a destroyed object's handle never resolves again.
struct Handle {
  uint32_t index = 0;  // 0 is the empty handle
  uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 stays empty so that a default Handle never resolves.
inline std::vector<ObjectSlot> g_objectSlots(1);
inline std::vector<uint32_t> g_freeObjectSlots;

inline Object* Resolve(Handle handle) {
  if (handle.index == 0 || handle.index >= g_objectSlots.size()) return nullptr;
  const ObjectSlot& slot = g_objectSlots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}
}  // namespace detail

// Base of everything a weak Ref can point at: scene objects and their components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return m_handle; }

 private:
  Handle m_handle;
};

}  // namespace engine
