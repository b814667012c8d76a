// The main window's observers and what they need on the wire: registration
// subscribes, removal withdraws only what nobody else still needs, a
// destroyed observer is purged and never called again, pushes go to the
// observers whose subscriptions match, a connected socket gets every
// subscription again, and a rights change withdraws what the user may no
// longer see in real time. The socket manager owns one and is its sink.
#pragma once

#include "app/quote/service/quote_config.h"
#include "app/quote/socket/observer_container.h"
#include "app/quote/socket/subscribe_handler.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

// Where subscribe and unsubscribe requests go: the socket of `market` (`sh`
// for the mainland socket). Implemented by the socket manager.
class SubscriptionSink {
public:
  virtual ~SubscriptionSink() = default;
  virtual void sendRequest(const BaseReqMsg& request, MarketType market) = 0;
};

class ObserverHub;

// Handed out by addObserver. For an observer registered through a
// shared_ptr it is the owner: dropping the last token (and every other
// owner) destroys the observer, which purges it. `dispose` removes every
// registration at once; calling it twice, or after the observer is gone,
// does nothing.
class ObserverToken {
public:
  // Ends a registration held elsewhere (a sub-window's, in the main window).
  using Disposer = std::function<void(SocketObserver&)>;

  ObserverToken() = default;
  ObserverToken(std::weak_ptr<ObserverHub> hub, std::shared_ptr<detail::ObserverLife> life,
                std::shared_ptr<SocketObserver> owned);
  ObserverToken(std::shared_ptr<detail::ObserverLife> life, std::shared_ptr<SocketObserver> owned,
                Disposer disposer);
  ObserverToken(ObserverToken&&) noexcept = default;
  ObserverToken& operator=(ObserverToken&&) noexcept;
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;
  virtual ~ObserverToken();

  void dispose();
  // The observer while it lives, null after.
  [[nodiscard]] SocketObserver* observer() const { return _life ? _life->observer : nullptr; }
  [[nodiscard]] bool isRegistered() const;

protected:
  [[nodiscard]] std::shared_ptr<ObserverHub> hub() const { return _hub.lock(); }

private:
  // Lets go of the owner; inside a delivery pass it is dropped after the pass.
  void releaseOwner();

  std::weak_ptr<ObserverHub> _hub;
  std::shared_ptr<detail::ObserverLife> _life;
  std::shared_ptr<SocketObserver> _owned;
  Disposer _disposer;
};

class ObserverHub final : public std::enable_shared_from_this<ObserverHub> {
public:
  // Make it through create(): tokens and destroyed observers reach it weakly.
  [[nodiscard]] static std::shared_ptr<ObserverHub> create();
  ~ObserverHub();
  ObserverHub(const ObserverHub&) = delete;
  ObserverHub& operator=(const ObserverHub&) = delete;

  // Null drops every request (no sockets in this engine yet).
  void setSink(SubscriptionSink* sink) { _sink = sink; }

  // One more registration; subscribes when the observer subscribes by itself.
  ObserverToken addObserver(SocketObserver& observer);
  // The same, and the token keeps the observer alive.
  ObserverToken addObserver(const std::shared_ptr<SocketObserver>& observer);
  // One registration less (all with `rmAll`); withdraws what no registered
  // observer still needs. An observer that is not registered is ignored.
  void removeObserver(SocketObserver& observer, bool rmAll = false);
  [[nodiscard]] bool containsObserver(const SocketObserver& observer) const;
  // Whether a registered observer subscribes pushes of the symbol: the quote
  // cache keeps such a symbol's model in memory.
  [[nodiscard]] bool subscribesSymbol(const QString& symbol) const { return _container.indexesSymbol(symbol); }

  // Replaces a registered observer's subscriptions on the next loop turn:
  // re-indexed in place, subscribe only what is new, withdraw only what
  // nobody needs any more, nothing when equal as sets. Several calls in one
  // turn make one update.
  void setSubscriptions(const SocketObserver& observer, std::vector<Subscriber> subscriptions);
  // Applies pending setSubscriptions now (the loop turn's work; tests).
  void flushPending();
  // A user action that moves many observers at once (a link group changing
  // security): from now until the loop turns it spans have passed (the first
  // turn that changes nothing more, at most a few), registrations, removals
  // and replacements join one batch, sent netted as one request per market,
  // command and direction. The registry changes at once as before.
  void batchAction();
  // Sends the open action batch now (tests).
  void sendActionBatch();
  [[nodiscard]] bool batchingAction() const { return _actionBatch != nullptr; }

  // One decoded push to every observer whose subscriptions match it, each
  // at most once; a quote reset to everyone. An observer's error goes to the
  // error guard and the others are still called.
  void dispatch(const Dispatcher& dispatcher);
  // A push that reached the others inside an earlier one of the same
  // security: only to the observers that take every frame.
  void dispatchFrame(const Dispatcher& dispatcher);
  // A socket changed state; on `connected` every observer that re-subscribes
  // sends all its subscriptions again, each to its own market's socket.
  void handleStateChanged(MarketType market, ChannelConnectionState state);
  // The rights changed from `before`: withdraw what nobody needs, withdraw
  // per-security subscriptions of markets no longer real-time, then
  // subscribe again under the new rights.
  void updateQuoteRight(const std::optional<QuoteRightConfig>& before);

  // The per-security subscriptions of markets that were real-time under
  // `before` and are not now, grouped by socket (one subscriber per socket
  // and kind of request).
  [[nodiscard]] std::vector<Subscriber> downgradeWithdrawals(const std::optional<QuoteRightConfig>& before) const;

  [[nodiscard]] const ObserverContainer& container() const { return _container; }

  // Inside a delivery pass on this thread, owners let go of by callbacks are
  // kept until the pass ends (no observer dies inside its own call).
  [[nodiscard]] static bool delivering();
  static void keepUntilDelivered(std::shared_ptr<SocketObserver> owner);

private:
  ObserverHub();
  class DeathListener;
  class WireBatch;

  void send(const BaseReqMsg& request, MarketType market);
  [[nodiscard]] RequestSender sender();
  void removeRegistration(quint64 observerId, bool rmAll);
  void observerDestroyed(quint64 observerId);
  void applySubscriptions(quint64 observerId, std::vector<Subscriber> next, WireBatch& batch);
  void actionPass();
  template <class Call>
  void deliver(const ObserverContainer::Life& life, Call&& call);
  void deliverPush(const Dispatcher& dispatcher, bool everyFrameOnly);

  ObserverContainer _container;
  SubscriptionSink* _sink = nullptr;
  std::shared_ptr<DeathListener> _deathListener;
  // Pending replacements, applied on the next loop turn in arrival order.
  QHash<quint64, std::vector<Subscriber>> _pending;
  std::vector<quint64> _pendingOrder;
  std::unique_ptr<QObject> _turnContext;
  // The open action batch, the loop turns it has seen and its size at the last one.
  static constexpr int kActionPasses = 6;
  std::unique_ptr<WireBatch> _actionBatch;
  int _actionPasses = 0;
  std::size_t _actionSeen = 0;
};

}  // namespace qorvi::quote
