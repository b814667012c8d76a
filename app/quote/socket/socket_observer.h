// Everything that wants market pushes is a SocketObserver: quote pages, cards,
// view models, the quote service's listeners and the relay observers of
// sub-windows. Implementers override what they need.
//
// The registry holds observers weakly. An observer destroyed while still
// registered tells the registries it is in, which purge it as a removal of all
// its registrations and never call it again. An observer owned through a
// std::shared_ptr is also kept alive for the length of each call it receives,
// so it may drop its own owner (or its token) from inside a callback.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/socket/subscriber.h"

#include <QString>
#include <memory>
#include <vector>

namespace qorvi::quote {

// The market socket's connection state, declared with the socket channel:
// none, connecting, connected, failed, closed (the order crosses windows).
enum class ChannelConnectionState;

class SocketObserver;

namespace detail {

class ObserverDeathListener {
public:
  virtual ~ObserverDeathListener() = default;
  virtual void observerDestroyed(quint64 observerId) = 0;
};

// Outlives its observer: the registry keeps this, never the observer itself.
struct ObserverLife final {
  SocketObserver* observer = nullptr;  // null once the observer is destroyed
  quint64 id = 0;
  std::vector<std::weak_ptr<ObserverDeathListener>> listeners;
  // Registration tokens that own the observer. While one does, delivery
  // needs no owner of its own for a call: a token let go inside a callback
  // hands its owner to the delivery pass, which drops it after the pass.
  int ownerTokens = 0;
};

}  // namespace detail

class SocketObserver : public std::enable_shared_from_this<SocketObserver> {
public:
  SocketObserver();
  virtual ~SocketObserver();
  SocketObserver(const SocketObserver&) = delete;
  SocketObserver& operator=(const SocketObserver&) = delete;

  // The observer's fixed subscriptions.
  [[nodiscard]] virtual std::vector<Subscriber> subscriptions() const { return {}; }
  // Subscriptions computed from the observer's content; used when
  // `subscriptions` is empty.
  [[nodiscard]] virtual std::vector<Subscriber> subscribeContent() const { return {}; }
  // Subscribe when registered, withdraw when removed.
  [[nodiscard]] virtual bool autoSubscribe() const { return true; }
  // Subscribe again whenever a socket connects and when the rights change.
  [[nodiscard]] virtual bool reconnectSubscribe() const { return true; }
  // Groups observers that subscribe by hand; one number per object by default.
  [[nodiscard]] virtual QString manualKey() const;

  // Gets every push frame, each with its own `originData`, also when pushes
  // of one security in one loop turn reach the others as one (a relay that
  // replays the frames elsewhere). Read at registration.
  [[nodiscard]] virtual bool takesEveryFrame() const { return false; }

  virtual void onQuoteChanged(const Dispatcher& dispatcher) = 0;
  virtual void onQuoteResetRefresh(MarketType market);
  virtual void onConnectStatusChanged(MarketType market, ChannelConnectionState state);

  // The effective subscriptions: `subscriptions` when not empty, else `subscribeContent`.
  [[nodiscard]] std::vector<Subscriber> subs() const;

  // Stable for the object's life, unique within the process.
  [[nodiscard]] quint64 observerId() const { return _life->id; }
  [[nodiscard]] const std::shared_ptr<detail::ObserverLife>& life() const { return _life; }

private:
  std::shared_ptr<detail::ObserverLife> _life;
};

}  // namespace qorvi::quote
