#include "app/quote/service/quote_listeners.h"

#include "app/quote/socket/socket_manager.h"

namespace qorvi::quote {

InnerObserver::InnerObserver(std::vector<Subscriber> subscriptions, OnPush onPush, OnQuoteReset onQuoteReset,
                             OnStateChanged onStateChanged, ShouldSubscribeOnConnected shouldSubscribeOnConnected)
    : _subscriptions(std::move(subscriptions)),
      _onPush(std::move(onPush)),
      _onQuoteReset(std::move(onQuoteReset)),
      _onStateChanged(std::move(onStateChanged)),
      _shouldSubscribeOnConnected(std::move(shouldSubscribeOnConnected)) {}

bool InnerObserver::reconnectSubscribe() const {
  if (!_shouldSubscribeOnConnected) return true;
  return _shouldSubscribeOnConnected().value_or(true);
}

void InnerObserver::onQuoteChanged(const Dispatcher& dispatcher) {
  if (_onPush) _onPush(dispatcher);
}

void InnerObserver::onQuoteResetRefresh(MarketType market) {
  if (_onQuoteReset) _onQuoteReset(market);
}

void InnerObserver::onConnectStatusChanged(MarketType market, ChannelConnectionState state) {
  if (_onStateChanged) _onStateChanged(state, market);
}

ObserverHandle::ObserverHandle(ObserverToken token, std::shared_ptr<InnerObserver> observer)
    : ObserverToken(std::move(token)), _inner(observer) {}

void ObserverHandle::setSubscriptions(std::vector<Subscriber> subscriptions) {
  const auto inner = _inner.lock();
  if (!inner || !isRegistered()) return;
  inner->setSubscriptionList(subscriptions);
  if (const auto h = hub()) {
    h->setSubscriptions(*inner, std::move(subscriptions));
  } else {
    // A sub-window's registration lives in the main window.
    SocketManager::shared().setSubscriptions(*inner, std::move(subscriptions));
  }
}

}  // namespace qorvi::quote
