/*
 * Pins down what a signal does with its handlers: they run in subscription order, and changes made
 * during an emission count from the next one on. Tests bind objects to a signal, emit, and compare
 * what the handlers recorded with the expected sequence. The later tests deal with handler
 * identity, which decides what off and has find: it must hold for handlers built anew, for dead
 * targets whose slot is reused, and for methods of several bases.
 */
#include "game/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The payloads range from no value to three, because removeAll exists for some of these shapes and
// not for PairSignal, as the static_asserts below check.
class PingSignal : public Core::Signal<> {};
class CountSignal : public Core::Signal<int> {};
class PairSignal : public Core::Signal<int, std::string> {};
class TripleSignal : public Core::Signal<int, float, const char*> {};

// Every probe writes its name into one shared journal, so a test reads the call order.
struct Probe : engine::Object {
  Probe(std::string probeName, std::vector<std::string>& probeJournal)
      : name(std::move(probeName)), journal(probeJournal) {}

  void OnPing() { journal.push_back(name); }
  // The suffix tells which method of one probe ran: probe A writes "A" from OnPing, "A/other" from
  // here and "A/const" from OnPingConst.
  void OnOther() { journal.push_back(name + "/other"); }
  void OnCount(int value) { journal.push_back(name + ":" + std::to_string(value)); }
  void OnPingConst() const { journal.push_back(name + "/const"); }

  std::string name;
  // Held by reference, so the journal must outlive the probe. The tests get this by declaring it
  // first, since locals are destroyed in reverse order.
  std::vector<std::string>& journal;
};

using Journal = std::vector<std::string>;

TEST(Signal, CallsHandlersInSubscriptionOrderAndOffKeepsTheOthersInOrder) {
  Journal journal;
  Probe a("A", journal), b("B", journal), c("C", journal);
  PingSignal signal;
  signal.on(Core::Bind(&a, &Probe::OnPing));
  signal.on(Core::Bind(&b, &Probe::OnPing));
  signal.on(Core::Bind(&c, &Probe::OnPing));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A", "B", "C"}));

  journal.clear();
  // This handler is built anew; off finds the stored one because object and method are equal, so a
  // subscriber need not keep the handler it passed to on.
  signal.off(Core::Bind(&b, &Probe::OnPing));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A", "C"}));
}

TEST(Signal, SameHandlerTwiceIsCalledTwiceAndOneOffLeavesOne) {
  Journal journal;
  Probe a("A", journal);
  CountSignal signal;
  signal.on(Core::Bind(&a, &Probe::OnCount));
  signal.on(Core::Bind(&a, &Probe::OnCount));
  signal.emit(7);
  EXPECT_EQ(journal, (Journal{"A:7", "A:7"}));

  journal.clear();
  // One off takes away one entry, so of the two equal ones the other still answers has and
  // receives the 8.
  signal.off(Core::Bind(&a, &Probe::OnCount));
  EXPECT_TRUE(signal.has(Core::Bind(&a, &Probe::OnCount)));
  signal.emit(8);
  EXPECT_EQ(journal, (Journal{"A:8"}));

  signal.off(Core::Bind(&a, &Probe::OnCount));
  EXPECT_FALSE(signal.has(Core::Bind(&a, &Probe::OnCount)));
}

TEST(Signal, OffRemovesTheLastEqualEntry) {
  Journal journal;
  Probe a("A", journal), b("B", journal);
  PingSignal signal;
  signal.on(Core::Bind(&a, &Probe::OnPing));
  signal.on(Core::Bind(&b, &Probe::OnPing));
  signal.on(Core::Bind(&a, &Probe::OnPing));
  // The list is A, B, A. Dropping the last A leaves A, B; dropping the first would leave B, A, and
  // the comparison below would fail.
  signal.off(Core::Bind(&a, &Probe::OnPing));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A", "B"}));
}

TEST(Signal, UnsubscribingWhatIsNotSubscribedOrAnAbsentHandlerChangesNothing) {
  Journal journal;
  Probe a("A", journal), b("B", journal);
  PingSignal signal;
  EXPECT_FALSE(signal.has(Core::Bind(&a, &Probe::OnPing)));
  signal.off(Core::Bind(&a, &Probe::OnPing));
  signal.emit();  // no subscribers: nothing happens

  signal.on(Core::Bind(&a, &Probe::OnPing));
  // The first two calls differ from the stored handler in one respect, the object and then the
  // method; the third passes an empty handler.
  signal.off(Core::Bind(&b, &Probe::OnPing));
  signal.off(Core::Bind(&a, &Probe::OnOther));
  signal.off(Core::Handler<>());
  // Subscribing an empty handler leaves no entry that has can find, and one bound to a null object
  // adds no call: the journal gets a single "A".
  signal.on(Core::Handler<>());
  signal.on(Core::Bind(static_cast<Probe*>(nullptr), &Probe::OnPing));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A"}));
  EXPECT_FALSE(signal.has(Core::Handler<>()));
}

