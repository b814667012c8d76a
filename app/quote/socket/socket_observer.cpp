#include "app/quote/socket/socket_observer.h"

#include <atomic>

namespace qorvi::quote {

namespace {
std::atomic<quint64> nextObserverId{1};
}

SocketObserver::SocketObserver() : _life(std::make_shared<detail::ObserverLife>()) {
  _life->observer = this;
  _life->id = nextObserverId.fetch_add(1, std::memory_order_relaxed);
}

SocketObserver::~SocketObserver() {
  _life->observer = nullptr;
  // A listener may unregister others while it runs: walk a copy.
  const auto listeners = _life->listeners;
  for (const auto& weak : listeners) {
    if (const auto listener = weak.lock()) listener->observerDestroyed(_life->id);
  }
}

QString SocketObserver::manualKey() const { return QString::number(_life->id); }

void SocketObserver::onQuoteResetRefresh(MarketType) {}

void SocketObserver::onConnectStatusChanged(MarketType, ChannelConnectionState) {}

std::vector<Subscriber> SocketObserver::subs() const {
  auto fixed = subscriptions();
  return fixed.empty() ? subscribeContent() : fixed;
}

}  // namespace qorvi::quote
