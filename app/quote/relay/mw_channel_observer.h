// The main window's stand-in for one observer of a sub-window: registered in
// the main window's registry with the sub-window's subscriptions, it forwards
// what it receives to the window that owns it, through the quote relay.
#pragma once

#include "app/quote/socket/socket_observer.h"

#include <QString>
#include <vector>

namespace qorvi::quote {

class MWChannelObserver final : public SocketObserver {
public:
  MWChannelObserver(QString observerId, qint64 ownerWindowId, std::vector<Subscriber> subscriptions,
                    bool autoSubscribe, bool reconnectSubscribe);

  [[nodiscard]] const QString& id() const { return _observerId; }
  [[nodiscard]] qint64 ownerWindowId() const { return _ownerWindowId; }

  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subscriptions; }
  [[nodiscard]] bool autoSubscribe() const override { return _autoSubscribe; }
  [[nodiscard]] bool reconnectSubscribe() const override { return _reconnectSubscribe; }
  // The window replays the frames into its own cache: it needs every one.
  [[nodiscard]] bool takesEveryFrame() const override { return true; }
  void setSubscriptionList(std::vector<Subscriber> subscriptions) { _subscriptions = std::move(subscriptions); }

  void onQuoteChanged(const Dispatcher& dispatcher) override;
  void onQuoteResetRefresh(MarketType market) override;
  void onConnectStatusChanged(MarketType market, ChannelConnectionState state) override;

private:
  QString _observerId;
  qint64 _ownerWindowId;
  std::vector<Subscriber> _subscriptions;
  bool _autoSubscribe;
  bool _reconnectSubscribe;
};

}  // namespace qorvi::quote
