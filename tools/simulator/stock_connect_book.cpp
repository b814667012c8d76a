#include "simulator/stock_connect_book.h"

#include "simulator/market_book.h"
#include "simulator/market_tab_listings.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace qorvi::sim {

namespace stock_connect {

namespace {

using market_tab::intAt;
using market_tab::mix;
using market_tab::round2;
using market_tab::round3;
using market_tab::textAt;

constexpr int kHistoryDays = 250;
constexpr int kMaxBalancePage = 30;

std::string text(const QString& s) { return s.toStdString(); }

quint64 textHash(const QString& text) {
  quint64 h = 0xcbf29ce484222325ULL;
  for (QChar c : text) h = (h ^ c.toLower().unicode()) * 0x100000001b3ULL;
  return h;
}

// A fraction in [0, 1) fixed by the seed and the parts.
double unit(quint64 seed, quint64 a, quint64 b = 0, quint64 c = 0) {
  return static_cast<double>(mix(seed ^ mix(a ^ mix(b ^ mix(c)))) >> 11) / 9007199254740992.0;
}

// Both Connect markets keep UTC+8.
const QTimeZone& zone() {
  static const QTimeZone z("Asia/Shanghai");
  return z;
}

struct Sessions {
  QTime morningOpen{9, 30};
  int morning = 0;  // minutes
  QTime afternoonOpen{13, 0};
  int afternoon = 0;
  [[nodiscard]] int total() const { return morning + afternoon; }
};

// Northbound trades in the mainland's hours, southbound in Hong Kong's (the
// morning only on a Hong Kong half day).
Sessions sessionsOf(const Universe& universe, bool southbound, QDate day) {
  if (!southbound) return Sessions{{9, 30}, 120, {13, 0}, 120};
  return Sessions{{9, 30}, 150, {13, 0}, universe.isHalfDay(Exchange::hk, day) ? 0 : 180};
}

QDate tradingDayOnOrBefore(QDate day) {
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  return day;
}

QDate previousTradingDay(QDate day) { return tradingDayOnOrBefore(day.addDays(-1)); }

// The newest day with flows at `now`: today once its session opened.
QDate latestDay(const QDateTime& now) {
  const QDateTime local = now.toTimeZone(zone());
  const QDate day = tradingDayOnOrBefore(local.date());
  if (day == local.date() && local.time() < QTime(9, 30)) return previousTradingDay(day);
  return day;
}

// Session minutes of `day` gone by at `now`.
int minutesDone(const Universe& universe, bool southbound, QDate day, const QDateTime& now) {
  const Sessions s = sessionsOf(universe, southbound, day);
  const QDateTime local = now.toTimeZone(zone());
  if (day < local.date()) return s.total();
  if (day > local.date()) return 0;
  const int t = local.time().msecsSinceStartOfDay() / 60'000;
  const int mo = s.morningOpen.msecsSinceStartOfDay() / 60'000, ao = s.afternoonOpen.msecsSinceStartOfDay() / 60'000;
  return std::clamp(t - mo, 0, s.morning) + std::clamp(t - ao, 0, s.afternoon);
}

QTime minuteTime(const Sessions& s, int k) {
  return k <= s.morning ? s.morningOpen.addSecs(60 * k) : s.afternoonOpen.addSecs(60 * (k - s.morning));
}

// The day's running net inflow after `k` of its minutes, for both markets.
double pathAt(const Universe& universe, bool southbound, QDate day, int k) {
  const quint64 dir = southbound ? 2 : 1;
  const quint64 jd = quint64(day.toJulianDay());
  const double total = (unit(universe.seed(), dir, jd, 1) - 0.5) * 30e8;
  // Within ±15 × 10^8 all day: the drift and the swing never add up past it.
  const double swing = (unit(universe.seed(), dir, jd, 2) - 0.5) * 6e8;
  const double phase = unit(universe.seed(), dir, jd, 3) * 6.28;
  const double n = sessionsOf(universe, southbound, day).total();
  const double x = double(k) / n;
  return total * x + swing * std::sin(M_PI * x) * (0.6 + 0.4 * std::sin(double(k) / 9.0 + phase));
}

double shareOf(const Universe& universe, bool southbound, const QString& market, QDate day) {
  if (market == u"ALL" || market.isEmpty()) return 1.0;
  const double sh = 0.35 + 0.3 * unit(universe.seed(), southbound ? 2 : 1, quint64(day.toJulianDay()), 4);
  return market == u"SZ" ? 1.0 - sh : sh;
}

// The day's whole turnover through the link.
double dayTurnover(const Universe& universe, bool southbound, QDate day) {
  const double u = unit(universe.seed(), southbound ? 2 : 1, quint64(day.toJulianDay()), 5);
  return southbound ? 300e8 + 600e8 * u : 1'000e8 + 800e8 * u;
}

QDate dateOf(const Json& body, const QDateTime& now) {
  const QDate latest = latestDay(now);
  const QDate asked = QDate::fromString(textAt(body, "date"), QStringLiteral("yyyy-MM-dd"));
  if (!asked.isValid() || asked > latest) return latest;
  return tradingDayOnOrBefore(asked);
}

QString marketOf(const Json& body) {
  const QString m = textAt(body, "market").toUpper();
  return m == u"SH" || m == u"SZ" ? m : QStringLiteral("ALL");
}

QString dayText(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// The link's figures of one stock on a day.
struct StockFlow {
  double buy = 0, sell = 0;
  double holdings = 0, holdingsBefore = 0;
};

double holdingRatio(const Universe& universe, const QString& symbol, QDate day) {
  const quint64 h = textHash(symbol);
  const double base = 0.02 + 0.14 * unit(universe.seed(), h, 11);
  const double phase = unit(universe.seed(), h, 12) * 6.28;
  return base + 0.006 * std::sin(double(day.toJulianDay()) / 13.0 + phase) +
         0.002 * (unit(universe.seed(), h, quint64(day.toJulianDay()), 13) - 0.5);
}

StockFlow flowOf(const Universe& universe, const Security& s, const BookQuote& q, QDate day) {
  const quint64 h = textHash(s.symbol);
  const double share = 0.08 + 0.17 * unit(universe.seed(), h, 21);
  const double tilt = (unit(universe.seed(), h, quint64(day.toJulianDay()), 22) - 0.5) * 0.4;
  StockFlow f;
  f.buy = q.amount * share * (0.5 + tilt);
  f.sell = q.amount * share * (0.5 - tilt);
  const double shares = double(q.circulationShares);
  f.holdings = std::round(shares * holdingRatio(universe, s.symbol, day));
  f.holdingsBefore = std::round(shares * holdingRatio(universe, s.symbol, previousTradingDay(day)));
  return f;
}

QString rowMarket(const Security& s) { return s.symbol.section(u'.', -1).toUpper(); }

}  // namespace

double netInflow(const Universe& universe, bool southbound, const QString& market, QDate day, const QDateTime& now) {
  if (!Universe::isTradingDay(day)) return 0;
  const int k = minutesDone(universe, southbound, day, now);
  return std::round(pathAt(universe, southbound, day, k) * shareOf(universe, southbound, market, day));
}

Json connectBalance(const Universe& universe, bool southbound, const Json& body, const QDateTime& now) {
  const QDate date = dateOf(body, now);
  const QString market = marketOf(body);
  const int period = intAt(body, "period", 1);
  const double quota = southbound ? kSouthboundQuota : kNorthboundQuota;
  // Days newest first, gathered into the period's groups.
  std::vector<std::vector<QDate>> groups;
  QDate day = date;
  for (int i = 0; i < kHistoryDays; ++i, day = previousTradingDay(day)) {
    const bool sameGroup = !groups.empty() && [&] {
      const QDate last = groups.back().front();
      if (period == 2) return last.weekNumber() == day.weekNumber() && std::abs(last.daysTo(day)) < 7;
      if (period == 3) return last.year() == day.year() && last.month() == day.month();
      return false;
    }();
    if (sameGroup) groups.back().push_back(day);
    else groups.push_back({day});
  }
  std::vector<Json> rows;
  rows.reserve(groups.size());
  for (const auto& days : groups) {
    double inflow = 0;
    for (QDate d : days) inflow += netInflow(universe, southbound, market, d, now);
    const double lastDay = netInflow(universe, southbound, market, days.front(), now);
    rows.push_back(Json{{"dailyQuota", quota},
                        {"market", text(market)},
                        {"netTurnoverIn", inflow},
                        {"surplusQuota", quota - std::max(0.0, lastDay)},
                        {"time", text(dayText(days.front()))}});
  }
  return market_tab::pageEnvelope(std::move(rows), intAt(body, "pageNum", 1),
                                  std::clamp(intAt(body, "pageSize", 1), 1, kMaxBalancePage));
}

Json netTurnover(const Universe& universe, bool southbound, const QDateTime& now) {
  const QDate day = latestDay(now);
  const int done = minutesDone(universe, southbound, day, now);
  const Sessions sessions = sessionsOf(universe, southbound, day);
  Json list = Json::array();
  for (int k = 0; k <= done; ++k) {
    const QDateTime at(day, minuteTime(sessions, k), zone());
    list.push_back({{"netTurnoverIn", std::round(pathAt(universe, southbound, day, k))},
                    {"time", text(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))}});
  }
  return list;
}

Json turnoverFlow(const Universe& universe, const Json& body, const QDateTime& now) {
  const bool southbound = textAt(body, "direction").toUpper() == u"SB";
  const QDate date = dateOf(body, now);
  std::vector<Json> rows;
  QDate day = date;
  for (int i = 0; i < kHistoryDays; ++i, day = previousTradingDay(day)) {
    const double part = double(minutesDone(universe, southbound, day, now)) / sessionsOf(universe, southbound, day).total();
    const double turnover = std::round(dayTurnover(universe, southbound, day) * part);
    const double net = netInflow(universe, southbound, QStringLiteral("ALL"), day, now);
    rows.push_back(Json{{"buyBalance", std::round((turnover + net) / 2.0)},
                        {"direction", southbound ? "SB" : "NB"},
                        {"market", "ALL"},
                        {"netBuyingTurnover", net},
                        {"sellBalance", std::round((turnover - net) / 2.0)},
                        {"time", text(dayText(day))},
                        {"turnover", turnover}});
  }
  return market_tab::pageEnvelope(std::move(rows), intAt(body, "pageNum", 1), intAt(body, "pageSize", 1));
}

Json rank(const Universe& universe, bool southbound, const QString& kind, const Json& body, const QDateTime& now) {
  const QDate day = latestDay(now);
  std::vector<Json> rows;
  for (const QString& symbol : connectEligible(southbound)) {
    const Security* s = universe.lookup(symbol);
    if (!s) continue;
    const BookQuote q = MarketBook::quote(universe, *s, now);
    const StockFlow f = flowOf(universe, *s, q, day);
    Json row = Json::object();
    if (kind == u"changeRate") {
      row["amount"] = std::round(q.amount);
      row["amplitude"] = round2(q.amplitude);
      row["change"] = round3(q.change);
      row["changeRate"] = round2(q.changeRate);
      row["last"] = round3(q.last);
      row["market"] = text(rowMarket(*s));
      row["name"] = text(s->nameSc);
      row["preClose"] = round3(q.preClose);
      row["symbol"] = text(s->symbol);
      row["time"] = text(q.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
      row["volume"] = double(q.volume);
    } else if (kind == u"shareholdings") {
      const double increase = f.holdings - f.holdingsBefore;
      row["date"] = text(dayText(day));
      row["market"] = text(rowMarket(*s));
      row["name"] = text(s->nameSc);
      row["shareholdings"] = f.holdings;
      row["shareholdingsAmount"] = std::round(f.holdings * q.last);
      // Ratios are fractions (0.0375 is 3.75 %), six decimals.
      const auto ratio = [](double x) { return std::round(x * 1e6) / 1e6; };
      row["shareholdingsRatio"] = q.circulationShares > 0 ? ratio(f.holdings / double(q.circulationShares)) : 0.0;
      row["sharesIncrease"] = increase;
      row["sharesIncreaseAmount"] = std::round(increase * q.last);
      row["sharesIncreaseRatio"] = f.holdingsBefore > 0 ? ratio(increase / f.holdingsBefore) : 0.0;
      row["symbol"] = text(s->symbol);
    } else {
      const double net = f.buy - f.sell;
      row["date"] = text(dayText(day));
      row["market"] = text(rowMarket(*s));
      row["name"] = text(s->nameSc);
      row["netBuyingShares"] = q.last > 0 ? std::round(net / q.last) : 0.0;
      row["netTurnoverIn"] = std::round(net);
      row["symbol"] = text(s->symbol);
    }
    rows.push_back(std::move(row));
  }
  market_tab::sortRows(rows, textAt(body, "sortField"), intAt(body, "sortType", 1));
  return market_tab::pageEnvelope(std::move(rows), intAt(body, "pageNum", 1), intAt(body, "pageSize", 20));
}

Json tradedRank(const Universe& universe, const Json& body, const QDateTime& now) {
  const bool southbound = textAt(body, "direction").toUpper() == u"SB";
  const QDate day = latestDay(now);
  std::vector<Json> rows;
  for (const QString& symbol : connectEligible(southbound)) {
    const Security* s = universe.lookup(symbol);
    if (!s) continue;
    const BookQuote q = MarketBook::quote(universe, *s, now);
    const StockFlow f = flowOf(universe, *s, q, day);
    const auto buy = static_cast<qint64>(std::llround(f.buy));
    const auto sell = static_cast<qint64>(std::llround(f.sell));
    rows.push_back(Json{{"buyTurnover", buy},
                        {"date", text(dayText(day))},
                        {"direction", southbound ? "SB" : "NB"},
                        {"market", text(rowMarket(*s))},
                        {"name", text(s->nameSc)},
                        {"netTurnoverIn", buy - sell},
                        {"sellTurnover", sell},
                        {"symbol", text(s->symbol)},
                        {"turnover", buy + sell}});
  }
  market_tab::sortRows(rows, QStringLiteral("turnover"), 1);
  Json list = Json::array();
  for (std::size_t i = 0; i < std::min<std::size_t>(10, rows.size()); ++i) list.push_back(std::move(rows[i]));
  return list;
}

}  // namespace stock_connect

void installStockConnectRoutes(const QuoteRouteAdder& route, const AddRoute& add, const Universe& universe,
                               std::function<QDateTime()> now) {
  using namespace stock_connect;
  const Universe* u = &universe;
  struct Path {
    const char* path;
    Service service;
    std::function<Json(const Json&)> build;
  };
  const std::vector<Path> paths = {
      {"/v3/stockConnect/connectBalance", Service::quoteHk,
       [u, now](const Json& b) { return connectBalance(*u, false, b, now()); }},
      {"/v1/stockConnect/connectBalance", Service::quoteHs,
       [u, now](const Json& b) { return connectBalance(*u, true, b, now()); }},
      {"/v3/stockConnect/netTurnover", Service::quoteHk, [u, now](const Json&) { return netTurnover(*u, false, now()); }},
      {"/v1/stockConnect/netTurnover", Service::quoteHs, [u, now](const Json&) { return netTurnover(*u, true, now()); }},
      {"/v3/stockConnect/turnoverFlow", Service::quoteHk, [u, now](const Json& b) { return turnoverFlow(*u, b, now()); }},
      {"/v3/stockConnect/rank/traded", Service::quoteHk, [u, now](const Json& b) { return tradedRank(*u, b, now()); }},
      {"/v3/stockConnect/rank/shareholdings", Service::quoteHk,
       [u, now](const Json& b) { return rank(*u, true, QStringLiteral("shareholdings"), b, now()); }},
      {"/v1/stockConnect/rank/shareholdings", Service::quoteHs,
       [u, now](const Json& b) { return rank(*u, false, QStringLiteral("shareholdings"), b, now()); }},
      {"/v3/stockConnect/rank/changeRate", Service::quoteHk,
       [u, now](const Json& b) { return rank(*u, true, QStringLiteral("changeRate"), b, now()); }},
      {"/v1/stockConnect/rank/changeRate", Service::quoteHs,
       [u, now](const Json& b) { return rank(*u, false, QStringLiteral("changeRate"), b, now()); }},
      {"/v3/stockConnect/rank/netTurnoverIn", Service::quoteHk,
       [u, now](const Json& b) { return rank(*u, true, QStringLiteral("netTurnoverIn"), b, now()); }},
      {"/v1/stockConnect/rank/netTurnoverIn", Service::quoteHs,
       [u, now](const Json& b) { return rank(*u, false, QStringLiteral("netTurnoverIn"), b, now()); }},
  };
  for (const Path& p : paths) {
    const QString path = QString::fromLatin1(p.path);
    route(p.service, path, p.build);
    // Every other quote service knows no such path.
    for (Service other : {Service::quoteHk, Service::quoteHs, Service::quoteUs}) {
      if (other == p.service) continue;
      add(other, path, [path](const RecordedRequest&) {
        return HttpReply::quote(nullptr, QStringLiteral("404"), QStringLiteral("no such path: ") + path);
      });
    }
  }
}

}  // namespace qorvi::sim
