// Whether a push fits a subscription exactly: the kind, the market or symbol,
// and down to the K-line period, the trend range and the US trading session.
#pragma once

#include "app/quote/message/dispatcher.h"
#include "app/quote/socket/subscriber.h"

#include <QSet>
#include <QString>
#include <unordered_set>

namespace qorvi::quote {

// Upper-cased symbols, looked up with a hash worked out once per push rather
// than once per subscriber.
class SymbolSet final {
public:
  struct Hashed {
    QStringView symbol;
    std::size_t hash;
  };
  static std::size_t hashOf(QStringView symbol) { return qHash(symbol, 0); }

  void reserve(qsizetype n) { _set.reserve(static_cast<std::size_t>(n)); }
  void insert(QString symbol) { _set.insert(std::move(symbol)); }
  [[nodiscard]] bool contains(const Hashed& key) const { return _set.find(key) != _set.end(); }
  [[nodiscard]] bool contains(const QString& symbol) const { return contains(Hashed{symbol, hashOf(symbol)}); }
  [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(_set.size()); }

private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const QString& s) const { return hashOf(s); }
    std::size_t operator()(const Hashed& h) const { return h.hash; }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const QString& a, const QString& b) const { return a == b; }
    bool operator()(const Hashed& a, const QString& b) const { return a.symbol == b; }
    bool operator()(const QString& a, const Hashed& b) const { return a == b.symbol; }
  };
  std::unordered_set<QString, Hash, Equal> _set;
};

// A subscriber with what matching needs worked out once at registration: its
// push kind and its symbols upper-cased, so a push to a subscriber of
// thousands of symbols is one hash look-up.
struct PreparedSubscriber final {
  explicit PreparedSubscriber(Subscriber s);

  Subscriber subscriber;
  MessageRespCmd kind;
  SymbolSet upperSymbols;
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
  // The same with the upper-cased symbol's hash worked out by the caller.
  [[nodiscard]] static bool matches(const PreparedSubscriber& subscriber, const Dispatcher& dispatcher,
                                    const SymbolSet::Hashed& upperSymbol);
  // The stock rule for a subscriber of the push's kind already known to hold
  // its symbol: only the parameters are left to compare.
  [[nodiscard]] static bool matchesHeld(const PreparedSubscriber& subscriber, const Dispatcher& dispatcher);
  // Whether pushes of this market are delivered at all (real-time rights).
  [[nodiscard]] static bool deliversMarket(MarketType market);
};

}  // namespace qorvi::quote
