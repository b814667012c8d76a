#include "app/quote/socket/delivery_batch.h"

#include <utility>

namespace qorvi::quote {

DeliveryBatch::DeliveryBatch(Deliver deliver) : _deliver(std::move(deliver)), _context(std::make_unique<QObject>()) {}

DeliveryBatch::~DeliveryBatch() = default;

bool DeliveryBatch::coalesces(MessageRespCmd cmd) {
  // Each carries the security's whole state of its kind (the cached
  // snapshot, the full book): the latest one says all the earlier ones did.
  return cmd == MessageRespCmd::snapshot || cmd == MessageRespCmd::extendSnapshot || cmd == MessageRespCmd::order;
}

void DeliveryBatch::add(Dispatcher&& d) {
  if (coalesces(d.cmd)) {
    Key key{d.cmd, d.type, d.market, d.symbol};
    const auto head = _heads.constFind(key);
    if (head != _heads.cend()) {
      Entry& first = _entries[*head];
      first.dispatcher.data = std::move(d.data);
      // The first push's state before stands for the turn; this one's record
      // is let go unmade.
      d.snapshotBefore = nullptr;
      d.data = DispatchPayload();
      _entries.push_back(Entry{std::move(d), true});
    } else {
      _heads.insert(std::move(key), _entries.size());
      _entries.push_back(Entry{std::move(d), false});
    }
  } else {
    _entries.push_back(Entry{std::move(d), false});
  }
  if (_entries.size() >= kMaxWaiting) {
    flush();
    return;
  }
  post();
}

void DeliveryBatch::post() {
  if (_posted) return;
  _posted = true;
  QMetaObject::invokeMethod(
      _context.get(),
      [this] {
        _posted = false;
        flush();
      },
      Qt::QueuedConnection);
}

void DeliveryBatch::flush() {
  if (_entries.empty()) return;
  // Pushes arriving during delivery (a callback may spin the loop) start a
  // batch of their own.
  std::vector<Entry> batch = std::exchange(_entries, std::move(_spare));
  _spare.clear();
  _heads.clear();
  for (const Entry& e : batch) _deliver(e.dispatcher, e.absorbed);
  batch.clear();
  if (_spare.capacity() < batch.capacity()) _spare = std::move(batch);
}

void DeliveryBatch::clear() {
  _entries.clear();
  _heads.clear();
}

}  // namespace qorvi::quote
