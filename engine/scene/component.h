#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Contact;

// The per-frame and notification phases a component takes part in. Only components whose
// class overrides a phase's method are visited in that phase, so idle objects cost nothing.
enum Phase : uint16_t {
  kPhaseStart = 1 << 0,
  kPhasePhysicsStep = 1 << 1,
  kPhaseUpdate = 1 << 2,
  kPhaseAfterUpdate = 1 << 3,
  kPhasePause = 1 << 4,
  kPhaseQuit = 1 << 5,
};

// A part of a SceneObject, which owns it. Lifecycle: OnCreated once when its object is
// first active, OnEnabled / OnDisabled with every change of active-and-enabled, Start once
// before its first OnPhysicsStep or Update, OnDestroyed at the end of the frame of its
// destruction. Overrides of the phase methods must be public.
class Component : public Object {
 public:
  SceneObject& object() const { return *m_object; }
  // False until the component joins an object (a detached prototype, a component being built).
  bool isAttached() const { return m_object != nullptr; }
  Transform& transform() const;
  // Active in the hierarchy and, for a Switchable, enabled.
  bool isActiveAndEnabled() const;
  bool enabled() const { return m_enabled; }

  template <class T>
  T* GetComponent() const;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void Start() {}
  virtual void OnPhysicsStep() {}
  virtual void Update() {}
  virtual void AfterUpdate() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  virtual void OnTriggerExited(Collider& /*other*/) {}
  virtual void OnContactBegan(const Contact& /*contact*/) {}
  virtual void OnContactEnded(const Contact& /*contact*/) {}

 protected:
  Component() = default;
  // Runs once, right after the component joins its object and before OnCreated.
  virtual void OnAttach() {}

  bool m_enabled = true;

 private:
  friend class SceneObject;
  friend class World;
  friend class Switchable;
  template <class T>
  friend T* ComponentCast(Component* component);

  SceneObject* m_object = nullptr;
  uint32_t m_kind = UINT32_MAX;  // a number for the component's class (detail::KindOf)
  uint16_t m_phases = 0;
  bool m_created = false;
  bool m_started = false;
  bool m_live = false;  // OnEnabled ran and OnDisabled has not
  bool m_pendingStart = false;
  bool m_destroyRequested = false;
  uint32_t m_slots[6] = {};  // 1 + index in each phase list (and the start list), 0 when absent
};

// A component that can be switched off on its own.
class Switchable : public Component {
 public:
  void SetEnabled(bool enabled);
};

namespace detail {
// A small number for each component class met, in the order they were met.
uint32_t KindOf(const std::type_info& type);

// For each kind met: where its T part lies from its Component part (kNotA when it has none).
// Found once per kind by dynamic_cast; lookups by type read it from then on.
template <class T>
struct KindAnswers {
  static constexpr int32_t kUnknown = INT32_MIN;
  static constexpr int32_t kNotA = INT32_MIN + 1;
  static inline std::vector<int32_t> offsets;
};
}  // namespace detail

// `component` as a T (or a class that derives from T), or nullptr: a dynamic_cast that asks each
// class once.
template <class T>
T* ComponentCast(Component* component) {
  using Answers = detail::KindAnswers<std::remove_cv_t<T>>;
  if (!component) return nullptr;
  if (component->m_kind == UINT32_MAX) component->m_kind = detail::KindOf(typeid(*component));
  const uint32_t kind = component->m_kind;
  std::vector<int32_t>& offsets = Answers::offsets;
  if (kind >= offsets.size()) offsets.resize(kind + 1, Answers::kUnknown);
  int32_t& offset = offsets[kind];
  if (offset == Answers::kUnknown) {
    T* found = dynamic_cast<T*>(component);
    offset = found ? static_cast<int32_t>(reinterpret_cast<const char*>(found) -
                                          reinterpret_cast<const char*>(component))
                   : Answers::kNotA;
    return found;
  }
  if (offset == Answers::kNotA) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}
template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

namespace detail {
template <class T>
constexpr uint16_t PhasesOf() {
  uint16_t phases = 0;
  if (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) phases |= kPhaseStart;
  if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
    phases |= kPhasePhysicsStep;
  if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= kPhaseUpdate;
  if (!std::is_same_v<decltype(&T::AfterUpdate), void (Component::*)()>)
    phases |= kPhaseAfterUpdate;
  if (!std::is_same_v<decltype(&T::OnPause), void (Component::*)(bool)>) {
    phases |= kPhasePause;
  }
  if (!std::is_same_v<decltype(&T::OnQuit), void (Component::*)()>) {
    phases |= kPhaseQuit;
  }
  return phases;
}
}  // namespace detail

}  // namespace engine
