#include "app/quote/socket/observer_hub.h"

#include "app/quote/models/symbol_key.h"
#include "app/quote/service/data_manager.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"

#include <QSet>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <bit>
#include <utility>

namespace qorvi::quote {

namespace {

// The channel's states in their fixed order: none, connecting, connected, ...
constexpr auto kConnected = static_cast<ChannelConnectionState>(2);

constexpr MarketType kSocketMarkets[] = {MarketType::hk, MarketType::sh, MarketType::us};

bool realtimeIn(const std::optional<QuoteRightConfig>& rights, MarketType market) {
  if (!rights) return false;
  const auto it = rights->marketQotRights.find(market);
  return it != rights->marketQotRights.end() && it->second == QuoteLevel::realtime;
}

bool sameSet(const std::vector<PreparedSubscriber>& current, const std::vector<Subscriber>& next) {
  QSet<Subscriber> a;
  for (const PreparedSubscriber& p : current) a.insert(p.subscriber);
  const QSet<Subscriber> b(next.begin(), next.end());
  return a == b;
}

std::vector<Subscriber> plain(const std::vector<PreparedSubscriber>& prepared) {
  std::vector<Subscriber> out;
  out.reserve(prepared.size());
  for (const PreparedSubscriber& p : prepared) out.push_back(p.subscriber);
  return out;
}

// An observer registered while owned by a std::shared_ptr stays owned until
// it is destroyed (then it has no owner left): a lock without copying the
// weak reference first.
std::shared_ptr<SocketObserver> held(SocketObserver& observer) {
  try {
    return observer.shared_from_this();
  } catch (const std::bad_weak_ptr&) {
    return nullptr;
  }
}

// Delivery passes running on this thread (a callback may start another) and
// the owners let go of meanwhile.
thread_local int tDeliveryDepth = 0;
thread_local std::vector<std::shared_ptr<SocketObserver>> tParkedOwners;

class DeliveryPass {
public:
  DeliveryPass() { ++tDeliveryDepth; }
  ~DeliveryPass() {
    if (--tDeliveryDepth > 0 || tParkedOwners.empty()) return;
    // Dropped after the pass; an observer dying here purges itself as usual.
    auto parked = std::exchange(tParkedOwners, {});
    parked.clear();
  }
  DeliveryPass(const DeliveryPass&) = delete;
  DeliveryPass& operator=(const DeliveryPass&) = delete;
};

}  // namespace

// The wire changes of one loop turn, netted per entry (command, market, wire
// parameters and symbol, or market-wide) and sent as one request per market,
// command and direction. An entry withdrawn and then wanted again stays as it
// is, unless a new registration wants it: it is asked for again, so that the
// newcomer gets its first snapshot. One first wanted in this turn and
// withdrawn again never reaches the wire.
class ObserverHub::WireBatch final {
public:
  explicit WireBatch(const ObserverContainer& registry) : _registry(registry) {}

  // `registering`: the parts are a new registration's.
  [[nodiscard]] PartSender recorder(bool registering = false) {
    return [this, registering](bool subscribe, const Subscriber& part) { record(subscribe, part, registering); };
  }
  // Parts recorded so far.
  [[nodiscard]] std::size_t recorded() const { return _recorded; }

  void send(const RequestSender& sender) const {
    struct Bucket {
      bool subscribe;
      MarketType market;
      std::vector<Subscriber> parts;
    };
    std::vector<Bucket> buckets;
    for (const Atom& atom : _atoms) {
      // Withdrawn then wanted: still on the wire (a newcomer asks again).
      // Wanted fresh then withdrawn: never sent.
      if (atom.firstSubscribe != atom.lastSubscribe && (atom.lastSubscribe ? !atom.renewed : atom.fresh)) continue;
      const auto at = std::find_if(buckets.begin(), buckets.end(), [&](const Bucket& b) {
        return b.subscribe == atom.lastSubscribe && b.market == atom.part.market;
      });
      if (at == buckets.end()) buckets.push_back({atom.lastSubscribe, atom.part.market, {atom.part}});
      else at->parts.push_back(atom.part);
    }
    for (const Bucket& bucket : buckets) {
      for (const Subscriber& s : SubscribeHandler::merged(bucket.parts)) {
        ErrorGuard::instance().run([&] { SubscribeHandler::_flushSuber(bucket.subscribe, sender, s); });
      }
    }
  }

private:
  struct Atom {
    Subscriber part;  // market-wide, or one symbol
    bool firstSubscribe;
    bool lastSubscribe;
    // First wanted in this turn while no self-subscribing observer held it.
    bool fresh;
    // Last wanted by a new registration.
    bool renewed;
  };

