// One live order book per security, read by both the HTTP answer
// ("/v3|v1/order/latest") and the order pushes, so a reload and the pushes
// agree. Prices sit on the market's tick ladder around the last price (the
// Hong Kong spread table; 0.01 on the mainland and in the US), volumes are
// whole lots of the security, Hong Kong levels carry an order count of 1 to
// 30. Hong Kong has 10 levels a side (40 when a test asks), the mainland 5,
// the US 1. Each step changes a few levels' volume or count, and moves the
// ladder when the last price crosses it.
#pragma once

#include "json/json.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::sim {

class Universe;
class QuoteRuleBook;

class OrderBookState final {
public:
  struct Level {
    double price = 0;
    qint64 volume = 0;
    std::optional<int> count;  // Hong Kong only
  };
  struct Book {
    QString symbol;
    double last = 0;
    qint64 lot = 100;
    std::vector<Level> bids, asks;
    quint64 step = 0;
  };

  // The books of the simulator whose universe is `universe`.
  [[nodiscard]] static OrderBookState& of(const Universe& universe);
  // Forgets the books of a universe that goes.
  static void forget(const Universe& universe);

  explicit OrderBookState(const Universe& universe) : _universe(universe) {}

  // The book of `symbol`, made around `last` on first use.
  [[nodiscard]] Book book(const QString& symbol, double last);
  // One live change: the ladder follows `last` when it crossed the best
  // levels, and a few levels change volume or count.
  [[nodiscard]] Book step(const QString& symbol, double last);
  // Levels a side of Hong Kong books made from now on (10 by default).
  void setHongKongDepth(int depth);

  // The tick below `price` on the Hong Kong ladder.
  [[nodiscard]] static double hongKongTick(double price);
  // {"time", "symbol", "bidList", "askList"}, items {"price", "volume"
  // [, "number"]}.
  [[nodiscard]] static Json toJson(const Book& book, const QString& time);

private:
  [[nodiscard]] int depthOf(const QString& symbol) const;
  void rebuild(Book& book, double last);
  Book& bookLocked(const QString& symbol, double last);

  const Universe& _universe;
  QHash<QString, Book> _books;  // by upper-cased symbol
  int _hkDepth = 10;
  // The HTTP answers and the pushes may run on different threads.
  mutable QMutex _mutex;
};

// The quote rights of the demo users of `make run` (by uid): demo1 Hong Kong
// level 2, US and mainland level 1 in both areas; demo2 Hong Kong level 1 as
// a user of type "2"; demo3 and the visitor stay delayed.
void grantDemoQuoteRights(QuoteRuleBook& rules);

}  // namespace qorvi::sim
