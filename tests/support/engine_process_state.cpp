#include "support/process_state.h"

namespace test_support {

// The engine keeps nothing for the process that a test could change: a run's state is its
// Runtime's.
void ResetProcessState() {}

}  // namespace test_support
