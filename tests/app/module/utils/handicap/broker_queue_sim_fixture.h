// The simulated broker with its market feed and broker book, the quote
// service connected to it with real-time quotes in every market: what the
// broker queue and the top brokers read and follow.
#pragma once

#include "../../../quote/live_quote_sim_fixture.h"
#include "simulator/broker_book.h"
#include "simulator/market_feed.h"

#include <QEvent>
#include <QWidget>

namespace qorvi::module::handicap::test {

class BrokerQueueSimFixture : public quote::test::LiveQuoteSimFixture {
protected:
  void addPeers() override { brokers = std::make_unique<sim::BrokerBook>(*sim, feed.get()); }
  void removePeers() override { brokers.reset(); }

  // Whether the server holds a subscription of `code` for `symbol`.
  [[nodiscard]] bool serverHolds(int code, const QString& symbol) const {
    return LiveQuoteSimFixture::serverHolds(symbol, code);
  }

  std::unique_ptr<sim::BrokerBook> brokers;
};

using quote::test::PaintCounter;

}  // namespace qorvi::module::handicap::test
