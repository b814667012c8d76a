#include "simulator/trade_statistics_routes.h"

#include "simulator/tick_tape.h"
#include "simulator/universe.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>

namespace qorvi::sim {

namespace {

struct Level {
  double price = 0;
  qint64 buy = 0, sell = 0, neutral = 0;
  [[nodiscard]] qint64 volume() const { return buy + sell + neutral; }
};

struct DayStatistics {
  QString symbol;
  QDate date;
  std::vector<Level> levels;  // highest price first
  qint64 trades = 0;
  double amount = 0;
  [[nodiscard]] qint64 volume() const {
    qint64 v = 0;
    for (const auto& l : levels) v += l.volume();
    return v;
  }
};

QString textOf(const Json& body, const char* key) {
  return body.is_object() && body.contains(key) && body[key].is_string() ? json::qstr(body[key]) : QString();
}

std::optional<int> intOf(const Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_number_integer()) return std::nullopt;
  return body[key].get<int>();
}

// The day's trades of the session asked for, grouped by price.
DayStatistics statisticsOf(const Universe& universe, const Json& body) {
  DayStatistics s;
  s.symbol = textOf(body, "symbol");
  s.date = QDate::fromString(textOf(body, "date"), QStringLiteral("yyyy-MM-dd"));
  const Security* security = universe.lookup(s.symbol);
  if (!security || !s.date.isValid()) return s;
  s.symbol = security->symbol;
  const int session = intOf(body, "sessionId").value_or(2);
  const bool filter = security->exchange == Exchange::us && session != 2;
  std::map<qint64, Level, std::greater<>> byPrice;  // thousandths
  for (const TapeTrade& t : TickTape::of(universe).day(s.symbol, s.date)) {
    if (filter && t.session != session) continue;
    const qint64 key = std::llround(t.price * 1000.0);
    Level& level = byPrice[key];
    level.price = static_cast<double>(key) / 1000.0;
    (t.direction == 'B' ? level.buy : t.direction == 'S' ? level.sell : level.neutral) += t.volume;
    ++s.trades;
    s.amount += t.price * static_cast<double>(t.volume);
  }
  for (auto& [key, level] : byPrice) s.levels.push_back(level);
  return s;
}

double percent(qint64 part, qint64 whole) {
  return whole > 0 ? std::round(static_cast<double>(part) * 10000.0 / static_cast<double>(whole)) / 100.0 : 0.0;
}

}  // namespace

Json tradeStatisticsDetail(const Universe& universe, const Json& body) {
  DayStatistics s = statisticsOf(universe, body);
  const qint64 total = s.volume();
  if (textOf(body, "sortField") == QLatin1String("volume")) {
    std::stable_sort(s.levels.begin(), s.levels.end(), [](const Level& a, const Level& b) { return a.volume() > b.volume(); });
  }
  const int pageSize = std::clamp(intOf(body, "pageSize").value_or(500), 0, 500);
  if (static_cast<int>(s.levels.size()) > pageSize) s.levels.resize(static_cast<std::size_t>(pageSize));
  Json list = Json::array();
  const std::string date = s.date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  for (const Level& l : s.levels) {
    list.push_back({{"symbol", s.symbol.toStdString()},
                    {"date", date},
                    {"price", l.price},
                    {"buyVolume", l.buy},
                    {"sellVolume", l.sell},
                    {"neutralVolume", l.neutral},
                    {"volume", l.volume()},
                    {"buyPercent", percent(l.buy, l.volume())},
                    {"sellPercent", percent(l.sell, l.volume())},
                    {"neutralPercent", percent(l.neutral, l.volume())},
                    {"totalPercent", percent(l.volume(), total)}});
  }
  return Json{{"list", list}};
}

Json tradeStatisticsOverview(const Universe& universe, const Json& body) {
  const DayStatistics s = statisticsOf(universe, body);
  if (s.trades == 0) return Json();
  qint64 buy = 0, sell = 0, neutral = 0;
  for (const Level& l : s.levels) {
    buy += l.buy;
    sell += l.sell;
    neutral += l.neutral;
  }
  const qint64 total = buy + sell + neutral;
  return Json{{"symbol", s.symbol.toStdString()},
              {"date", s.date.toString(QStringLiteral("yyyy-MM-dd")).toStdString()},
              {"avgPrice", total > 0 ? std::round(s.amount / static_cast<double>(total) * 1000.0) / 1000.0 : 0.0},
              {"totalNum", s.trades},
              {"totalVolume", total},
              {"totalBuyVolume", buy},
              {"totalSellVolume", sell},
              {"totalNeutralVolume", neutral}};
}

void installTradeStatisticsRoutes(const AddQuoteRoute& route, const Universe& universe) {
  const Universe* u = &universe;
  for (const auto& [service, v] : {std::pair{Service::quoteHk, QStringLiteral("/v3")}, std::pair{Service::quoteHs, QStringLiteral("/v1")},
                                   std::pair{Service::quoteUs, QStringLiteral("/v1")}}) {
    route(service, v + QStringLiteral("/trade/statistics/detail"), [u](const Json& b) { return tradeStatisticsDetail(*u, b); });
    route(service, v + QStringLiteral("/trade/statistics/overview"), [u](const Json& b) { return tradeStatisticsOverview(*u, b); });
  }
}

}  // namespace qorvi::sim
