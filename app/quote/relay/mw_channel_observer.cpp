#include "app/quote/relay/mw_channel_observer.h"

#include "app/quote/relay/quote_mw_helper.h"

namespace qorvi::quote {

MWChannelObserver::MWChannelObserver(QString observerId, qint64 ownerWindowId, std::vector<Subscriber> subscriptions,
                                     bool autoSubscribe, bool reconnectSubscribe)
    : _observerId(std::move(observerId)),
      _ownerWindowId(ownerWindowId),
      _subscriptions(std::move(subscriptions)),
      _autoSubscribe(autoSubscribe),
      _reconnectSubscribe(reconnectSubscribe) {}

void MWChannelObserver::onQuoteChanged(const Dispatcher& dispatcher) {
  QuoteMWHelper::shared()->onQuoteChanged(_ownerWindowId, _observerId, dispatcher);
}

void MWChannelObserver::onQuoteResetRefresh(MarketType market) {
  QuoteMWHelper::shared()->onQuoteResetRefresh(_ownerWindowId, _observerId, market);
}

void MWChannelObserver::onConnectStatusChanged(MarketType market, ChannelConnectionState state) {
  QuoteMWHelper::shared()->onConnectStatusChanged(_ownerWindowId, _observerId, market, state);
}

}  // namespace qorvi::quote
