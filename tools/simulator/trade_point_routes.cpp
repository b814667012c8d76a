#include "simulator/trade_point_routes.h"

#include "simulator/simulator.h"
#include "simulator/trade_book.h"
#include "simulator/universe.h"
#include "simulator/user_book.h"

#include "clock/clock.h"

#include <QMap>
#include <QTimeZone>

namespace qorvi::sim {

namespace {

QString pointText(const Json& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return {};
  return json::qstr(*it);
}

// The zone of a stock's market by the text after its last point.
QTimeZone zoneOfStock(const QString& symbol) {
  const QString market = symbol.mid(symbol.lastIndexOf(u'.') + 1).toLower();
  if (market == u"us") return clock::timeZone(clock::kNewYork);
  if (market == u"sh" || market == u"sz") return clock::timeZone(clock::kShanghai);
  return clock::timeZone(clock::kHongKong);
}

bool sameStock(const Json& order, const QString& symbol) {
  const QString asset = pointText(order, "assetCode");
  if (!asset.isEmpty()) return asset.compare(symbol, Qt::CaseInsensitive) == 0;
  const QString code = pointText(order, "stockCode");
  return !code.isEmpty() && code.compare(symbol.section(u'.', 0, -2), Qt::CaseInsensitive) == 0;
}

double filledOf(const Json& order) {
  const auto it = order.find("filledQty");
  return it != order.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

TradePointRoutes::TradePointRoutes(Simulator& sim, UserBook& users, TradeBook& book)
    : _sim(sim), _users(users), _book(book) {
  for (const char* path : {kLoadPointMinPath, kLoadPointDatePath}) {
    const QString p = QString::fromLatin1(path);
    _routes.route(Service::trade, p, [this, p](const RecordedRequest& r) { return answer(p, r); });
  }
}

HttpReply TradePointRoutes::answer(const QString& path, const RecordedRequest& r) {
  const Json body = r.json().value_or(Json::object());
  const QString named = pointText(body, "accountNo");
  const QString session = QString::fromUtf8(r.header("Trade-Session"));
  const UserBook::BookAccount* account = session.isEmpty() ? nullptr : _users.accountBySession(session);
  if (!account || (!named.isEmpty() && account->accountNo != named)) return HttpReply::sessionCode(QStringLiteral("50000"));
  auto scripted = _failures.find(path);
  if (scripted != _failures.end() && !scripted->isEmpty()) {
    const Failure failure = scripted->takeFirst();
    return failure == Failure::status500 ? HttpReply::gateway(500) : HttpReply::malformed();
  }
  const QString symbol = pointText(body, "stockCode");
  const bool minute = path == QLatin1String(kLoadPointMinPath);
  const QTimeZone zone = zoneOfStock(symbol);
  // One side per bar; a buy and a sale on the same bar make "T".
  QMap<QString, std::pair<QString, QString>> sides;  // time -> (side, ccy)
  const TradeBook::Account* book = _book.findAccount(account->accountNo);
  if (book && !symbol.isEmpty()) {
    for (const QList<Json>* orders : {&book->historyOrders, &book->todayOrders}) {
      for (const Json& o : *orders) {
        if (filledOf(o) <= 0 || !sameStock(o, symbol)) continue;
        const QDateTime placed = QDateTime::fromString(pointText(o, "dateTime"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!placed.isValid()) continue;
        const QDateTime local =
            QDateTime(placed.date(), placed.time(), clock::timeZone(clock::kHongKong)).toTimeZone(zone);
        const QString at = local.toString(minute ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
        const QString side = pointText(o, "orderSide").startsWith(u'S', Qt::CaseInsensitive) ? QStringLiteral("S")
                                                                                              : QStringLiteral("B");
        auto& entry = sides[at];
        entry.first = entry.first.isEmpty() || entry.first == side ? side : QStringLiteral("T");
        entry.second = pointText(o, "ccy");
      }
    }
  }
  Json output = Json::array();
  for (auto it = sides.cbegin(); it != sides.cend(); ++it) {
    output.push_back({{"accountNo", account->accountNo.toStdString()},
                      {"ccy", it->second.toStdString()},
                      {"orderSide", it->first.toStdString()},
                      {"orderTime", it.key().toStdString()},
                      {"stockCode", symbol.toStdString()}});
  }
  return HttpReply::success(Json{{"output", output}});
}

void seedDemoTradePoints(TradeBook& book, const QString& accountNo, QDate today) {
  struct Fill {
    const char* asset;
    int tradingDaysBack;
    QTime at;  // Hong Kong time
    const char* side;
  };
  static const Fill kFills[] = {
      {"00700.HK", 9, QTime(10, 12), "Buy"},  {"00700.HK", 6, QTime(14, 3), "Sell"},
      {"00700.HK", 3, QTime(10, 40), "Buy"},  {"00700.HK", 3, QTime(15, 20), "Sell"},
      {"00700.HK", 0, QTime(10, 5), "Buy"},   {"00700.HK", 0, QTime(13, 31), "Sell"},
      {"09988.HK", 5, QTime(11, 2), "Buy"},   {"09988.HK", 0, QTime(9, 45), "Buy"},
      {"AAPL.US", 4, QTime(23, 10), "Buy"},   {"AAPL.US", 2, QTime(22, 45), "Sell"},
  };
  for (const Fill& f : kFills) {
    QDate day = today;
    for (int n = f.tradingDaysBack; n > 0 || !Universe::isTradingDay(day);) {
      day = day.addDays(-1);
      if (Universe::isTradingDay(day)) --n;
    }
    book.addHistoryOrders(accountNo, 1, QString::fromLatin1(f.asset));
    Json& order = book.account(accountNo).historyOrders.last();
    order["orderSide"] = f.side;
    order["dateTime"] = QDateTime(day, f.at).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  }
}

}  // namespace qorvi::sim
