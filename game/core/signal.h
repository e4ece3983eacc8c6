#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "game/core/handler.h"

namespace Core {

// What the signal bus stores every signal as.
class ISignal {
 public:
  virtual ~ISignal() = default;

 protected:
  ISignal() = default;
  ISignal(const ISignal&) = delete;
  ISignal& operator=(const ISignal&) = delete;
};

namespace detail {

// An ordered handler list that an emission can walk while handlers change it. An emission
// holds the current block; a change made while a block is held goes to a fresh copy, so the
// walk sees the list as it was when the emission began. Without a change nothing is copied,
// and emitting allocates nothing.
template <class H>
class HandlerList {
  struct Block;  // declared ahead, as Snapshot names it

 public:
  HandlerList() = default;
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;
  ~HandlerList() { Release(m_block); }

  class Snapshot {
   public:
    explicit Snapshot(const HandlerList& list) : m_block(list.m_block) {
      if (m_block != nullptr) ++m_block->readers;
    }
    ~Snapshot() { HandlerList::Release(m_block); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    const H* begin() const { return m_block != nullptr ? m_block->items.data() : nullptr; }
    const H* end() const { return begin() + size(); }
    std::size_t size() const { return m_block != nullptr ? m_block->items.size() : 0; }

   private:
    Block* m_block;
  };

  bool Empty() const { return m_block == nullptr || m_block->items.empty(); }
  bool Contains(const H& handler) const {
    return m_block != nullptr &&
           std::find(m_block->items.begin(), m_block->items.end(), handler) != m_block->items.end();
  }

  void Append(const H& handler) {
    std::vector<H>& items = Writable();
    // Entries whose target is gone can never be called or removed again; dropping them here
    // keeps a forgotten subscription from growing the list for the rest of the process.
    std::erase_if(items, [](const H& entry) { return !entry.IsAlive(); });
    items.push_back(handler);
  }

  // Removes the last entry equal to `handler`; false when there is none.
  bool RemoveLast(const H& handler) {
    if (!Contains(handler)) return false;
    std::vector<H>& items = Writable();
    const auto last = std::find(items.rbegin(), items.rend(), handler);
    items.erase(std::next(last).base());
    return true;
  }

  void Clear() {
    if (m_block == nullptr) return;
    if (m_block->readers > 1) {
      Release(m_block);
      m_block = nullptr;
    } else {
      m_block->items.clear();
    }
  }

 private:
  struct Block {
    std::vector<H> items;
    int readers = 0;  // emissions walking this block, plus one while it is the list's own
  };

  static void Release(Block* block) {
    if (block != nullptr && --block->readers == 0) delete block;
  }

  std::vector<H>& Writable() {
    if (m_block == nullptr) {
      m_block = new Block{{}, 1};
    } else if (m_block->readers > 1) {
      Block* copy = new Block{m_block->items, 1};
      Release(m_block);
      m_block = copy;
    }
    return m_block->items;
  }

  Block* m_block = nullptr;
};

}  // namespace detail

// Base of every signal: an ordered list of handlers taking `Args...`, called synchronously by
// emit in the order they were subscribed. Signal<> carries no payload.
template <class... Args>
class Signal : public ISignal {
 public:
  using HandlerType = Handler<Args...>;

  // Appends `handler`, also when an equal one is already there; an absent handler is ignored.
  void on(const HandlerType& handler) {
    if (handler) m_callback.Append(handler);
  }
  // Whether a handler equal to `handler` is subscribed.
  bool has(const HandlerType& handler) const { return m_callback.Contains(handler); }
  // Removes the last subscribed handler equal to `handler`; no effect when there is none.
  void off(const HandlerType& handler) { m_callback.RemoveLast(handler); }

  // Calls every handler subscribed when the emission begins; handlers added or removed by a
  // handler take effect from the next emission. A handler whose target object has been
  // destroyed is skipped. An exception from a handler ends the emission and propagates.
  void emit(Args... args) {
    if (m_callback.Empty()) return;
    const typename detail::HandlerList<HandlerType>::Snapshot snapshot(m_callback);
    for (const HandlerType& handler : snapshot) handler.Invoke(args...);
  }

  // Drops every handler. The two-payload signals have no removeAll.
  void removeAll() requires(sizeof...(Args) != 2) { m_callback.Clear(); }

 protected:
  Signal() = default;

 private:
  detail::HandlerList<HandlerType> m_callback;
};

}  // namespace Core
