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

#include <QHash>
#include <QObject>
#include <QString>
#include <cstddef>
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
  struct Key {
    MessageRespCmd cmd;
    Sb2Type type;
    MarketType market;
    QString symbol;
    friend bool operator==(const Key&, const Key&) = default;
    friend std::size_t qHash(const Key& k, std::size_t seed = 0) {
      return ::qHash(k.symbol, seed ^ (static_cast<std::size_t>(k.cmd) * 64 + static_cast<std::size_t>(k.type) * 16 +
                                       static_cast<std::size_t>(k.market)));
    }
  };

  void post();

  Deliver _deliver;
  std::vector<Entry> _entries;
  std::vector<Entry> _spare;
  QHash<Key, std::size_t> _heads;
  bool _posted = false;
  // Posted calls die with it.
  std::unique_ptr<QObject> _context;
};

}  // namespace qorvi::quote
