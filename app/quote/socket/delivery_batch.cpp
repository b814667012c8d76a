#include "app/quote/socket/delivery_batch.h"

#include <cstdint>
#include <utility>

namespace qorvi::quote {

DeliveryBatch::DeliveryBatch(Deliver deliver) : _deliver(std::move(deliver)), _context(std::make_unique<QObject>()) {}

DeliveryBatch::~DeliveryBatch() = default;

bool DeliveryBatch::coalesces(MessageRespCmd cmd) {
  // Each carries the security's whole state of its kind (the cached
  // snapshot, the full book): the latest one says all the earlier ones did.
  return cmd == MessageRespCmd::snapshot || cmd == MessageRespCmd::extendSnapshot || cmd == MessageRespCmd::order;
}

std::uint8_t* DeliveryBatch::headOf(const Dispatcher& d) {
  // Equal strings in other buffers only miss a merge, never make a wrong one.
  auto h = reinterpret_cast<std::uintptr_t>(d.symbol.constData()) ^
           (static_cast<std::uintptr_t>(d.cmd) << 8 | static_cast<std::uintptr_t>(d.type) << 4 |
            static_cast<std::uintptr_t>(d.market));
  h *= 0x9E3779B97F4A7C15ull;
  for (std::size_t i = static_cast<std::size_t>(h >> 57) & (kHeadSlots - 1);; i = (i + 1) & (kHeadSlots - 1)) {
    std::uint8_t& slot = _heads[i];
    if (slot == 0) {
      _headsUsed = true;
      return &slot;
    }
    const Dispatcher& first = _entries[slot - 1].dispatcher;
    if (first.cmd == d.cmd && first.type == d.type && first.market == d.market && first.symbol == d.symbol) {
      return &slot;
    }
  }
}

void DeliveryBatch::add(Dispatcher&& d) {
  std::uint8_t* head = coalesces(d.cmd) ? headOf(d) : nullptr;
  if (head && *head != 0) {
    Entry& first = _entries[*head - 1];
    first.dispatcher.data = std::move(d.data);
    // The first push's state before stands for the turn; this one's record
    // is let go unmade.
    d.snapshotBefore = nullptr;
    d.data = DispatchPayload();
    _entries.push_back(Entry{std::move(d), true});
  } else {
    if (head) *head = static_cast<std::uint8_t>(_entries.size() + 1);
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
  clearHeads();
  for (const Entry& e : batch) _deliver(e.dispatcher, e.absorbed);
  batch.clear();
  if (_spare.capacity() < batch.capacity()) _spare = std::move(batch);
}

void DeliveryBatch::clear() {
  _entries.clear();
  clearHeads();
}

void DeliveryBatch::clearHeads() {
  if (!_headsUsed) return;
  _heads.fill(0);
  _headsUsed = false;
}

}  // namespace qorvi::quote
