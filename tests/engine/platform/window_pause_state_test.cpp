/*
 * Feeds sequences of window events into the pause state and checks the answer after every event.
 * The state is paused while the window is minimised, or while it lacks a focus that it once had;
 * the two causes are tracked apart, so ending one does not hide the other.
 */
#include "engine/platform/window_pause_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(WindowPauseState, PausesWhenMinimisedOrWhenFocusItHadIsLost) {
  enum Event { Minimise, Restore, Gain, Lose };
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<bool> pausedAfterEach;
  };
  // In the fourth case the loss of a focus that was never gained does not count, so restoring is
  // enough to resume. In the last case focus was held first, so restoring leaves the state paused.
  const Case cases[] = {
      {"minimised and restored", {Minimise, Restore}, {true, false}},
      {"focus had, lost and back", {Gain, Lose, Gain}, {false, true, false}},
      {"focus lost that never came, as on a virtual display", {Lose, Lose}, {false, false}},
      {"minimised without focus ever", {Minimise, Lose, Restore}, {true, true, false}},
      {"both causes: back only when both are over",
       {Gain, Lose, Minimise, Restore, Gain},
       {false, true, true, true, false}},
      {"restored but still without the focus",
       {Gain, Minimise, Lose, Restore},
       {false, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowPauseState state;
    EXPECT_FALSE(state.paused());
    // Stops the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(c.events.size(), c.pausedAfterEach.size());
    for (size_t i = 0; i < c.events.size(); ++i) {
      switch (c.events[i]) {
        case Minimise:
          state.SetMinimised(true);
          break;
        case Restore:
          state.SetMinimised(false);
          break;
        case Gain:
          state.SetFocused(true);
          break;
        case Lose:
          state.SetFocused(false);
          break;
      }
      EXPECT_EQ(state.paused(), c.pausedAfterEach[i]) << "after event " << i;
    }
  }
}

}  // namespace
}  // namespace engine