  void record(bool subscribe, const Subscriber& part, bool registering) {
    ++_recorded;
    const QString params = SubscribeHandler::wireParams(part);
    const QString group = QString::number(static_cast<int>(part.cmd)) + QLatin1Char('|') +
                          QString::number(static_cast<int>(part.market)) + QLatin1Char('|') + params +
                          QLatin1Char('|');
    if (part.type == Sb2Type::market) {
      note(subscribe, group, part, registering);
      return;
    }
    const QStringList symbols = SubscribeHandler::sendsFirstSymbolOnly(part.cmd) && !part.symbols.isEmpty()
                                    ? QStringList{part.symbols.first()}
                                    : part.symbols;
    for (const QString& symbol : symbols) {
      Subscriber one = part;
      one.key.reset();
      one.symbols = QStringList{symbol};
      note(subscribe, group + symbolKeyOf(symbol), one, registering);
    }
  }

  void note(bool subscribe, const QString& key, const Subscriber& part, bool registering) {
    const auto at = _index.constFind(key);
    if (at != _index.cend()) {
      Atom& atom = _atoms[*at];
      atom.lastSubscribe = subscribe;
      atom.renewed = subscribe && registering;
      return;
    }
    // Asked before the change that wants it is applied to the registry.
    const bool fresh = subscribe && !SubscribeHandler::heldBySubscribingObserver(part, _registry);
    _index.insert(key, _atoms.size());
    _atoms.push_back({part, subscribe, subscribe, fresh, subscribe && registering});
  }

  const ObserverContainer& _registry;
  QHash<QString, std::size_t> _index;
  std::vector<Atom> _atoms;
  std::size_t _recorded = 0;
};

bool ObserverHub::delivering() { return tDeliveryDepth > 0; }

void ObserverHub::keepUntilDelivered(std::shared_ptr<SocketObserver> owner) {
  if (owner) tParkedOwners.push_back(std::move(owner));
}

class ObserverHub::DeathListener final : public detail::ObserverDeathListener {
public:
  explicit DeathListener(ObserverHub* hub) : _hub(hub) {}
  void observerDestroyed(quint64 observerId) override {
    if (_hub) _hub->observerDestroyed(observerId);
  }
  void detach() { _hub = nullptr; }

private:
  ObserverHub* _hub;
};

ObserverToken::ObserverToken(std::weak_ptr<ObserverHub> hub, std::shared_ptr<detail::ObserverLife> life,
                             std::shared_ptr<SocketObserver> owned)
    : _hub(std::move(hub)), _life(std::move(life)), _owned(std::move(owned)) {
  if (_owned && _life) ++_life->ownerTokens;
}

ObserverToken::ObserverToken(std::shared_ptr<detail::ObserverLife> life, std::shared_ptr<SocketObserver> owned,
                             Disposer disposer)
    : _life(std::move(life)), _owned(std::move(owned)), _disposer(std::move(disposer)) {
  if (_owned && _life) ++_life->ownerTokens;
}

ObserverToken::~ObserverToken() { releaseOwner(); }

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
  if (this == &other) return *this;
  releaseOwner();
  _hub = std::move(other._hub);
  _life = std::move(other._life);
  _owned = std::move(other._owned);
  _disposer = std::move(other._disposer);
  return *this;
}

void ObserverToken::releaseOwner() {
  if (!_owned) return;
  if (_life) --_life->ownerTokens;
  auto owned = std::move(_owned);
  // Dropping the reference may destroy the observer; never inside a call to it.
  if (ObserverHub::delivering()) ObserverHub::keepUntilDelivered(std::move(owned));
}

void ObserverToken::dispose() {
  const auto h = _hub.lock();
  if (h && _life && _life->observer) h->removeObserver(*_life->observer, true);
  if (auto disposer = std::exchange(_disposer, {}); disposer && _life && _life->observer) {
    disposer(*_life->observer);
  }
  releaseOwner();
}

bool ObserverToken::isRegistered() const {
  // A registration held elsewhere lasts until it is disposed.
  if (_disposer) return _life && _life->observer;
  const auto h = _hub.lock();
  return h && _life && _life->observer && h->container().contains(_life->id);
}

std::shared_ptr<ObserverHub> ObserverHub::create() { return std::shared_ptr<ObserverHub>(new ObserverHub()); }

ObserverHub::ObserverHub()
    : _deathListener(std::make_shared<DeathListener>(this)), _turnContext(std::make_unique<QObject>()) {}

ObserverHub::~ObserverHub() { _deathListener->detach(); }

