// The observers the quote service makes itself for callers that only want
// callbacks: subscribeWithListener's InnerObserver and the quote-reset
// listener. Each is owned by the handle the caller keeps; dropping the handle
// or calling `dispose` ends it with all its registrations.
#pragma once

#include "app/quote/socket/observer_hub.h"
#include "app/quote/socket/socket_observer.h"

#include <functional>
#include <optional>
#include <vector>

namespace qorvi::quote {

class InnerObserver final : public SocketObserver {
public:
  using OnPush = std::function<void(const Dispatcher&)>;
  using OnQuoteReset = std::function<void(MarketType)>;
  using OnStateChanged = std::function<void(ChannelConnectionState, MarketType)>;
  // Nothing, or a missing callback, counts as true.
  using ShouldSubscribeOnConnected = std::function<std::optional<bool>()>;

  InnerObserver(std::vector<Subscriber> subscriptions, OnPush onPush, OnQuoteReset onQuoteReset = {},
                OnStateChanged onStateChanged = {}, ShouldSubscribeOnConnected shouldSubscribeOnConnected = {});

  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subscriptions; }
  [[nodiscard]] bool reconnectSubscribe() const override;
  void onQuoteChanged(const Dispatcher& dispatcher) override;
  void onQuoteResetRefresh(MarketType market) override;
  void onConnectStatusChanged(MarketType market, ChannelConnectionState state) override;

  void setSubscriptionList(std::vector<Subscriber> subscriptions) { _subscriptions = std::move(subscriptions); }

private:
  std::vector<Subscriber> _subscriptions;
  OnPush _onPush;
  OnQuoteReset _onQuoteReset;
  OnStateChanged _onStateChanged;
  ShouldSubscribeOnConnected _shouldSubscribeOnConnected;
};

class EventObserver final : public SocketObserver {
public:
  explicit EventObserver(std::function<void(MarketType)> onQuoteReset) : _onQuoteReset(std::move(onQuoteReset)) {}
  void onQuoteChanged(const Dispatcher&) override {}
  void onQuoteResetRefresh(MarketType market) override {
    if (_onQuoteReset) _onQuoteReset(market);
  }

private:
  std::function<void(MarketType)> _onQuoteReset;
};

// The owner of an InnerObserver.
class ObserverHandle final : public ObserverToken {
public:
  ObserverHandle() = default;
  ObserverHandle(ObserverToken token, std::shared_ptr<InnerObserver> observer);

  // New subscriptions for the listener, applied on the next loop turn: only
  // what is newly needed is subscribed and only what no registered observer
  // still needs is withdrawn; equal sets change nothing. Ignored once disposed.
  void setSubscriptions(std::vector<Subscriber> subscriptions);

private:
  std::weak_ptr<InnerObserver> _inner;
};

}  // namespace qorvi::quote
