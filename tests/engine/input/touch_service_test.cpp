/*
 * Checks how raw down, move and up calls become finger events. A down goes out at once, moves are
 * gathered until Update sends one event per finger, and an up first sends any movement still
 * waiting. Most tests compare the text lines of a TouchRecorder, which fixes both the events and
 * their order.
 */
#include "engine/input/touch_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records every event as "kind finger x,y" and removes its handlers at the end.
class TouchRecorder {
 public:
  // The handlers capture this, so their ids are kept for removal. The recorder has to be declared
  // after the service it listens to, so that it is destroyed first and its destructor still finds
  // the events.
  explicit TouchRecorder(TouchService& touch) : m_touch(touch) {
    m_ids[0] = touch.OnFingerDown().AddListener([this](const Finger& f) { Log("down", f); });
    m_ids[1] = touch.OnFingerUpdate().AddListener([this](const Finger& f) { Log("update", f); });
    m_ids[2] = touch.OnFingerUp().AddListener([this](const Finger& f) { Log("up", f); });
  }
  ~TouchRecorder() {
    m_touch.OnFingerDown().RemoveListener(m_ids[0]);
    m_touch.OnFingerUpdate().RemoveListener(m_ids[1]);
    m_touch.OnFingerUp().RemoveListener(m_ids[2]);
  }
  std::vector<std::string> lines;

 private:
  void Log(const char* kind, const Finger& f) {
    // Positions are cut to whole numbers, so tests that use these lines pick whole coordinates.
    lines.push_back(std::string(kind) + " " + std::to_string(f.index) + " " +
                    std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                    std::to_string(static_cast<int>(f.screenPosition.y)));
  }
  TouchService& m_touch;
  FingerEvent::ListenerId m_ids[3];
};

using Lines = std::vector<std::string>;

TEST(TouchService, DownGoesOutAtOnceAndEachFrameSendsOneUpdatePerFingerDown) {
  TouchService touch;
  TouchRecorder rec(touch);
  touch.Down(0, {10, 20});
  EXPECT_EQ(rec.lines, (Lines{"down 0 10,20"}));
  touch.Update();
  // Two moves inside one frame make one update at the last position.
  touch.Move(0, {15, 20});
  touch.Move(0, {30, 25});
  touch.Update();
  touch.Update();
  EXPECT_EQ(rec.lines,
            (Lines{"down 0 10,20", "update 0 10,20", "update 0 30,25", "update 0 30,25"}));
}

// The deltas run from update to update: nothing at first, then 110 - 100 = 10 and 95 - 100 = -5,
// then zero again because nothing moved. The start position stays where the finger went down.
TEST(TouchService, AnUpdateCarriesTheMovementSinceThePreviousUpdate) {
  TouchService touch;
  std::vector<glm::vec2> deltas;
  touch.OnFingerUpdate().AddListener([&](const Finger& f) { deltas.push_back(f.ScreenDelta()); });
  touch.Down(0, {100, 100});
  touch.Update();
  touch.Move(0, {110, 95});
  touch.Update();
  touch.Update();
  EXPECT_EQ(deltas, (std::vector<glm::vec2>{{0, 0}, {10, -5}, {0, 0}}));
  EXPECT_EQ(touch.FindFinger(0)->startScreenPosition, glm::vec2(100, 100));
}

// The move to 40 and the lift at 50 fall between two updates and give a single update at 50.
// Handlers thus see the last position before the finger is gone, and the later Update sends
// nothing more.
TEST(TouchService, AMoveJustBeforeTheLiftGetsItsUpdateBeforeTheUp) {
  TouchService touch;
  TouchRecorder rec(touch);
  touch.Down(0, {10, 10});
  touch.Update();
  touch.Move(0, {40, 10});
  touch.Up(0, {50, 10});
  touch.Update();
  EXPECT_EQ(rec.lines, (Lines{"down 0 10,10", "update 0 10,10", "update 0 50,10", "up 0 50,10"}));
  EXPECT_TRUE(touch.fingers().empty());
}

