// The user's own buy and sell points of a chart, on Service::trade:
//
//   /account/loadPointMin/v1   one item per minute of today's fills
//   /account/loadPointDate/v1  one item per day
//
// Both need the Trade-Session of the account they name ("50000" otherwise),
// like the other account loads. The items come from the trade book's filled
// orders of that account and stock: {"accountNo", "ccy", "orderSide" ("B",
// "S", or "T" for a buy and a sale in the same minute or day), "orderTime"
// ("yyyy-MM-dd HH:mm" or "yyyy-MM-dd", the stock's market time),
// "stockCode"}, under "result"."output".
#pragma once

#include "simulator/route_set.h"

#include "simulator/http_reply.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace qorvi::sim {

class Simulator;
class TradeBook;
class Universe;
class UserBook;

inline constexpr char kLoadPointMinPath[] = "/account/loadPointMin/v1";
inline constexpr char kLoadPointDatePath[] = "/account/loadPointDate/v1";

class TradePointRoutes final {
public:
  enum class Failure { status500, brokenEnvelope };

  // Install after UserBook, whose trading sessions it reads.
  TradePointRoutes(Simulator& sim, UserBook& users, TradeBook& book);
  TradePointRoutes(const TradePointRoutes&) = delete;
  TradePointRoutes& operator=(const TradePointRoutes&) = delete;

  // The next request of `path` fails this way (one per call, in order).
  void failNext(const QString& path, Failure failure) { _failures[path].append(failure); }

private:
  HttpReply answer(const QString& path, const RecordedRequest& r);

  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  TradeBook& _book;
  QHash<QString, QList<Failure>> _failures;
};

// A handful of filled orders on the demo account's stocks over the last two
// weeks and this morning, so `make run` shows markers.
void seedDemoTradePoints(TradeBook& book, const QString& accountNo, QDate today);

}  // namespace qorvi::sim
