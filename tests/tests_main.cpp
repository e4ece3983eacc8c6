#include <gtest/gtest.h>

#include "support/process_state.h"

namespace {

// Every test starts from the process-wide state of a fresh process; what belongs to one run is
// the Runtime's, and a test's own Runtime starts fresh.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { test_support::ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
  return RUN_ALL_TESTS();
}
