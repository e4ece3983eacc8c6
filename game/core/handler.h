#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>

#include "engine/scene/object.h"

namespace Core {

namespace detail {
// Room for a member-function pointer of any class shape (two words on the Itanium ABI).
inline constexpr std::size_t kMethodBytes = 4 * sizeof(void*);

template <class C>
inline constexpr char kClassTag = 0;
}  // namespace detail

// A method of an engine object, held weakly: the object may be destroyed while the handler is
// kept, and the handler then does nothing. Two handlers are equal when they name the same object
// and the same method, so a handler built anew for a subscriber unsubscribes the one built first.
template <class... Args>
class Handler {
 public:
  // The absent handler: equal only to another absent one; signals ignore it.
  Handler() = default;

  template <std::derived_from<engine::Object> T, class C>
  static Handler Of(T* target, void (C::*method)(Args...)) {
    return Make<T, C>(target, method);
  }
  template <std::derived_from<engine::Object> T, class C>
  static Handler Of(T* target, void (C::*method)(Args...) const) {
    return Make<T, C>(target, method);
  }

  explicit operator bool() const { return m_call != nullptr; }
  // True while the target object exists.
  bool IsAlive() const { return m_call != nullptr && engine::detail::Resolve(m_target) != nullptr; }

  // Calls the method; false (and nothing called) once the target has been destroyed.
  bool Invoke(Args... args) const {
    if (m_call == nullptr || engine::detail::Resolve(m_target) == nullptr) return false;
    m_call(m_object, m_method.data(), args...);
    return true;
  }

  friend bool operator==(const Handler& a, const Handler& b) {
    return a.m_target == b.m_target && a.m_class == b.m_class && a.m_method == b.m_method;
  }

 private:
  using Call = void (*)(void* object, const std::byte* method, Args...);

  template <class T, class C, class M>
  static Handler Make(T* target, M method) {
    static_assert(std::derived_from<T, C>, "the method belongs to a class the target is not");
    static_assert(sizeof(M) <= detail::kMethodBytes, "member-function pointer too large");
    Handler handler;
    if (target == nullptr || method == nullptr) return handler;
    handler.m_target = static_cast<const engine::Object*>(target)->handle();
    handler.m_object = static_cast<C*>(target);
    handler.m_class = &detail::kClassTag<C>;
    std::memcpy(handler.m_method.data(), &method, sizeof(M));
    handler.m_call = [](void* object, const std::byte* bytes, Args... args) {
      M m;
      std::memcpy(&m, bytes, sizeof(M));
      (static_cast<C*>(object)->*m)(args...);
    };
    return handler;
  }

  engine::Handle m_target;
  // Valid only while m_target resolves; kept so that calling needs no cast through Object.
  void* m_object = nullptr;
  const void* m_class = nullptr;
  std::array<std::byte, detail::kMethodBytes> m_method{};
  Call m_call = nullptr;
};

// Handler for `method` of `target`: Core::Bind(this, &MoneyLabel::RefreshMoney).
template <std::derived_from<engine::Object> T, class C, class... Args>
Handler<Args...> Bind(T* target, void (C::*method)(Args...)) {
  return Handler<Args...>::Of(target, method);
}
template <std::derived_from<engine::Object> T, class C, class... Args>
Handler<Args...> Bind(T* target, void (C::*method)(Args...) const) {
  return Handler<Args...>::Of(target, method);
}

}  // namespace Core