TEST(Signal, HandlerThatUnsubscribesItselfIsCalledOnceInThatEmissionAndNeverAgain) {
  struct Quitter : engine::Object {
    explicit Quitter(PingSignal& s) : signal(s) {}
    void OnPing() {
      ++calls;
      // Takes its own entry out while emit is still walking. In a walk by index over the live
      // list, the next handler would slide into the place just visited and be skipped.
      signal.off(Core::Bind(this, &Quitter::OnPing));
    }
    PingSignal& signal;
    int calls = 0;
  };
  Journal journal;
  PingSignal signal;
  Quitter quitter(signal);
  Probe after("after", journal);
  signal.on(Core::Bind(&quitter, &Quitter::OnPing));
  signal.on(Core::Bind(&after, &Probe::OnPing));
  signal.emit();
  signal.emit();
  EXPECT_EQ(quitter.calls, 1);
  EXPECT_EQ(journal, (Journal{"after", "after"}));
}

TEST(Signal, HandlerRemovedByAnEarlierOneIsStillCalledInThatEmission) {
  struct Remover : engine::Object {
    // On the second emission the victim is already gone, so this off finds nothing and changes
    // nothing.
    void OnPing() { signal->off(victim); }
    PingSignal* signal = nullptr;
    Core::Handler<> victim;
  };
  Journal journal;
  PingSignal signal;
  Remover remover;
  Probe victim("victim", journal);
  remover.signal = &signal;
  remover.victim = Core::Bind(&victim, &Probe::OnPing);
  signal.on(Core::Bind(&remover, &Remover::OnPing));
  signal.on(Core::Bind(&victim, &Probe::OnPing));
  // The victim stands behind the remover and is called once more, because the emission keeps to
  // the handlers it began with. A handler must therefore be ready for one last call after its off.
  signal.emit();
  EXPECT_EQ(journal, (Journal{"victim"}));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"victim"}));
}

TEST(Signal, HandlerAddedDuringAnEmissionIsFirstCalledByTheNextOne) {
  struct Recruiter : engine::Object {
    void OnPing() { signal->on(recruit); }
    PingSignal* signal = nullptr;
    Core::Handler<> recruit;
  };
  Journal journal;
  PingSignal signal;
  Recruiter recruiter;
  Probe recruit("recruit", journal);
  recruiter.signal = &signal;
  recruiter.recruit = Core::Bind(&recruit, &Probe::OnPing);
  signal.on(Core::Bind(&recruiter, &Recruiter::OnPing));
  signal.emit();
  EXPECT_TRUE(journal.empty());
  // The list now holds the recruiter and one recruit. This emission calls that recruit and adds a
  // second entry for it, so the name appears once here and would appear twice in a third emission.
  signal.emit();
  EXPECT_EQ(journal, (Journal{"recruit"}));
}

TEST(Signal, RemoveAllDuringAnEmissionLetsThatEmissionFinish) {
  struct Clearer : engine::Object {
    // Empties the list in the middle of the walk; the probe behind it must still get its call from
    // the running emission.
    void OnPing() { signal->removeAll(); }
    PingSignal* signal = nullptr;
  };
  Journal journal;
  PingSignal signal;
  Clearer clearer;
  Probe a("A", journal);
  clearer.signal = &signal;
  signal.on(Core::Bind(&clearer, &Clearer::OnPing));
  signal.on(Core::Bind(&a, &Probe::OnPing));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A"}));
  EXPECT_FALSE(signal.has(Core::Bind(&a, &Probe::OnPing)));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A"}));
}

// An emission from inside a handler of the same signal walks the list as it is at that moment,
// and the outer emission goes on with the list it started with.
TEST(Signal, NestedEmissionOfTheSameSignalSeesChangesMadeBeforeItAndTheOuterOneDoesNot) {
  struct Nester : engine::Object {
    void OnCount(int depth) {
      journal->push_back("nester:" + std::to_string(depth));
      // The depth ends the recursion: the outer emission passes 0 and the nested one 1, which
      // skips this branch.
      if (depth == 0) {
        signal->off(removed);
        signal->on(added);
        signal->emit(1);
      }
    }
    CountSignal* signal = nullptr;
    Journal* journal = nullptr;
    Core::Handler<int> removed, added;
  };
  Journal journal;
  CountSignal signal;
  Nester nester;
  Probe removed("removed", journal), added("added", journal);
  nester.signal = &signal;
  nester.journal = &journal;
  nester.removed = Core::Bind(&removed, &Probe::OnCount);
  nester.added = Core::Bind(&added, &Probe::OnCount);
  signal.on(Core::Bind(&nester, &Nester::OnCount));
  signal.on(Core::Bind(&removed, &Probe::OnCount));
  signal.emit(0);
  // The outer emission starts with nester and removed. The nester turns the list into nester and
  // added and emits 1, giving nester:1 and added:1. The outer walk then goes on to removed:0 and
  // does not reach added.
  EXPECT_EQ(journal, (Journal{"nester:0", "nester:1", "added:1", "removed:0"}));
}