void ObserverHub::send(const BaseReqMsg& request, MarketType market) {
  if (_sink) _sink->sendRequest(request, market);
}

RequestSender ObserverHub::sender() {
  return [this](const BaseReqMsg& request, MarketType market) { send(request, market); };
}

ObserverToken ObserverHub::addObserver(SocketObserver& observer) {
  auto& listeners = observer.life()->listeners;
  const bool known = std::any_of(listeners.begin(), listeners.end(),
                                 [&](const auto& weak) { return weak.lock() == _deathListener; });
  if (!known) listeners.push_back(_deathListener);
  if (_actionBatch && observer.autoSubscribe()) {
    // Recorded before the registry holds it: whether the wire already has it.
    SubscribeHandler::subscribe(observer.subs(), _actionBatch->recorder(true));
    _container.add(observer);
  } else {
    _container.add(observer);
    if (observer.autoSubscribe()) SubscribeHandler::subscribe(observer.subs(), sender());
  }
  return ObserverToken(weak_from_this(), observer.life(), nullptr);
}

ObserverToken ObserverHub::addObserver(const std::shared_ptr<SocketObserver>& observer) {
  ObserverToken token = addObserver(*observer);
  return ObserverToken(weak_from_this(), observer->life(), observer);
}

void ObserverHub::removeObserver(SocketObserver& observer, bool rmAll) {
  if (!_container.contains(observer.observerId())) return;
  removeRegistration(observer.observerId(), rmAll);
}

bool ObserverHub::containsObserver(const SocketObserver& observer) const {
  return _container.contains(observer.observerId());
}

void ObserverHub::removeRegistration(quint64 observerId, bool rmAll) {
  const ObserverContainer::Entry* entry = _container.entry(observerId);
  if (!entry) return;
  // The registry's record, read before removal: the observer may be half gone.
  const bool autoSubscribe = entry->autoSubscribe;
  const LeavingObserver leaving{observerId, entry->manualKey};
  const std::vector<Subscriber> subscribers = plain(entry->subs);
  _container.remove(observerId, rmAll);
  if (!_container.contains(observerId)) {
    _pending.remove(observerId);
    std::erase(_pendingOrder, observerId);
  }
  if (!autoSubscribe) return;
  if (_actionBatch) {
    SubscribeHandler::unsubscribe(subscribers, leaving, _container, _actionBatch->recorder());
  } else {
    SubscribeHandler::unsubscribe(subscribers, leaving, _container, sender());
  }
}

void ObserverHub::observerDestroyed(quint64 observerId) {
  if (!_container.contains(observerId)) return;
  app_core::QORVLog::debug(QStringLiteral("Observer destroyed while registered, removed: ") +
                           QString::number(observerId));
  removeRegistration(observerId, true);
}

void ObserverHub::setSubscriptions(const SocketObserver& observer, std::vector<Subscriber> subscriptions) {
  const quint64 id = observer.observerId();
  if (!_container.contains(id)) return;
  if (!_pending.contains(id)) _pendingOrder.push_back(id);
  _pending.insert(id, std::move(subscriptions));
  if (_pendingOrder.size() == 1) {
    QTimer::singleShot(0, _turnContext.get(), [this] { flushPending(); });
  }
}

void ObserverHub::flushPending() {
  const auto order = std::exchange(_pendingOrder, {});
  auto pending = std::exchange(_pending, {});
  std::optional<WireBatch> own;
  WireBatch& batch = _actionBatch ? *_actionBatch : own.emplace(_container);
  for (quint64 id : order) {
    const auto it = pending.find(id);
    if (it != pending.end()) applySubscriptions(id, std::move(*it), batch);
  }
  if (!_actionBatch) batch.send(sender());
}

void ObserverHub::batchAction() {
  if (_actionBatch) return;
  _actionBatch = std::make_unique<WireBatch>(_container);
  _actionPasses = 0;
  _actionSeen = 0;
  QTimer::singleShot(0, _turnContext.get(), [this] { actionPass(); });
}

void ObserverHub::actionPass() {
  if (!_actionBatch) return;
  flushPending();
  // Deleted widgets and deferred builds of the action come a turn or two
  // later; the batch closes after the first turn that brought nothing new.
  const std::size_t seen = _actionBatch->recorded();
  if (seen != _actionSeen && ++_actionPasses < kActionPasses) {
    _actionSeen = seen;
    QTimer::singleShot(0, _turnContext.get(), [this] { actionPass(); });
    return;
  }
  sendActionBatch();
}

