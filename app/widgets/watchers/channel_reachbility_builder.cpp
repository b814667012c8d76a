#include "app/widgets/watchers/channel_reachbility_builder.h"

#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_observer.h"
#include "app/quote/socket/web_socket_channel.h"

#include <QPointer>

namespace qorvi::ui {

class ChannelReachbilityBuilder::Observer final : public quote::SocketObserver {
public:
  explicit Observer(ChannelReachbilityBuilder* owner) : _owner(owner) {}

  void onQuoteChanged(const quote::Dispatcher&) override {}
  void onConnectStatusChanged(quote::MarketType market, quote::ChannelConnectionState state) override {
    if (!_owner || market != _owner->_market || state != quote::ChannelConnectionState::connected) return;
    // A copy: the callback may end the builder and this observer with it.
    const auto onConnected = _owner->_onConnected;
    if (onConnected) onConnected();
  }

private:
  QPointer<ChannelReachbilityBuilder> _owner;
};

ChannelReachbilityBuilder::ChannelReachbilityBuilder(QWidget* child, quote::MarketType market,
                                                     std::function<void()> onConnected, QWidget* parent)
    : SingleChildHost(child, parent),
      _market(market),
      _onConnected(std::move(onConnected)),
      _observer(std::make_shared<Observer>(this)) {
  quote::QuoteService::addObserver(*_observer);
}

ChannelReachbilityBuilder::~ChannelReachbilityBuilder() { quote::QuoteService::removeObserver(*_observer); }

ChannelReachbilityBuilder* onChannelConnected(QWidget* child, quote::MarketType market,
                                              std::function<void()> onConnected) {
  return new ChannelReachbilityBuilder(child, market, std::move(onConnected));
}

}  // namespace qorvi::ui
