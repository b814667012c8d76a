// The hub of the market sockets in the main window: one channel per socket
// (`hk`, `hs` for the mainland, `us`), every outgoing request routed to the
// socket of its market, every incoming frame decoded and merged into the
// cache at once and handed to the observer hub at the end of the loop turn
// (see DeliveryBatch), socket states told to the observers (a `connected` socket
// re-subscribes them), proxy changes and environment switches followed.
//
// A sub-window holds no sockets: its observer registrations travel to the
// main window through the relay the quote relay between windows installs;
// until it is installed such a call is logged as an error and dropped.
#pragma once

#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_listeners.h"
#include "app/quote/socket/delivery_batch.h"
#include "app/quote/socket/observer_hub.h"
#include "app/quote/socket/web_socket_channel.h"
#include "streams/subscription.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::quote {

// How a sub-window's observers reach the main window's registry. One
// registration per call, like the main window's own registry.
class SubWindowObserverRelay {
public:
  virtual ~SubWindowObserverRelay() = default;
  virtual void addObserver(SocketObserver& observer) = 0;
  virtual void removeObserver(SocketObserver& observer, bool rmAll) = 0;
  // New subscriptions for a registered observer (see ObserverHub::setSubscriptions);
  // a relay without it keeps the registered ones.
  virtual void setSubscriptions(SocketObserver& /*observer*/, std::vector<Subscriber> /*subscriptions*/) {}
  // A user action that moves many observers (ObserverHub::batchAction) is
  // batched where the registry is; a relay without it sends them one by one.
  virtual void batchAction() {}
};

class SocketManager final : public SubscriptionSink {
public:
  // One per engine; lives as long as the process (its sockets close with the
  // application's `detached`).
  [[nodiscard]] static SocketManager& shared();

  // Main window only: the three channels for `env`, each started, then the
  // proxy-change listener. Once; a later call moves the sockets to `env` as
  // switchEnv does.
  void init(Env env);
  [[nodiscard]] bool initialized() const { return _initialized; }
  // Each existing socket whose URL differs under `env` moves there and
  // reconnects; the others stay as they are.
  void switchEnv(Env env);
  // The quote rights changed from `before`: withdraw and subscribe again under
  // the new rights (markets no longer real-time are withdrawn).
  void updateQuoteRight(const std::optional<QuoteRightConfig>& before);

  ObserverToken addObserver(SocketObserver& observer);
  [[nodiscard]] ObserverToken addObserver(const std::shared_ptr<SocketObserver>& observer);
  void removeObserver(SocketObserver& observer, bool rmAll = false);
  // The observer's new subscriptions (ObserverHub::setSubscriptions); in a
  // sub-window through the relay.
  void setSubscriptions(SocketObserver& observer, std::vector<Subscriber> subscriptions);
  // Opens an action batch (ObserverHub::batchAction) in the registry this
  // window's observers reach: the main window's also from a sub-window.
  void batchAction();
  // Always false in a sub-window.
  [[nodiscard]] bool containsObserver(const SocketObserver& observer) const;
  [[nodiscard]] ObserverHandle subscribeWithListener(
      std::vector<Subscriber> subscriptions, InnerObserver::OnPush onPush, InnerObserver::OnQuoteReset onQuoteReset = {},
      InnerObserver::OnStateChanged onStateChanged = {},
      InnerObserver::ShouldSubscribeOnConnected shouldSubscribeOnConnected = {});
  [[nodiscard]] ObserverToken addQuoteResetListener(std::function<void(MarketType)> onQuoteReset);

  // Installed by the quote relay between windows in a sub-window.
  void setSubWindowRelay(std::shared_ptr<SubWindowObserverRelay> relay) { _relay = std::move(relay); }

  // The socket of `market` (`sh` and `sz` share the mainland one); null when
  // there is none.
  [[nodiscard]] WebSocketChannel* channel(MarketType market) const;

  // The channels' clock, lifecycle and network; each left null is the
  // engine's own. Read by init (tests).
  void setChannelServices(WebSocketChannel::Services services) { _services = services; }

  // SubscriptionSink: the hub's requests.
  void sendRequest(const BaseReqMsg& request, MarketType market) override { _sendMessage(request, market); }

  void _sendMessage(const BaseReqMsg& request, MarketType market);
  void _handleOpen(MarketType market);
  void _handleMessage(const QByteArray& bytes, MarketType market);
  void _handleError(const QString& error, MarketType market, const QString& url);
  void _handleStateChanged(MarketType market, ChannelConnectionState state);
  // To the observers now.
  void _dispatch(const Dispatcher& dispatcher);
  // To the observers with the rest of this loop turn's pushes.
  void _queue(Dispatcher&& dispatcher);
  // Delivers the pushes that wait for the end of the turn now.
  void flushDeliveries() { _batch.flush(); }
  [[nodiscard]] std::size_t waitingDeliveries() const { return _batch.waiting(); }

  // Back to the state before init: channels closed and gone, waiting
  // deliveries dropped (tests).
  void resetForTesting();

  SocketManager();
  ~SocketManager() override;
  SocketManager(const SocketManager&) = delete;
  SocketManager& operator=(const SocketManager&) = delete;

private:
  void _initChannel(Env env, MarketType market);
  void _proxyChangeEventListener();
  void _switchConnectionEnv(Env env);
  void initEventBusSubscription();
  [[nodiscard]] std::unique_ptr<WebSocketChannel>& slot(MarketType market);
  [[nodiscard]] ObserverHub& hub() const;
  [[nodiscard]] bool relayed() const;

  std::unique_ptr<WebSocketChannel> _hk;
  std::unique_ptr<WebSocketChannel> _hs;
  std::unique_ptr<WebSocketChannel> _us;
  std::unique_ptr<WebSocketChannel> _none;
  WebSocketChannel::Services _services;
  std::shared_ptr<SubWindowObserverRelay> _relay;
  streams::Subscription _proxySubscription;
  bool _initialized = false;
  DeliveryBatch _batch;
};

}  // namespace qorvi::quote
