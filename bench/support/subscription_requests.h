// Which requests each market socket of the simulator (on its own thread)
// received while the counter lived.
#pragma once

#include "simulator/market_feed.h"
#include "simulator/feed_generator.h"

#include <QObject>
#include <QStringList>
#include <atomic>

namespace qorvi::bench {

class SubscriptionRequests final {
public:
  explicit SubscriptionRequests(sim::SimulatorThread& broker) : _broker(broker) {
    broker.run([this] {
      _connection = QObject::connect(&_broker.feed(), &sim::MarketFeed::subscriptionsChanged,
                                     [this](sim::Market market, int) { ++_counts[int(market)]; });
      _requestConnection = QObject::connect(&_broker.feed(), &sim::MarketFeed::subscriptionRequested,
                                            [this](sim::Market market, int) { ++_requests[int(market)]; });
    });
  }
  ~SubscriptionRequests() {
    _broker.run([this] {
      QObject::disconnect(_connection);
      QObject::disconnect(_requestConnection);
    });
  }
  // Requests that changed what the socket holds.
  [[nodiscard]] int of(sim::Market market) const { return _counts[int(market)].load(); }
  // Every subscribe and unsubscribe request, a repeated one too.
  [[nodiscard]] int requestsOf(sim::Market market) const { return _requests[int(market)].load(); }
  [[nodiscard]] QStringList texts() const {
    QStringList all;
    _broker.run([&] {
      for (sim::Market m : {sim::Market::hk, sim::Market::hs, sim::Market::us}) all += _broker.feed().subscriptionTexts(m);
    });
    return all;
  }

private:
  sim::SimulatorThread& _broker;
  QMetaObject::Connection _connection;
  QMetaObject::Connection _requestConnection;
  std::atomic<int> _counts[8] = {};
  std::atomic<int> _requests[8] = {};
};

}  // namespace qorvi::bench