TEST(Signal, HandlerThatThrowsEndsTheEmissionAndTheSignalStaysUsable) {
  struct Thrower : engine::Object {
    void OnPing() {
      if (armed) throw std::runtime_error("handler failed");
    }
    // Lets the same subscribed handler throw first and pass later, so the second emission runs
    // through the very entry that failed.
    bool armed = true;
  };
  Journal journal;
  PingSignal signal;
  Probe before("before", journal), after("after", journal);
  Thrower thrower;
  signal.on(Core::Bind(&before, &Probe::OnPing));
  signal.on(Core::Bind(&thrower, &Thrower::OnPing));
  signal.on(Core::Bind(&after, &Probe::OnPing));
  EXPECT_THROW(signal.emit(), std::runtime_error);
  // The exception leaves emit at once, so handlers behind the thrower get no call in this
  // emission.
  EXPECT_EQ(journal, (Journal{"before"}));

  thrower.armed = false;
  // Checks that off still works after the throw. The journal is not cleared, so its "before" comes
  // from the first emission and the second adds just "after".
  signal.off(Core::Bind(&before, &Probe::OnPing));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"before", "after"}));
}

TEST(Signal, HandlerOfADestroyedTargetIsSkipped) {
  Journal journal;
  CountSignal signal;
  Probe stays("stays", journal);
  auto gone = std::make_unique<Probe>("gone", journal);
  signal.on(Core::Bind(gone.get(), &Probe::OnCount));
  signal.on(Core::Bind(&stays, &Probe::OnCount));
  // The entry stays in the list with its target gone; emit has to notice this before it makes the
  // call.
  gone.reset();
  signal.emit(3);
  EXPECT_EQ(journal, (Journal{"stays:3"}));
}

TEST(Signal, HandlerOfADestroyedTargetIsDroppedWhenTheNextHandlerIsAdded) {
  Journal journal;
  PingSignal signal;
  auto gone = std::make_unique<Probe>("gone", journal);
  // Bound while the object lives and kept, because has needs it for comparison once the object is
  // gone.
  const auto stale = Core::Bind(gone.get(), &Probe::OnPing);
  signal.on(stale);
  gone.reset();
  // Destroying the target does not edit the list. The entry remains visible to has until the next
  // on clears it out.
  EXPECT_TRUE(signal.has(stale));
  Probe next("next", journal);
  signal.on(Core::Bind(&next, &Probe::OnPing));
  EXPECT_FALSE(signal.has(stale));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"next"}));
}

TEST(Signal, AfterTheSubscriberUnsubscribedAndWasDestroyedEmitCallsNothing) {
  Journal journal;
  CountSignal signal;
  auto subscriber = std::make_unique<Probe>("sub", journal);
  signal.on(Core::Bind(subscriber.get(), &Probe::OnCount));
  signal.off(Core::Bind(subscriber.get(), &Probe::OnCount));
  subscriber.reset();
  signal.emit(1);
  EXPECT_TRUE(journal.empty());
}

TEST(Signal, ObjectReusingADestroyedObjectsSlotIsNotReachedThroughTheOldHandler) {
  Journal journal;
  PingSignal signal;
  auto first = std::make_unique<Probe>("first", journal);
  const auto oldHandler = Core::Bind(first.get(), &Probe::OnPing);
  signal.on(oldHandler);
  // An object's handle contains an index that a later object can receive again, so the index alone
  // does not identify a target.
  const uint32_t slot = first->handle().index;
  first.reset();
  Probe second("second", journal);
  // An ASSERT, because without the reuse of the slot the checks below would prove nothing.
  ASSERT_EQ(second.handle().index, slot);
  signal.emit();
  EXPECT_TRUE(journal.empty());
  // The old entry is still stored, yet it does not equal a handler for the new object in the same
  // slot.
  EXPECT_FALSE(signal.has(Core::Bind(&second, &Probe::OnPing)));
}