void ObserverHub::sendActionBatch() {
  if (!_actionBatch) return;
  // Pending replacements of the last turn join it first.
  const auto order = std::exchange(_pendingOrder, {});
  auto pending = std::exchange(_pending, {});
  for (quint64 id : order) {
    const auto it = pending.find(id);
    if (it != pending.end()) applySubscriptions(id, std::move(*it), *_actionBatch);
  }
  const std::unique_ptr<WireBatch> batch = std::move(_actionBatch);
  batch->send(sender());
}

void ObserverHub::applySubscriptions(quint64 observerId, std::vector<Subscriber> next, WireBatch& batch) {
  const ObserverContainer::Entry* entry = _container.entry(observerId);
  if (!entry || sameSet(entry->subs, next)) return;
  const std::vector<Subscriber> previous = plain(entry->subs);
  const bool autoSubscribe = entry->autoSubscribe;
  const LeavingObserver leaving{observerId, entry->manualKey};
  // Recorded against the registry before the change: whether the wire already has it.
  if (autoSubscribe) SubscribeHandler::subscribe(SubscribeHandler::added(previous, next), batch.recorder());
  _container.replaceSubscriptions(observerId, next);
  if (!autoSubscribe) return;
  SubscribeHandler::unsubscribe(SubscribeHandler::dropped(previous, next), leaving, _container, batch.recorder());
}

template <class Call>
void ObserverHub::deliver(const ObserverContainer::Life& life, Call&& call) {
  SocketObserver* observer = life->observer;
  // Gone, or removed by an earlier callback of this pass.
  if (!observer || !_container.contains(life->id)) return;
  const DeliveryPass pass;
  // Held for the call when no token owns it, so the observer may drop its
  // own owner inside it.
  const std::shared_ptr<SocketObserver> keep =
      life->ownerTokens > 0 ? nullptr : observer->weak_from_this().lock();
  ErrorGuard::instance().run([&] { call(*observer); });
}

void ObserverHub::dispatch(const Dispatcher& d) { deliverPush(d, false); }

void ObserverHub::dispatchFrame(const Dispatcher& d) { deliverPush(d, true); }

void ObserverHub::deliverPush(const Dispatcher& d, bool everyFrameOnly) {
  if (d.cmd == MessageRespCmd::heartBeat) return;
  if (d.cmd == MessageRespCmd::liquidation) {
    for (const auto& life : _container.all()) {
      deliver(life, [&](SocketObserver& o) { o.onQuoteResetRefresh(d.market); });
    }
    return;
  }
  if (!DispatchMatcher::deliversMarket(d.market)) return;
  const bool market = d.type == Sb2Type::market;
  // The push's own string when it is already its key (nearly always).
  QString converted;
  const QString& upper = market || isUpperKey(d.symbol) ? d.symbol : (converted = d.symbol.toUpper());
  // Hashed only when a candidate's subscriptions must be searched.
  std::optional<SymbolSet::Hashed> key;
  // Matched first, against the registrations as they stand; callbacks may then
  // change the registry, and delivery checks each observer is still there.
  // A push reaches a handful of observers: they fit on the stack.
  struct Match {
    detail::ObserverLife* life;
    quint64 id;
    SocketObserver* observer;
    bool shared;
  };
  std::array<Match, 32> local;
  std::vector<Match> spill;
  std::size_t count = 0;
  _container.forEachCandidate(d, upper, [&](const ObserverContainer::Candidate& c) {
    if (everyFrameOnly && !c.entry->takesEveryFrame) return;
    bool fits = c.plain;
    if (!fits && c.held) {
      for (quint64 bits = *c.held; bits && !fits; bits &= bits - 1) {
        fits = DispatchMatcher::matchesHeld(c.entry->subs[static_cast<std::size_t>(std::countr_zero(bits))], d);
      }
    } else if (!fits) {
      if (!key) key = SymbolSet::Hashed{upper, SymbolSet::hashOf(upper)};
      fits = std::any_of(c.entry->subs.begin(), c.entry->subs.end(),
                         [&](const PreparedSubscriber& s) { return DispatchMatcher::matches(s, d, *key); });
    }
    if (!fits) return;
    const Match m{c.life, c.id, c.observer, c.sharedOwned};
    if (count < local.size()) local[count] = m;
    else spill.push_back(m);
    ++count;
  });
  if (count == 0) return;
  ErrorGuard& guard = ErrorGuard::instance();
  const quint64 version = _container.version();
  const DeliveryPass pass;
  for (std::size_t i = 0; i < count; ++i) {
    const Match& m = i < local.size() ? local[i] : spill[i - local.size()];
    // While the registry is unchanged every match is registered, hence
    // alive. After a callback changed it, one removed (its life record may
    // be gone with it) is skipped and the others are read afresh.
    SocketObserver* observer = m.observer;
    if (_container.version() != version) {
      if (!_container.contains(m.id)) continue;
      observer = m.life->observer;
    }
    if (!observer) continue;
    // An observer a token owns is safe for the call: a token let go inside
    // it is kept until the pass ends. One owned elsewhere is held for the call.
    const std::shared_ptr<SocketObserver> keep =
        m.shared && m.life->ownerTokens == 0 ? held(*observer) : nullptr;
    guard.run([&] { observer->onQuoteChanged(d); });
  }
}

