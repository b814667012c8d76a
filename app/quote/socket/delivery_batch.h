// The pushes of one event-loop turn, delivered together when the turn's
// frames are in. Each push is decoded and merged into the quote cache as it
// arrives; only the calls to the observers wait, for one posted call.
//
// Snapshot, extended-snapshot and order-book pushes of one security (same
// kind, type, symbol and socket) in one turn reach the observers as one
// push: the latest payload with the `snapshotBefore` of the first, so a
// flash compares the state before the turn with the state after it. Every
// other kind (ticks among them) is delivered push by push. Deliveries keep
// the order in which their first push came. Observers that take every frame
// (the sub-window relays) still get each frame at its own place.
//
// Observers are matched when the batch is delivered: one removed or
// destroyed meanwhile is never called.
#pragma once

#include "app/quote/message/dispatcher.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::quote {

class DeliveryBatch final {
public:
  // Delivers one push: to every matching observer, or with `everyFrameOnly`
  // (a push that reached them inside an earlier one) only to those that take
  // every frame.
  using Deliver = std::function<void(const Dispatcher& dispatcher, bool everyFrameOnly)>;

  // At most this many pushes wait: a burst beyond it is delivered at once.
  static constexpr std::size_t kMaxWaiting = 64;

  explicit DeliveryBatch(Deliver deliver);
  ~DeliveryBatch();
  DeliveryBatch(const DeliveryBatch&) = delete;
  DeliveryBatch& operator=(const DeliveryBatch&) = delete;

  // Queues the push; the first of a turn posts the delivery.
  void add(Dispatcher&& dispatcher);
  // Delivers what waits now (before a state change, or for a test or bench).
  void flush();
  // Drops what waits, undelivered.
  void clear();
  [[nodiscard]] std::size_t waiting() const { return _entries.size(); }

  // Kinds whose pushes of one security in one turn become one delivery.
  [[nodiscard]] static bool coalesces(MessageRespCmd cmd);

private:
  struct Entry {
    Dispatcher dispatcher;
    // Reached the observers inside an earlier entry; carries only its frame.
    bool absorbed = false;
  };
  // The slot of the push's key: holding its first entry, or empty for the
  // caller to fill.
  [[nodiscard]] std::uint8_t* headOf(const Dispatcher& d);
  void clearHeads();

  void post();

  Deliver _deliver;
  std::vector<Entry> _entries;
  std::vector<Entry> _spare;
  // The first entry of each key this turn: open addressing over twice the
  // most entries that wait, keyed by the symbol's buffer (a security's pushes
  // share one string) and compared by value. Slot value: entry + 1, 0 empty.
  static constexpr std::size_t kHeadSlots = 2 * kMaxWaiting;
  static_assert(kMaxWaiting < 255);
  std::array<std::uint8_t, kHeadSlots> _heads{};
  bool _headsUsed = false;
  bool _posted = false;
  // Posted calls die with it.
  std::unique_ptr<QObject> _context;
};

}  // namespace qorvi::quote