TEST(Signal, PassesEveryPayloadValueUnchanged) {
  struct Listener : engine::Object {
    void OnPair(int a, std::string b) { pair = std::to_string(a) + b; }
    void OnTriple(int a, float b, const char* c) {
      triple = std::to_string(a) + "/" + std::to_string(b) + "/" + c;
    }
    std::string pair, triple;
  };
  Listener listener;
  PairSignal pairSignal;
  TripleSignal tripleSignal;
  pairSignal.on(Core::Bind(&listener, &Listener::OnPair));
  tripleSignal.on(Core::Bind(&listener, &Listener::OnTriple));
  pairSignal.emit(-4, "x");
  // 0.5 is exact in binary, and std::to_string writes six decimals, hence "0.500000".
  tripleSignal.emit(2, 0.5f, "z");
  EXPECT_EQ(listener.pair, "-4x");
  EXPECT_EQ(listener.triple, "2/0.500000/z");

  // With the handler gone, the text from the first emission must stay as it was.
  tripleSignal.removeAll();
  tripleSignal.emit(9, 9.0f, "late");
  EXPECT_EQ(listener.triple, "2/0.500000/z");
}

// Tests whether the call is well formed, so a signal that lacks the method yields false instead of
// a compile error.
template <class S>
concept HasRemoveAll = requires(S s) {
  s.removeAll();
};
static_assert(HasRemoveAll<PingSignal>);
static_assert(HasRemoveAll<CountSignal>);
static_assert(!HasRemoveAll<PairSignal>, "the two-payload signals have no removeAll");
static_assert(HasRemoveAll<TripleSignal>);

TEST(Handler, FreshHandlerForTheSameObjectAndMethodEqualsTheFirstAndUnsubscribesIt) {
  Journal journal;
  Probe a("A", journal), b("B", journal);
  const auto first = Core::Bind(&a, &Probe::OnPing);
  EXPECT_EQ(first, Core::Bind(&a, &Probe::OnPing));
  EXPECT_EQ(first, Core::Handler<>::Of(&a, &Probe::OnPing));
  EXPECT_NE(first, Core::Bind(&a, &Probe::OnOther));
  EXPECT_NE(first, Core::Bind(&b, &Probe::OnPing));
  // Handlers must differ by object and by method, const or not, and from an empty one. If two of
  // these were equal, off could remove the wrong entry.
  EXPECT_NE(first, Core::Bind(&a, &Probe::OnPingConst));
  EXPECT_NE(first, Core::Handler<>());

  PingSignal signal;
  signal.on(first);
  signal.off(Core::Bind(&a, &Probe::OnPing));
  EXPECT_FALSE(signal.has(first));
}

struct Listener {
  virtual ~Listener() = default;
  virtual void OnCount(int value) = 0;
};
// Brings a virtual table and a field of its own, which pushes Listener away from the start of
// MixedIn.
struct Padding {
  virtual ~Padding() = default;
  int unused = 0;
};
// Listener is not the first base, so a call through it must adjust `this`.
struct MixedIn : engine::Object, Padding, Listener {
  void OnCount(int value) override { got = value; }
  int got = 0;
};

TEST(Handler, CallsAMethodOfANonFirstBaseAndMatchesAFreshHandlerForIt) {
  MixedIn target;
  CountSignal signal;
  // The object is a MixedIn and the method belongs to Listener. The conversion between them must
  // come out the same for on, has and off, or the handlers would not match.
  signal.on(Core::Bind(&target, &Listener::OnCount));
  EXPECT_TRUE(signal.has(Core::Bind(&target, &Listener::OnCount)));
  signal.emit(42);
  EXPECT_EQ(target.got, 42);
  signal.off(Core::Bind(&target, &Listener::OnCount));
  signal.emit(43);
  EXPECT_EQ(target.got, 42);
}

struct FirstListener {
  virtual ~FirstListener() = default;
  virtual void OnFirst(int value) = 0;
};
struct SecondListener {
  virtual ~SecondListener() = default;
  virtual void OnSecond(int value) = 0;
};
struct BothListeners : engine::Object, FirstListener, SecondListener {
  void OnFirst(int value) override { first = value; }
  void OnSecond(int value) override { second = value; }
  int first = 0;
  int second = 0;
};

// Both methods sit in the same slot of their class's table, so their member pointers hold the
// same bytes; only the class tells them apart.
TEST(Handler, MethodsOfDifferentBasesInTheSameTableSlotAreDifferentHandlers) {
  BothListeners target;
  const auto first = Core::Bind(&target, &FirstListener::OnFirst);
  const auto second = Core::Bind(&target, &SecondListener::OnSecond);
  EXPECT_NE(first, second);

  CountSignal signal;
  signal.on(first);
  signal.on(second);
  // If the two compared equal, off would remove the later one, second, and the emission would
  // leave first at 5 and second at 0.
  signal.off(Core::Bind(&target, &FirstListener::OnFirst));
  signal.emit(5);
  EXPECT_EQ(target.first, 0);
  EXPECT_EQ(target.second, 5);
}

TEST(Handler, ConstMethodsCanBeSubscribed) {
  Journal journal;
  Probe a("A", journal);
  PingSignal signal;
  signal.on(Core::Bind(&a, &Probe::OnPingConst));
  signal.emit();
  EXPECT_EQ(journal, (Journal{"A/const"}));
}

}  // namespace
