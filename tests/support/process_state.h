#pragma once

namespace test_support {

// Returns the process-wide state of the layers a test program links to its start.
void ResetProcessState();

}  // namespace test_support
