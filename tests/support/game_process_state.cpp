/*
 * Hands the per-test reset to the game layer's ResetGameProcessState.
 */
#include "game/setup/game_setup.h"
#include "support/process_state.h"

namespace test_support {

void ResetProcessState() {
  ResetGameProcessState();
}

}  // namespace test_support
