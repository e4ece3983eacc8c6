#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

// One instance of T reachable through T::Instance(): the one placed in the loaded scenes,
// from the moment it joins its object (active or not). Destroying it clears the access, so
// that after a scene switch the access reaches the new scene's instance. While one instance
// lives, a second one is not registered.
template <class T>
class SceneSingleton : public Switchable {
 public:
  // The instance, or nullptr when none is placed.
  static T* Instance() { return s_instance.Get(); }

 protected:
  void OnAttach() override {
    if (!s_instance) s_instance = Ref<T>(static_cast<T*>(this));
  }

 private:
  static inline Ref<T> s_instance;
};

}  // namespace engine
