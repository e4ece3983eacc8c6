#include "game/core/signal_bus.h"

namespace Core {

SignalBus::SignalHub& SignalBus::hub() {
  // Never destroyed: a subscriber's destructor running during static destruction may still
  // unsubscribe.
  static SignalHub* const instance = new SignalHub();
  return *instance;
}

}  // namespace Core
