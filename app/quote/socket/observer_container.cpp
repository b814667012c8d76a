#include "app/quote/socket/observer_container.h"

#include <algorithm>

namespace qorvi::quote {

namespace {

bool containsSubscriber(const std::vector<PreparedSubscriber>& list, const Subscriber& s) {
  return std::any_of(list.begin(), list.end(), [&](const PreparedSubscriber& p) { return p.subscriber == s; });
}

}  // namespace

void ObserverContainer::OrderedIds::insert(quint64 id, const Record* record) {
  if (members.contains(id)) return;
  members.insert(id);
  order.push_back(Slot{id, record, 0, false, false, record->entry.life->observer, record->entry.life.get(),
                       record->entry.sharedOwned});
}

void ObserverContainer::OrderedIds::erase(quint64 id) {
  if (!members.remove(id)) return;
  // Eager, so a push walks only live slots.
  const auto it = std::find_if(order.begin(), order.end(), [&](const Slot& s) { return s.id == id; });
  if (it != order.end()) order.erase(it);
}

void ObserverContainer::add(SocketObserver& observer) {
  ++_version;
  const quint64 id = observer.observerId();
  auto sequence = _order.constFind(id);
  if (sequence == _order.cend()) sequence = _order.insert(id, _nextSequence++);
  Record& record = _entries[*sequence];
  Entry& entry = record.entry;
  if (!entry.life) entry.life = observer.life();
  ++entry.count;
  entry.autoSubscribe = observer.autoSubscribe();
  entry.manualKey = observer.manualKey();
  entry.sharedOwned = !observer.weak_from_this().expired();
  entry.takesEveryFrame = observer.takesEveryFrame();

  std::vector<Subscriber> both = observer.subscriptions();
  for (Subscriber& s : observer.subscribeContent()) {
    if (std::find(both.begin(), both.end(), s) == both.end()) both.push_back(std::move(s));
  }
  index(record, both);
  for (Subscriber& s : observer.subs()) {
    if (!containsSubscriber(entry.subs, s)) entry.subs.emplace_back(std::move(s));
  }
  markHeld(record);
}

bool ObserverContainer::remove(quint64 observerId, bool rmAll) {
  const auto sequence = _order.constFind(observerId);
  if (sequence == _order.cend()) return false;
  ++_version;
  const auto it = _entries.find(*sequence);
  if (it->second.entry.count != 1 && !rmAll) {
    --it->second.entry.count;
    return true;
  }
  unindex(it->second);
  _entries.erase(it);
  _order.remove(observerId);
  return true;
}

void ObserverContainer::replaceSubscriptions(quint64 observerId, const std::vector<Subscriber>& subscriptions) {
  const auto sequence = _order.constFind(observerId);
  if (sequence == _order.cend()) return;
  ++_version;
  Record& record = _entries[*sequence];
  unindex(record);
  index(record, subscriptions);
  record.entry.subs.clear();
  for (const Subscriber& s : subscriptions) {
    if (!containsSubscriber(record.entry.subs, s)) record.entry.subs.emplace_back(s);
  }
  markHeld(record);
}

void ObserverContainer::markHeld(Record& record) {
  const quint64 id = record.entry.life->id;
  const std::vector<PreparedSubscriber>& subs = record.entry.subs;
  const bool exact = subs.size() <= 64;
  for (const SymbolKey& key : record.symbolKeys) {
    const auto it = _symbolIndex.find(key);
    if (it == _symbolIndex.end()) continue;
    const auto slot = std::find_if(it->order.begin(), it->order.end(), [&](const Slot& s) { return s.id == id; });
    if (slot == it->order.end()) continue;
    slot->exact = exact;
    slot->held = 0;
    slot->heldPlain = false;
    if (!exact) continue;
    const SymbolSet::Hashed symbol{key.upperSymbol, SymbolSet::hashOf(key.upperSymbol)};
    for (std::size_t i = 0; i < subs.size(); ++i) {
      if (subs[i].kind != key.kind || !subs[i].upperSymbols.contains(symbol)) continue;
      slot->held |= quint64{1} << i;
      if (!subs[i].subscriber.params) slot->heldPlain = true;
    }
  }
}

void ObserverContainer::index(Record& record, const std::vector<Subscriber>& subscribers) {
  const quint64 id = record.entry.life->id;
  for (const Subscriber& s : subscribers) {
    const MessageRespCmd kind = pushKindOf(s.cmd);
    const MarketKey marketKey{kind, s.market};
    _marketIndex[marketKey].insert(id, &record);
    record.marketKeys.push_back(marketKey);
    for (const QString& symbol : s.symbols) {
      SymbolKey symbolKey{kind, symbol.toUpper()};
      _symbolIndex[symbolKey].insert(id, &record);
      record.symbolKeys.push_back(std::move(symbolKey));
    }
  }
}

void ObserverContainer::unindex(Record& record) {
  const quint64 id = record.entry.life->id;
  for (const MarketKey& key : record.marketKeys) {
    const auto it = _marketIndex.find(key);
    if (it == _marketIndex.end()) continue;
    it->erase(id);
    if (it->members.isEmpty()) _marketIndex.erase(it);
  }
  for (const SymbolKey& key : record.symbolKeys) {
    const auto it = _symbolIndex.find(key);
    if (it == _symbolIndex.end()) continue;
    it->erase(id);
    if (it->members.isEmpty()) _symbolIndex.erase(it);
  }
  record.marketKeys.clear();
  record.symbolKeys.clear();
}

std::vector<ObserverContainer::Life> ObserverContainer::lives(const OrderedIds& ids) const {
  std::vector<Life> out;
  out.reserve(static_cast<std::size_t>(ids.members.size()));
  for (const Slot& slot : ids.order) out.push_back(slot.record->entry.life);
  return out;
}

std::optional<std::vector<ObserverContainer::Life>> ObserverContainer::findObservers(const Dispatcher& d) const {
  return findObservers(d, d.type == Sb2Type::market ? QString() : d.symbol.toLower());
}

std::optional<std::vector<ObserverContainer::Life>> ObserverContainer::findObservers(
    const Dispatcher& d, const QString& lowerSymbol) const {
  const OrderedIds* ids = candidates(d, d.type == Sb2Type::market ? QString() : lowerSymbol.toUpper());
  if (!ids) return std::nullopt;
  return lives(*ids);
}

const ObserverContainer::OrderedIds* ObserverContainer::candidates(const Dispatcher& d,
                                                                   const QString& upperSymbol) const {
  if (d.type == Sb2Type::market) {
    const auto it = _marketIndex.constFind(MarketKey{d.cmd, d.market});
    return it == _marketIndex.cend() ? nullptr : &*it;
  }
  const auto tag = static_cast<unsigned>(d.cmd);
  if (const OrderedIds* const* known = _recentSets.find(upperSymbol, tag, _version)) return *known;
  const auto it = _symbolIndex.constFind(SymbolKey{d.cmd, upperSymbol});
  const OrderedIds* found = it == _symbolIndex.cend() ? nullptr : &*it;
  _recentSets.remember(upperSymbol, tag, _version, found);
  return found;
}

std::vector<ObserverContainer::Life> ObserverContainer::all() const {
  std::vector<Life> out;
  out.reserve(_entries.size());
  for (const auto& [sequence, record] : _entries) out.push_back(record.entry.life);
  return out;
}

bool ObserverContainer::indexesSymbol(const QString& symbol) const {
  const QString upper = symbol.toUpper();
  for (const MessageRespCmd kind : utils::enumValues<MessageRespCmd>()) {
    if (_symbolIndex.contains(SymbolKey{kind, upper})) return true;
  }
  return false;
}

int ObserverContainer::count(quint64 observerId) const {
  const Entry* e = entry(observerId);
  return e ? e->count : 0;
}

const ObserverContainer::Entry* ObserverContainer::entry(quint64 observerId) const {
  const auto sequence = _order.constFind(observerId);
  if (sequence == _order.cend()) return nullptr;
  return &_entries.at(*sequence).entry;
}

int ObserverContainer::indexSize() const {
  return static_cast<int>(_marketIndex.size() + _symbolIndex.size());
}

}  // namespace qorvi::quote
