#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/core/signal.h"

namespace Core {

// Hands out the one instance of each signal class, made on first request. Instances live until
// the process ends, and so do their handler lists: subscribers remove their own handlers.
class SignalBus {
 public:
  SignalBus() = delete;

  class SignalHub {
   public:
    // The instance of `T`, created on the first request.
    template <std::derived_from<ISignal> T>
    T& Get() {
      // Entries are never removed, so the instance found once stays valid.
      static T& instance = Bind<T>();
      return instance;
    }

   private:
    template <class T>
    T& Bind() {
      auto found = signals.find(std::type_index(typeid(T)));
      if (found == signals.end()) {
        found = signals.emplace(std::type_index(typeid(T)), std::make_unique<T>()).first;
      }
      return static_cast<T&>(*found->second);
    }

    std::unordered_map<std::type_index, std::unique_ptr<ISignal>> signals;
  };

  // The one instance of the signal class `T`: SignalBus::GetSignal<MoneyUpdateSignal>().emit().
  template <std::derived_from<ISignal> T>
  static T& GetSignal() {
    return hub().Get<T>();
  }

 private:
  static SignalHub& hub();
};

}  // namespace Core
