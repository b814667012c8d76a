// The main window's registry of observers: how often each is registered, in
// the order they first came, and an index by push kind and market or symbol so
// a push finds its candidates without scanning everyone.
//
// Observers are held weakly (through their life record). What an observer
// subscribed is recorded when it is added: removal deletes exactly the index
// entries made then, matching and withdrawal read the record, and the record
// stays readable after the observer itself is gone.
#pragma once

#include "app/quote/models/symbol_memo.h"
#include "app/quote/socket/dispatch_matcher.h"
#include "app/quote/socket/socket_observer.h"

#include <QHash>
#include <QSet>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

class ObserverContainer final {
public:
  using Life = std::shared_ptr<detail::ObserverLife>;

  // What the registry knows of one registered observer.
  struct Entry {
    Life life;
    int count = 0;
    // The effective subscriptions, prepared for matching; what goes on the wire.
    std::vector<PreparedSubscriber> subs;
    // Read at registration, for when the observer is already gone.
    bool autoSubscribe = true;
    QString manualKey;
    // Owned through a std::shared_ptr when it registered: delivery then holds
    // it through that owner for each call.
    bool sharedOwned = false;
    bool takesEveryFrame = false;
  };

  ObserverContainer() = default;
  ObserverContainer(const ObserverContainer&) = delete;
  ObserverContainer& operator=(const ObserverContainer&) = delete;

  // One more registration. The index gains the observer's current
  // subscriptions and subscription content.
  void add(SocketObserver& observer);
  // One registration less, or all with `rmAll`; false when not registered.
  bool remove(quint64 observerId, bool rmAll);
  bool remove(const SocketObserver& observer, bool rmAll) { return remove(observer.observerId(), rmAll); }
  // Re-indexes a registered observer for `subscriptions`, keeping its count
  // and its place in the order.
  void replaceSubscriptions(quint64 observerId, const std::vector<Subscriber>& subscriptions);

  // The candidates of a push, in the order they were indexed; none when no
  // observer is indexed under its kind and market or symbol.
  [[nodiscard]] std::optional<std::vector<Life>> findObservers(const Dispatcher& dispatcher) const;
  // The same with the push's symbol already lower-cased.
  [[nodiscard]] std::optional<std::vector<Life>> findObservers(const Dispatcher& dispatcher,
                                                               const QString& lowerSymbol) const;
  // One candidate of a push, read from the index alone: the entry (and its
  // subscriptions) only when the visit asks for it.
  struct Candidate {
    quint64 id;
    detail::ObserverLife* life;
    const Entry* entry;
    // The set of the entry's subscriptions (bit i for subs[i]) of the push's
    // kind holding its symbol, or null when unknown (market-wide pushes, very
    // long lists): then match every subscription.
    const quint64* held;
    // One held subscription has no parameters: the push fits without reading them.
    bool plain;
    // Registered through a std::shared_ptr owner.
    bool sharedOwned;
    // The registered object, valid while the registry stays as it is (a
    // destroyed observer is removed first).
    SocketObserver* observer;
  };

  // Calls `visit(candidate)` for each candidate of the push (its symbol
  // upper-cased), in the order they were indexed, without copying them out;
  // false when none is indexed. The visit must not change the registry.
  template <class Visit>
  bool forEachCandidate(const Dispatcher& dispatcher, const QString& upperSymbol, Visit&& visit) const {
    const OrderedIds* ids = candidates(dispatcher, upperSymbol);
    if (!ids) return false;
    for (const Slot& slot : ids->order) {
      visit(Candidate{slot.id, slot.life, &slot.record->entry, slot.exact ? &slot.held : nullptr, slot.heldPlain,
                      slot.sharedOwned, slot.observer});
    }
    return true;
  }

  // The registered observers, in the order of first registration.
  [[nodiscard]] std::vector<Life> all() const;
  [[nodiscard]] bool isEmpty() const { return _entries.empty(); }
  [[nodiscard]] bool isNotEmpty() const { return !_entries.empty(); }
  [[nodiscard]] bool contains(quint64 observerId) const { return _order.contains(observerId); }
  [[nodiscard]] int count(quint64 observerId) const;
  // Whether any registered observer is indexed under the symbol (any kind, any case).
  [[nodiscard]] bool indexesSymbol(const QString& symbol) const;
  [[nodiscard]] const Entry* entry(quint64 observerId) const;
  // Index sets still holding observers (tests look for leaks).
  [[nodiscard]] int indexSize() const;
  // Changes whenever an observer is added, removed or re-indexed: a pass that
  // saw the same number before and after a callback knows the registry held.
  [[nodiscard]] quint64 version() const { return _version; }

private:
  struct Record;
  // One indexed observer; records live in a node map, so the pointer holds
  // until the observer is unindexed.
  struct Slot {
    quint64 id;
    const Record* record;
    // Which of the entry's subscriptions hold this key, worked out once the
    // subscriptions are settled, so a push needs no symbol look-up per
    // observer; only symbol slots of entries of at most 64 are exact.
    quint64 held = 0;
    bool exact = false;
    // One of them has no parameters: every push under the key fits.
    bool heldPlain = false;
    // Read here, so delivery need not go through the record and its life.
    SocketObserver* observer = nullptr;
    detail::ObserverLife* life = nullptr;
    bool sharedOwned = false;
  };
  // A set that keeps the order in which members were added, walked per push
  // without any look-up.
  struct OrderedIds {
    std::vector<Slot> order;
    QSet<quint64> members;
    void insert(quint64 id, const Record* record);
    void erase(quint64 id);
  };
  struct MarketKey {
    MessageRespCmd kind;
    MarketType market;
    friend bool operator==(const MarketKey&, const MarketKey&) = default;
    friend std::size_t qHash(const MarketKey& k, std::size_t seed = 0) {
      return ::qHash(static_cast<int>(k.kind) * 16 + static_cast<int>(k.market), seed);
    }
  };
  struct SymbolKey {
    MessageRespCmd kind;
    QString upperSymbol;  // pushes arrive upper-cased: no conversion per push
    friend bool operator==(const SymbolKey&, const SymbolKey&) = default;
    friend std::size_t qHash(const SymbolKey& k, std::size_t seed = 0) {
      return ::qHash(k.upperSymbol, seed ^ static_cast<std::size_t>(k.kind));
    }
  };
  struct Record {
    Entry entry;
    std::vector<MarketKey> marketKeys;
    std::vector<SymbolKey> symbolKeys;
  };

  void index(Record& record, const std::vector<Subscriber>& subscribers);
  void unindex(Record& record);
  void markHeld(Record& record);
  [[nodiscard]] std::vector<Life> lives(const OrderedIds& ids) const;
  [[nodiscard]] const OrderedIds* candidates(const Dispatcher& dispatcher, const QString& upperSymbol) const;

  std::map<quint64, Record> _entries;  // by registration sequence
  QHash<quint64, quint64> _order;      // observer id -> registration sequence
  quint64 _nextSequence = 0;
  quint64 _version = 0;
  QHash<MarketKey, OrderedIds> _marketIndex;
  QHash<SymbolKey, OrderedIds> _symbolIndex;
  // The index sets (or none) last found per pushed symbol and kind, valid
  // while the version stands: any change to the index changes it.
  mutable SymbolMemo<const OrderedIds*, 2048> _recentSets;
};

}  // namespace qorvi::quote
