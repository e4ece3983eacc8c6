#pragma once

#include <concepts>
#include <cstddef>

#include "engine/scene/object.h"

namespace engine {

// Weak, generation-checked reference to an engine object. Reads as empty once the target is
// destroyed, so it may be kept across frames where a raw pointer may not.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_handle(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : m_handle(other.handle()) {}

  // The target, or nullptr once it has been destroyed.
  T* Get() const { return static_cast<T*>(detail::Resolve(m_handle)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  Handle handle() const { return m_handle; }
  void Reset() { m_handle = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.m_handle == b.m_handle; }

 private:
  Handle m_handle;
};

}  // namespace engine