void ObserverHub::handleStateChanged(MarketType market, ChannelConnectionState state) {
  const auto everyone = _container.all();
  if (state == kConnected) {
    // Every re-subscribing observer's subscriptions, merged: one request per
    // (market, command, parameters) instead of one per observer.
    std::vector<Subscriber> wanted;
    for (const auto& life : everyone) {
      SocketObserver* observer = life->observer;
      const ObserverContainer::Entry* entry = _container.entry(life->id);
      if (!observer || !entry) continue;
      bool again = false;
      ErrorGuard::instance().run([&] { again = observer->reconnectSubscribe(); });
      if (!again) continue;
      for (const PreparedSubscriber& p : entry->subs) wanted.push_back(p.subscriber);
    }
    SubscribeHandler::subscribe(SubscribeHandler::merged(wanted), sender());
  }
  for (const auto& life : everyone) {
    deliver(life, [&](SocketObserver& o) { o.onConnectStatusChanged(market, state); });
  }
}

std::vector<Subscriber> ObserverHub::downgradeWithdrawals(const std::optional<QuoteRightConfig>& before) const {
  QSet<MarketType> lost;
  for (MarketType market : kSocketMarkets) {
    if (realtimeIn(before, market) && DataManager::shared().quoteLevel(market) != QuoteLevel::realtime) {
      lost.insert(market);
    }
  }
  std::vector<Subscriber> out;
  if (lost.isEmpty()) return out;
  // One subscriber per (socket, command, wire parameters), symbols once each.
  QHash<QString, std::size_t> slot;
  QSet<QString> seen;
  for (const auto& life : _container.all()) {
    const ObserverContainer::Entry* entry = _container.entry(life->id);
    if (!entry) continue;
    for (const PreparedSubscriber& p : entry->subs) {
      const Subscriber& s = p.subscriber;
      if (s.type != Sb2Type::stock) continue;
      const QString params = SubscribeHandler::wireParams(s);
      for (const auto& [symbols, market] : QuoteHelper::splitSymbols(s.symbols)) {
        if (!lost.contains(market)) continue;
        const QString group = QString::number(static_cast<int>(s.cmd)) + QLatin1Char('|') +
                              QString::number(static_cast<int>(market)) + QLatin1Char('|') + params;
        auto at = slot.constFind(group);
        if (at == slot.cend()) {
          Subscriber withdrawal = s;
          withdrawal.key.reset();
          withdrawal.market = market;
          withdrawal.symbols.clear();
          at = slot.insert(group, out.size());
          out.push_back(std::move(withdrawal));
        }
        for (const QString& symbol : symbols) {
          if (seen.contains(group + QLatin1Char('|') + symbol.toUpper())) continue;
          seen.insert(group + QLatin1Char('|') + symbol.toUpper());
          out[*at].symbols.append(symbol);
        }
      }
    }
  }
  return out;
}

void ObserverHub::updateQuoteRight(const std::optional<QuoteRightConfig>& before) {
  const auto everyone = _container.all();
  for (const auto& life : everyone) {
    const ObserverContainer::Entry* entry = _container.entry(life->id);
    if (!entry || !entry->autoSubscribe) continue;
    SubscribeHandler::unsubscribe(plain(entry->subs), LeavingObserver{life->id, entry->manualKey}, _container,
                                  sender());
  }
  // Real-time pushes of a market the user lost would keep filling the cache.
  for (const Subscriber& s : downgradeWithdrawals(before)) {
    ErrorGuard::instance().run([&] { SubscribeHandler::_flushSuber(false, sender(), s); });
  }
  for (const auto& life : everyone) {
    deliver(life, [&](SocketObserver& o) {
      if (!o.reconnectSubscribe()) return;
      if (const ObserverContainer::Entry* entry = _container.entry(life->id)) {
        SubscribeHandler::subscribe(plain(entry->subs), sender());
      }
    });
  }
}

}  // namespace qorvi::quote