TEST(TouchService, ALiftWithoutMovementSendsNoExtraUpdate) {
  TouchService touch;
  TouchRecorder rec(touch);
  touch.Down(0, {10, 10});
  touch.Up(0, {10, 10});
  EXPECT_EQ(rec.lines, (Lines{"down 0 10,10", "up 0 10,10"}));
}

// The repeated down of finger 0 sends no second down event. It counts as a move to 12, which goes
// out with the lift and before Update is called; Update then has only finger 1 left.
TEST(TouchService, FingersAreTrackedApartAndStrayEventsAreIgnored) {
  TouchService touch;
  TouchRecorder rec(touch);
  touch.Move(3, {1, 1});  // never went down
  touch.Up(3, {1, 1});
  touch.Down(0, {10, 10});
  touch.Down(1, {200, 10});
  touch.Down(0, {12, 10});  // already down: a move
  touch.Up(0, {12, 10});
  touch.Update();
  EXPECT_EQ(rec.lines, (Lines{"down 0 10,10", "down 1 200,10", "update 0 12,10", "up 0 12,10",
                              "update 1 200,10"}));
  ASSERT_EQ(touch.fingers().size(), 1u);
  EXPECT_EQ(touch.fingers()[0].index, 1);
}

// The ups go out at each finger's last position, in the order the fingers went down.
TEST(TouchService, LiftAllSendsAnUpForEveryFingerDown) {
  TouchService touch;
  TouchRecorder rec(touch);
  touch.Down(0, {1, 2});
  touch.Down(4, {3, 4});
  touch.LiftAll();
  EXPECT_EQ(rec.lines, (Lines{"down 0 1,2", "down 4 3,4", "up 0 1,2", "up 4 3,4"}));
  EXPECT_TRUE(touch.fingers().empty());
}

TEST(FingerEvent, AHandlerRemovedDuringARunIsNotCalledAndOneAddedWaits) {
  FingerEvent event;
  std::vector<std::string> calls;
  // The first handler captures this variable by reference, because the id exists only after the
  // second AddListener returns.
  FingerEvent::ListenerId second = 0;
  event.AddListener([&](const Finger&) {
    calls.push_back("first");
    event.RemoveListener(second);
    event.AddListener([&](const Finger&) { calls.push_back("added"); });
  });
  second = event.AddListener([&](const Finger&) { calls.push_back("second"); });
  event.Invoke(Finger{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // The remaining two are the first handler and the added one, which has not been called yet.
  EXPECT_EQ(event.listenerCount(), 2);
  calls.clear();
  event.RemoveAllListeners();
  event.Invoke(Finger{});
  EXPECT_TRUE(calls.empty());
}

// Handlers change the set of fingers while Update walks it. Lifting finger 0 at its own position
// matters: a different one would send an extra update and put a second 0 into the list.
TEST(TouchService, AHandlerThatPressesAnotherFingerDoesNotDisturbTheUpdateRound) {
  TouchService touch;
  std::vector<int> updated;
  touch.OnFingerUpdate().AddListener([&](const Finger& f) {
    updated.push_back(f.index);
    if (f.index == 0 && !touch.FindFinger(7)) touch.Down(7, {5, 5});
    if (f.index == 1) touch.Up(0, {1, 1});
  });
  touch.Down(0, {1, 1});
  touch.Down(1, {2, 2});
  touch.Update();
  // Finger 7 went down during the round and waits for the next one; finger 0 lifted after it.
  EXPECT_EQ(updated, (std::vector<int>{0, 1}));
  updated.clear();
  touch.Update();
  // Finger 1's handler lifts finger 0 again here, which is a stray up and is ignored.
  EXPECT_EQ(updated, (std::vector<int>{1, 7}));
}

}  // namespace
}  // namespace engine
