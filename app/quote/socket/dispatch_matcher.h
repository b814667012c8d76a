// Whether a push fits a subscription exactly: the kind, the market or symbol,
// and down to the K-line period, the trend range and the US trading session.
#pragma once

#include "app/quote/message/dispatcher.h"
#include "app/quote/socket/subscriber.h"

#include <QSet>
#include <QString>

namespace qorvi::quote {

// A subscriber with what matching needs worked out once at registration: its
// push kind and its symbols upper-cased, so a push to a subscriber of
// thousands of symbols is one hash look-up.
struct PreparedSubscriber final {
  explicit PreparedSubscriber(Subscriber s);

  Subscriber subscriber;
  MessageRespCmd kind;
  QSet<QString> upperSymbols;
};

class DispatchMatcher final {
public:
  DispatchMatcher() = delete;

  // Nothing matches for a market without real-time quotes; market-wide pushes
  // go to the market rule, per-security ones to the stock rule.
  [[nodiscard]] static bool filter(const Subscriber& subscriber, const Dispatcher& dispatcher);

  // The rules alone, for a caller that has checked the market's level once
  // per push and upper-cased the push's symbol once.
  [[nodiscard]] static bool matches(const PreparedSubscriber& subscriber, const Dispatcher& dispatcher,
                                    const QString& upperSymbol);
  // Whether pushes of this market are delivered at all (real-time rights).
  [[nodiscard]] static bool deliversMarket(MarketType market);
};

}  // namespace qorvi::quote
