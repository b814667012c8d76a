#include "app/module/utils/ticks/tick_list.h"

#include "app/widgets/table/grid_cell.h"
#include "async/spawn.h"

#include <QPointer>
#include <algorithm>

namespace qorvi::module::ticks {

TickList::TickList(bool aStock, int cap) : _aStock(aStock), _cap(std::max(1, cap)) {}

void TickList::reset(bool aStock) {
  clear();
  _aStock = aStock;
}

void TickList::clear() {
  _entries.clear();
  _index.clear();
  _base = 0;
}

int TickList::rowOf(const QString& key) const {
  const auto it = _index.constFind(key);
  return it == _index.constEnd() ? -1 : static_cast<int>(*it - _base);
}

void TickList::pushBack(const quote::TradeModel& tick, QString key) {
  _index.insert(key, _base + static_cast<qint64>(_entries.size()));
  _entries.push_back(Entry{tick, std::move(key), nullptr});
}

void TickList::popFront() {
  _index.remove(_entries.front().key);
  _entries.pop_front();
  ++_base;
}

void TickList::renumber() {
  _base = 0;
  _index.clear();
  _index.reserve(static_cast<qsizetype>(_entries.size()));
  for (std::size_t i = 0; i < _entries.size(); ++i) _index.insert(_entries[i].key, static_cast<qint64>(i));
}

void TickList::merge(const std::vector<quote::TradeModel>& newestFirst) {
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
    auto key = keyOf(*it);
    if (!key) continue;
    const int row = rowOf(*key);
    if (row >= 0) {
      Entry& e = _entries[static_cast<std::size_t>(row)];
      if (!(e.tick == *it)) {
        e.tick = *it;
        e.element.reset();
      }
      continue;
    }
    pushBack(*it, std::move(*key));
  }
  // Trades pushed before the page came are newer than it: the list stays in
  // time order (ties keep their order), so the newest end is the newest trade.
  const auto earlier = [](const Entry& a, const Entry& b) {
    return a.tick.time && b.tick.time && compareTickTime(*a.tick.time, *b.tick.time) < 0;
  };
  if (!std::is_sorted(_entries.begin(), _entries.end(), earlier)) {
    std::stable_sort(_entries.begin(), _entries.end(), earlier);
    renumber();
  }
}

void TickList::replace(const std::vector<quote::TradeModel>& newestFirst) {
  clear();
  merge(newestFirst);
}

TickList::PushOutcome TickList::push(const quote::TradeModel& tick, bool atNewestEnd) {
  PushOutcome out;
  auto key = keyOf(tick);
  if (!key || !tick.time) return out;
  if (const int row = rowOf(*key); row >= 0) {
    // Hong Kong and US: the feed's serial says it is the held trade. Mainland:
    // time, price, volume and direction all equal, the later one stands.
    if (!_aStock) return out;
    Entry& e = _entries[static_cast<std::size_t>(row)];
    e.tick = tick;
    e.element.reset();
    out.kind = PushOutcome::Kind::replaced;
    out.row = row;
    return out;
  }
  if (!_entries.empty()) {
    const auto& newestTime = _entries.back().tick.time;
    if (newestTime && compareTickTime(*tick.time, *newestTime) < 0) return out;
  }
  pushBack(tick, std::move(*key));
  if (atNewestEnd) out.droppedFront = trimToCap();
  out.kind = PushOutcome::Kind::appended;
  out.row = size() - 1;
  return out;
}

int TickList::trimToCap() {
  int dropped = 0;
  while (size() > _cap) {
    popFront();
    ++dropped;
  }
  return dropped;
}

TickList::PageOutcome TickList::prependOlder(const std::vector<quote::TradeModel>& newestFirst) {
  PageOutcome out;
  std::vector<std::pair<QString, const quote::TradeModel*>> page;
  page.reserve(newestFirst.size());
  QHash<QString, bool> inPage;
  // Oldest first; a key twice in one page counts once (its newer copy).
  for (const auto& tick : newestFirst) {
    auto key = keyOf(tick);
    if (!key || inPage.contains(*key)) continue;
    inPage.insert(*key, true);
    page.emplace_back(std::move(*key), &tick);
  }
  std::reverse(page.begin(), page.end());
  if (page.empty()) return out;
  std::vector<int> moved;
  for (const auto& [key, tick] : page) {
    if (const int row = rowOf(key); row >= 0) moved.push_back(row);
  }
  std::sort(moved.begin(), moved.end());
  // The usual case: the page starts again from the oldest held tick.
  bool front = true;
  for (std::size_t i = 0; i < moved.size(); ++i) front = front && moved[i] == static_cast<int>(i);
  // Most often the page ends with the held oldest ticks, in their order:
  // they stay where they are and only the older ones go in front.
  const std::size_t m = moved.size();
  bool tail = front && m <= page.size();
  for (std::size_t i = 0; tail && i < m; ++i) tail = page[page.size() - m + i].first == _entries[i].key;
  if (tail) {
    for (std::size_t i = 0; i < m; ++i) {
      Entry& e = _entries[i];
      const quote::TradeModel& fresh = *page[page.size() - m + i].second;
      if (!(e.tick == fresh)) {
        e.tick = fresh;
        e.element.reset();
      }
    }
    page.resize(page.size() - m);
  } else if (front) {
    for (std::size_t i = 0; i < m; ++i) popFront();
    out.removedFront = static_cast<int>(m);
  } else {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) _entries.erase(_entries.begin() + *it);
    out.reordered = true;
  }
  for (auto it = page.rbegin(); it != page.rend(); ++it) {
    _entries.push_front(Entry{*it->second, it->first, nullptr});
    if (!out.reordered) _index.insert(it->first, --_base);
  }
  if (out.reordered) renumber();
  out.added = static_cast<int>(page.size());
  return out;
}

std::optional<QString> olderPageTickerId(const quote::TradeModel& oldest) {
  return oldest.tickerId ? std::optional<QString>(QString::number(*oldest.tickerId)) : std::nullopt;
}

void spawnWhileAlive(QObject* owner, std::function<QCoro::Task<bool>()> load) {
  QPointer<QObject> self(owner);
  async::spawn([self, load = std::move(load)]() -> QCoro::Task<> {
    if (!self) co_return;
    QCoro::Task<bool> running = load();
    co_await std::move(running);
  });
}

}  // namespace qorvi::module::ticks
