#include "simulator/quote_routes.h"

#include "simulator/fund_listing.h"
#include "simulator/tick_tape.h"
#include "simulator/trade_statistics_routes.h"

#include "simulator/order_book_state.h"
#include "simulator/premium_book.h"

#include "simulator/chart_series.h"

#include "clock/clock.h"
#include "simulator/capital_flow_book.h"
#include "compression/gzip.h"
#include "simulator/company_data_book.h"
#include "simulator/dashboard_figures.h"
#include "simulator/intraday_feed.h"
#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/market_feed.h"
#include "simulator/market_tab_listings.h"
#include "simulator/market_tab_routes.h"
#include "simulator/us_rank_book.h"
#include "simulator/warrant_trade_book.h"
#include "simulator/watchlist_row_kinds.h"
#include "simulator/well_known_listings.h"

#include <QDateTime>
#include <algorithm>
#include <QRegularExpression>
#include <QTimeZone>
#include <QStringList>

namespace qorvi::sim {

namespace {

// "/makeNew/listedV": the Hong Kong listings whose day lies between
// "startDate" and "endDate" (yyyy-MM-dd; the Hong Kong today when missing or
// unreadable) — the IPO ranking's listings and the day's two debuts — in
// listing-day order ("sortOrder" "DESC" turns it round).
Json listedInWindow(const Universe& universe, const Json& body) {
  const QDate today = clock::defaultClock().todayIn(clock::kHongKong);
  const auto day = [&](const char* key) {
    const QDate d = body.is_object() && body.contains(key) && body[key].is_string()
                        ? QDate::fromString(json::qstr(body[key]), Qt::ISODate)
                        : QDate();
    return d.isValid() ? d : today;
  };
  const QDate from = day("startDate");
  const QDate to = day("endDate");
  struct Row {
    QDate date;
    Json json;
  };
  std::vector<Row> rows;
  const auto add = [&](const QString& symbol, const QString& name, QDate date, double firstDayChangeRate) {
    if (date < from || date > to) return;
    rows.push_back({date,
                    Json{{"stockCode", symbol.section(u'.', 0, 0).toStdString()},
                         {"stockName", name.toStdString()},
                         {"symbol", symbol.toStdString()},
                         {"listedDate", date.toString(Qt::ISODate).toStdString()},
                         {"firstDayChangeRate", firstDayChangeRate}}});
  };
  for (const NewListing& l : ipoListings(universe, today)) {
    const auto security = universe.find(l.symbol);
    add(l.symbol, security ? security->nameSc : l.symbol, l.listingDate, l.firstDayChangeRate);
  }
  add(QStringLiteral("09999.hk"), QStringLiteral("曜石科技"), today, 0);
  add(QStringLiteral("09998.hk"), QStringLiteral("澄海生物-B"), today, 0);
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.date < b.date; });
  const bool descending = body.is_object() && body.value("sortOrder", Json("ASC")) == Json("DESC");
  if (descending) std::reverse(rows.begin(), rows.end());
  Json list = Json::array();
  for (Row& r : rows) list.push_back(std::move(r.json));
  return list;
}

double quotePrice(qint64 thousandths) { return static_cast<double>(thousandths) / 1000.0; }

// The simulator's clock, so a fake clock moves the prices the client sees.
QDateTime quoteNow() { return clock::defaultClock().nowUtc(); }

QDate quoteTradingDay() {
  QDate day = clock::defaultClock().todayIn(clock::kHongKong);
  while (!Universe::isTradingDay(day)) day = day.addDays(-1);
  return day;
}

Json quoteSymbolsOf(const Json& body) {
  if (body.is_object() && body.contains("symbols") && body["symbols"].is_array()) return body["symbols"];
  return Json::array();
}

QString quoteSymbolOf(const Json& body) {
  if (body.is_object() && body.contains("symbol") && body["symbol"].is_string()) return json::qstr(body["symbol"]);
  return {};
}

QString quoteNameOf(const Security& s) { return s.nameSc; }

// The Hong Kong dollar and renminbi counters of one stock.
const std::pair<const char*, const char*> kDualCounters[] = {{"00700.hk", "80700.hk"}, {"02318.hk", "82318.hk"}};

// A US stock's pre-market (-1) or after-hours (-2) snapshot: the session's
// price against its reference (the previous close before the open, the close
// after it), a range around both and the session's share of the day's volume,
// timed at the clock's New York minute inside the session or the session's end.
Json usSessionSnapshot(const Universe& universe, const Security& s, int sessionId, const QDateTime& now) {
  Json snapshot = quoteSnapshotJson(universe, s, quoteTradingDay());
  const us_rank::SessionQuote q = us_rank::sessionQuote(universe, s, sessionId, now);
  const BookQuote day = MarketBook::quote(universe, s, now);
  const double base = sessionId == -1 ? day.preClose : day.last;
  const QDateTime ny = now.toTimeZone(QTimeZone(clock::kNewYork));
  const QTime start = sessionId == -1 ? QTime(4, 0) : QTime(16, 0);
  const QTime end = sessionId == -1 ? QTime(9, 29) : QTime(19, 59);
  QDate date = ny.date();
  if (sessionId == -2 && ny.time() < start) date = date.addDays(-1);
  while (!Universe::isTradingDay(date)) date = date.addDays(-1);
  const QTime at = date == ny.date() && ny.time() >= start && ny.time() <= end ? QTime(ny.time().hour(), ny.time().minute())
                                                                              : end;
  const double share = sessionId == -1 ? 0.03 : 0.02;
  const qint64 volume = static_cast<qint64>(static_cast<double>(s.baseVolume) * share);
  snapshot["last"] = q.last;
  snapshot["price"] = q.last;
  snapshot["change"] = q.change;
  snapshot["changeRate"] = q.changeRate;
  snapshot["preClose"] = market_tab::round3(base);
  snapshot["open"] = market_tab::round3(base);
  snapshot["high"] = market_tab::round3(std::max(base, q.last) * 1.004);
  snapshot["low"] = market_tab::round3(std::min(base, q.last) * 0.996);
  snapshot["volume"] = volume;
  snapshot["amount"] = market_tab::round2(static_cast<double>(volume) * (base + q.last) / 2.0);
  snapshot["time"] = QDateTime(date, at, QTimeZone(clock::kNewYork)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  return snapshot;
}

Json quoteStaticInfo(const Universe& universe, const Security& s) {
  Json info = Json::object();
  info["symbol"] = s.symbol.toStdString();
  info["name"] = quoteNameOf(s).toStdString();
  info["currency"] = s.currency.toStdString();
  info["lotSize"] = s.lotSize;
  info["market"] = s.symbol.section(u'.', -1).toUpper().toStdString();
  // The server's kind codes (dashboard_figures.h); a warrant's sub-kind and
  // the stock it is written on, a fund's class.
  info["stockType"] = dashboard_figures::stockTypeCode(universe, s);
  if (const BookWarrant* w = universe.book().warrant(s.symbol)) {
    info["warrantType"] = w->type.toStdString();
    info["stockOwner"] = w->underlying.toUpper().toStdString();
  }
  // Stock Connect: a southbound stock through both links, a northbound A
  // share through its own exchange's; the other leg of an A/H pair.
  const bool hk = s.exchange == Exchange::hk;
  const bool south = hk && connectEligible(true).contains(s.symbol);
  const bool north = !hk && connectEligible(false).contains(s.symbol);
  if (s.exchange == Exchange::hk || s.exchange == Exchange::sh || s.exchange == Exchange::sz) {
    info["hkConnectSh"] = south ? "Y" : "N";
    info["hkConnectSz"] = south ? "Y" : "N";
    info["shConnectHk"] = north && s.exchange == Exchange::sh ? "Y" : "N";
    info["szConnectHk"] = north && s.exchange == Exchange::sz ? "Y" : "N";
  }
  for (const AhPair& pair : ahPairs()) {
    if (pair.hSymbol == s.symbol) info["hsSymbol"] = pair.aSymbol.toUpper().toStdString();
    if (pair.aSymbol == s.symbol) info["hkSymbol"] = pair.hSymbol.toUpper().toStdString();
  }
  // Both counters of a dual-counter stock name both.
  for (const auto& [hkd, rmb] : kDualCounters) {
    if (s.symbol != QLatin1String(hkd) && s.symbol != QLatin1String(rmb)) continue;
    info["hkdConnectRmb"] = "Y";
    info["hkdSymbol"] = hkd;
    info["rmbSymbol"] = rmb;
  }
  info["securityStatus"] = securityStatusCode(s.symbol);
  info["listingDate"] = dashboard_figures::listingDate(universe, s).toString(Qt::ISODate).toStdString();
  // The market's state on its own clock, as the simulator's clock reads it.
  info["marketStatus"] = universe.marketStatus(s.exchange, quoteNow());
  return info;
}

// Each element of `symbols` the universe knows, mapped by `f`; unknown ones are left out.
template <class F>
Json eachKnownSecurity(const Universe& universe, const Json& symbols, F&& f) {
  Json out = Json::array();
  for (const auto& s : symbols) {
    if (!s.is_string()) continue;
    if (auto security = universe.find(json::qstr(s))) out.push_back(f(*security));
  }
  return out;
}

// The Hong Kong spread table of `category`: every band's step is the one
// the simulator's own prices keep (Universe::hongKongTick).
void appendHongKongSpreads(Json& bands, const char* category) {
  static constexpr double kBounds[] = {0.01, 0.25, 0.5, 10.0, 20.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 9995.0};
  for (std::size_t i = 0; i + 1 < std::size(kBounds); ++i) {
    const double spread = double(Universe::hongKongTick(kBounds[i] * 1000.0)) / 1000.0;
    bands.push_back({{"category", category}, {"low", kBounds[i]}, {"high", kBounds[i + 1]}, {"spread", spread}});
  }
}

}  // namespace

Json quoteSnapshotJson(const Universe& universe, const Security& s, QDate date) {
  // A past day is priced at its close; today on the clock.
  const QDateTime now = quoteNow();
  const QDateTime at = date < now.date() ? QDateTime(date, QTime(23, 0), QTimeZone::utc()) : now;
  return book_routes::snapshot(universe, s, at);
}

QString quoteTokenProblem(const QByteArray& token, const QString& path, const QString& password) {
  if (token.isEmpty()) return QStringLiteral("no token");
  static const QRegularExpression shape(QStringLiteral("^([^&]+)&([0-9a-f]{32})&([0-9]{1,16})$"));
  const auto m = shape.match(QString::fromUtf8(token));
  if (!m.hasMatch()) return QStringLiteral("malformed token");
  if (m.captured(1) != QLatin1String(kQuoteAppId)) return QStringLiteral("wrong app id");
  if (m.captured(2) != quoteTokenDigest(path, m.captured(3).toLongLong(), password)) {
    return QStringLiteral("token digest mismatch");
  }
  return {};
}

HttpReply quoteGzipped(const Json& body) {
  Json env = {{"code", "200"}, {"msg", "success"}, {"body", body}};
  HttpReply reply = HttpReply::raw(200, compression::gzip(json::toBytes(env)), "application/json;charset=UTF-8");
  reply.withHeader("Content-Encoding", "gzip");
  return reply;
}

void installQuoteRoutes(const AddRoute& add, const Universe& universe, std::function<QString()> password,
                        std::function<const FundListing*()> funds) {
  const Universe* u = &universe;
  // One route: the token checked over the path the client signed, the answer
  // built from the request's JSON body.
  const auto route = [&add, password](Service service, const QString& path, std::function<Json(const Json&)> build,
                                      const char* member = "body") {
    const QString signedPath = service == Service::quoteIpo && path.startsWith(u"/api/") ? path.mid(4) : path;
    add(service, path, [password, signedPath, build, member](const RecordedRequest& r) {
      const QString problem = quoteTokenProblem(r.header("token"), signedPath, password());
      if (!problem.isEmpty()) return HttpReply::json({{"code", "401"}, {"msg", problem.toStdString()}, {"body", nullptr}});
      const Json body = r.json().value_or(Json::object());
      return HttpReply::json({{"code", "200"}, {"msg", "success"}, {member, build(body)}});
    });
  };

  // A security the quote service has no snapshot of is left out of the
  // snapshots and answered by name alone.
  const auto snapshots = [u](const Json& body) {
    const QDate day = quoteTradingDay();
    Json out = Json::array();
    for (Json& snapshot : eachKnownSecurity(*u, quoteSymbolsOf(body), [&](const Security& s) {
           return isUnquoted(s.symbol) ? Json() : quoteSnapshotJson(*u, s, day);
         })) {
      if (!snapshot.is_null()) out.push_back(std::move(snapshot));
    }
    return out;
  };
  // Index snapshots, the company-data book's industry indexes ("HY<code>.HK") included.
  const auto indexSnapshots = [u, snapshots](const Json& body) {
    Json out = snapshots(body);
    for (const auto& s : quoteSymbolsOf(body)) {
      if (!s.is_string()) continue;
      if (auto industry = CompanyDataBook::industryIndexSnapshot(json::qstr(s))) out.push_back(std::move(*industry));
    }
    return out;
  };
  const auto basicQuotes = [u](const Json& body) {
    const QDate day = quoteTradingDay();
    // A US answer names the session it was asked for, as the client checks.
    const Json session = body.contains("sessionId") && body["sessionId"].is_number_integer() ? body["sessionId"] : Json();
    return eachKnownSecurity(*u, quoteSymbolsOf(body), [&](const Security& s) {
      Json row{{"symbol", s.symbol.toStdString()}, {"name", quoteNameOf(s).toStdString()}};
      if (!isUnquoted(s.symbol)) {
        Json snapshot = quoteSnapshotJson(*u, s, day);
        if (s.exchange == Exchange::us && !session.is_null()) {
          // Pre-market (-1) and after hours (-2) answer that session's figures.
          const int id = session.get<int>();
          if (id == -1 || id == -2) snapshot = usSessionSnapshot(*u, s, id, quoteNow());
          snapshot["sessionId"] = session;
        }
        row["snapshot"] = std::move(snapshot);
      }
      return row;
    });
  };
  const auto staticInfos = [u](const Json& body) {
    return eachKnownSecurity(*u, quoteSymbolsOf(body), [u](const Security& s) { return quoteStaticInfo(*u, s); });
  };
  const auto plateRank = [u](Exchange market) {
    return [u, market](const Json& body) { return book_routes::rankIndustry(*u, market, body, quoteNow()); };
  };
  // Every period, paging by "date", the three adjustments; points of one or five days.
  const auto kline = [u](const Json& body) { return chart::klineListBody(*u, body, quoteNow()); };
  const auto trend = [u](const Json& body) { return chart::trendBody(*u, body, quoteNow()); };
  const auto miniTrend = [u](const Json& body) {
    const QDateTime now = quoteNow();
    return eachKnownSecurity(*u, quoteSymbolsOf(body), [&](const Security& s) { return miniTrendJson(*u, s, now); });
  };
  const auto constituents = [u](const Json& body) { return book_routes::constituents(*u, body, quoteNow()); };
  // The 60 trading days (capital_flow_book.h).
  const auto capitalFlowDaily = [u](const Json& body) { return capital_flow::dailyJson(*u, quoteSymbolOf(body), quoteNow()); };
  // Today's minutes and the distribution so far (capital_flow_book.h).
  const auto capitalFlow = [u](const Json& body) { return capital_flow::flowJson(*u, quoteSymbolOf(body), quoteNow()); };
  const auto capitalDistribution = [u](const Json& body) {
    return capital_flow::distributionJson(*u, quoteSymbolOf(body), quoteNow());
  };
  // The live book the order pushes change too.
  const auto orderBook = [u](const Json& body) {
    const QString symbol = quoteSymbolOf(body);
    const auto s = u->find(symbol);
    const auto bar = s ? u->bar(s->symbol, quoteTradingDay()) : std::nullopt;
    const double last = bar ? quotePrice(bar->close) : s ? quotePrice(s->basePrice) : 1.0;
    const auto& book = OrderBookState::of(*u).book(symbol, last);
    return OrderBookState::toJson(book, quoteNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  };
  // Days back from the one asked, never past the market's session day: before
  // the open that is the last session's, as the tape answers (tick_tape.h), so
  // the list's first day has trades whatever the machine's date or hour.
  const auto tradeDays = [u](Exchange exchange) {
    return [u, exchange](const Json& body) {
      const QDate session = TickTape::of(*u).tradingDayIn(exchange);
      const bool asked = body.is_object() && body.contains("date") && body["date"].is_string();
      QDate day = asked ? QDate::fromString(QString::fromStdString(body["date"].get<std::string>()), Qt::ISODate) : QDate();
      if (!day.isValid() || day > session) day = session;
      Json list = Json::array();
      for (int i = 0; i < 27; ++i, day = day.addDays(-1)) {
        list.push_back({{"date", day.toString(Qt::ISODate).toStdString()}, {"status", Universe::isTradingDay(day) ? "Y" : "N"}});
      }
      return Json{{"list", list}};
    };
  };

  for (const auto& [service, v] : {std::pair{Service::quoteHk, QStringLiteral("/v3")}, std::pair{Service::quoteHs, QStringLiteral("/v1")},
                                   std::pair{Service::quoteUs, QStringLiteral("/v1")}}) {
    route(service, v + QStringLiteral("/stock/quote"), basicQuotes);
    route(service, v + QStringLiteral("/stock/quote/extend"), snapshots);
    route(service, v + QStringLiteral("/index/quote"), indexSnapshots);
    route(service, (service == Service::quoteHk ? QStringLiteral("/v4") : v) + QStringLiteral("/stock/basic/info"), staticInfos);
    route(service, v + QStringLiteral("/rank/industry"),
          plateRank(service == Service::quoteHk ? Exchange::hk : service == Service::quoteHs ? Exchange::sh : Exchange::us));
    route(service, v + QStringLiteral("/chart/kline/list"), kline);
    route(service, v + QStringLiteral("/chart/trend"), trend);
    route(service, v + QStringLiteral("/chart/trend/mini"), miniTrend);
    route(service, v + QStringLiteral("/index/constituent"), constituents);
    route(service, v + QStringLiteral("/capital/flow"), capitalFlow);
    route(service, v + QStringLiteral("/capital/flow/daily"), capitalFlowDaily);
    route(service, v + QStringLiteral("/capital/distribution"), capitalDistribution);
    // The day's tape, paged from a cursor backwards (tick_tape.h).
    route(service, v + QStringLiteral("/trade/list"), [u](const Json& b) { return TickTape::of(*u).tradeList(b); });
    route(service, v + QStringLiteral("/order/latest"), orderBook);
    route(service, v + QStringLiteral("/utils/tradeStatus"),
          tradeDays(service == Service::quoteHk ? Exchange::hk : service == Service::quoteHs ? Exchange::sh : Exchange::us));
  }
  // The trade statistics of a day's tape (trade_statistics_routes.h).
  installTradeStatisticsRoutes([&route](Service service, const QString& path, std::function<Json(const Json&)> build) {
    route(service, path, std::move(build));
  }, universe);
  // The market tab's rankings and statistics, Stock Connect (market_tab_routes.h).
  installMarketTabRoutes([&route](Service service, const QString& path, std::function<Json(const Json&)> build) {
    route(service, path, std::move(build));
  }, add, universe, [] { return quoteNow(); });
  // Hong Kong only.
  route(Service::quoteHk, QStringLiteral("/v3/warrant/quote/extend"), [u](const Json& body) {
    const QDateTime now = quoteNow();
    return eachKnownSecurity(*u, quoteSymbolsOf(body), [&](const Security& s) { return book_routes::warrantRow(*u, s, now); });
  });
  // The market book's lists.
  route(Service::quoteHk, QStringLiteral("/v3/etf/list"), [u](const Json& body) { return book_routes::etfList(*u, body, quoteNow()); });
  route(Service::quoteHk, QStringLiteral("/v3/etf/issuer"), [u](const Json&) { return book_routes::etfIssuers(u->book()); });
  route(Service::quoteHk, QStringLiteral("/v3/etf/area"), [u](const Json&) { return book_routes::etfAreas(u->book()); });
  route(Service::quoteHk, QStringLiteral("/v3/etf/direction"), [u](const Json&) { return book_routes::etfDirections(u->book()); });
  route(Service::quoteHk, QStringLiteral("/v3/warrant/list"), [u](const Json& body) { return book_routes::warrantList(*u, body, quoteNow()); });
  route(Service::quoteHk, QStringLiteral("/v3/warrant/issuer"), [u](const Json&) { return book_routes::warrantIssuers(u->book()); });
  route(Service::quoteHk, QStringLiteral("/v3/rank/stock"), [u](const Json& body) { return book_routes::rankStock(*u, body, quoteNow()); });
  route(Service::quoteHk, QStringLiteral("/v3/order/brokerList"), [](const Json& body) {
    // Empty queues; BrokerBook (broker_book.h) serves live ones.
    const Json empty{{"time", nullptr}, {"detail", Json::array()}};
    return Json{{"symbol", quoteSymbolOf(body).toStdString()}, {"buy", empty}, {"sell", empty}};
  });
  route(Service::quoteHk, QStringLiteral("/v3/warrant/trade/rank"), [u](const Json& body) {
    return warrant_trade::rank(*u, body, quoteNow());
  });
  route(Service::quoteHk, QStringLiteral("/v3/warrant/trade/statistics"), [](const Json&) {
    return warrant_trade::statistics(quoteNow());
  });
  // The other listings of a company (premium_book.h).
  route(Service::quoteHk, QStringLiteral("/v3/stock/market/premium"), [u](const Json& body) {
    Json out = Json::array();
    for (const auto& s : quoteSymbolsOf(body)) {
      if (!s.is_string()) continue;
      if (auto record = premium::marketPremium(*u, json::qstr(s), quoteNow())) out.push_back(std::move(*record));
    }
    return out;
  });
  // The exchange's whole spread table: a step for every price a security
  // can trade at, as the live quotes lie on it.
  route(Service::quoteHk, QStringLiteral("/v3/stock/spread"), [](const Json&) {
    Json bands = Json::array();
    appendHongKongSpreads(bands, "ALL");
    return bands;
  });
  route(Service::quoteHk, QStringLiteral("/v3/stock/broker/statistics"), [](const Json& body) {
    return Json{{"symbol", quoteSymbolOf(body).toStdString()}, {"updateTime", nullptr}, {"buy", Json::array()},
                {"sell", Json::array()}};
  });
  // The mainland.
  route(Service::quoteHs, QStringLiteral("/v1/stock/market/premium"), [u](const Json& body) {
    Json list = Json::array();
    for (const auto& s : quoteSymbolsOf(body)) {
      if (!s.is_string()) continue;
      if (auto record = premium::abPremium(*u, json::qstr(s), quoteNow())) list.push_back(std::move(*record));
    }
    return Json{{"list", list}};
  });
  // The US.
  route(Service::quoteUs, QStringLiteral("/v1/utils/tradingSessionStatus"), [](const Json&) {
    return Json{{"status", 1}, {"time", clock::defaultClock().nowUtc().toString(Qt::ISODate).toStdString()}};
  });
  route(Service::quoteUs, QStringLiteral("/v1/rank/stock"), [u](const Json& body) { return us_rank::stockRank(*u, body, quoteNow()); });
  route(Service::quoteUs, QStringLiteral("/v1/etf/list"), [u](const Json& body) { return us_rank::etfList(*u, body, quoteNow()); });
  route(Service::quoteUs, QStringLiteral("/v1/rank/etf"), [u](const Json& body) { return us_rank::etfRank(*u, body, quoteNow()); });
  // IPO data, under the base's "/api".
  route(Service::quoteIpo, QStringLiteral("/api/makeNew/listedV"), [u](const Json& body) { return listedInWindow(*u, body); });
  route(Service::quoteIpo, QStringLiteral("/api/makeNew/getToBeListedList"), [](const Json&) {
    return Json::array({{{"stockCode", "09997"}}});
  });

  // The broker APIs' market-data paths, in the broker's envelope.
  add(Service::api, QStringLiteral("/sys/stock/spread"), [](const RecordedRequest&) {
    // Stocks, bonds, warrants, funds and trusts all trade on the one grid
    // the simulator's prices lie on; "ALL" is the table of securities
    // without a category.
    Json bands = Json::array();
    for (const char* category : {"01", "03", "04", "05", "11", "ALL"}) appendHongKongSpreads(bands, category);
    bands.push_back({{"category", "02"}, {"low", 0.01}, {"high", 1.0}, {"spread", 0.01}});
    return HttpReply::success({{"spreadInfos", std::move(bands)}});
  });
  add(Service::trade, QStringLiteral("/account/getIPOList/v1"), [](const RecordedRequest& r) {
    // Only a signed-in account's session lists what it can subscribe.
    if (!r.hasHeader("Trade-Session")) return HttpReply::success({{"output", Json::array()}});
    return HttpReply::success({{"output", Json::array({{{"stockCode", "09999"}}, {{"stockCode", "09998"}}, {{"stockCode", "09997"}}})}});
  });
  add(Service::api, QStringLiteral("/fundInfo/daily/performance"), [funds](const RecordedRequest& r) {
    const FundListing* listing = funds ? funds() : nullptr;
    const Json body = r.json().value_or(Json::object());
    Json map = Json::object();
    if (body.is_object() && body.contains("isins") && body["isins"].is_array()) {
      for (const auto& isin : body["isins"]) {
        if (!isin.is_string()) continue;
        const std::string id = isin.get<std::string>();
        if (const ListedFund* f = listing ? listing->fund(QString::fromStdString(id)) : nullptr) {
          Json record{{"isin", id},
                      {"currency", f->currency.toStdString()},
                      {"fundNameHans", f->nameSc.toStdString()},
                      {"fundNameHant", f->nameTc.toStdString()},
                      {"fundNameUS", f->nameEn.toStdString()},
                      {"dayEndNAV", f->nav},
                      {"navChange", f->navChange},
                      {"asset", f->asset},
                      {"minimumInitial", f->minimumInitial}};
          for (std::size_t p = 0; p < kFundReturnKeys.size(); ++p) {
            if (f->returns[p]) record[kFundReturnKeys[p]] = *f->returns[p];
          }
          map[id] = std::move(record);
          continue;
        }
        // An id the book does not list keeps the stand-in record the
        // terminal's own tests are written against.
        map[id] = {{"isin", id},
                   {"currency", id.rfind("LU", 0) == 0 ? "USD" : "HKD"},
                   {"fundNameHans", "晨星亚洲收益基金"},
                   {"fundNameHant", "晨星亞洲收益基金"},
                   {"fundNameUS", "Qorvi Asia Income Fund"},
                   {"dayEndNAV", 10.2345},
                   {"navChange", 0.0123},
                   {"return1Day", 0.12},
                   {"return1Yr", 5.6},
                   {"asset", 1234.5}};
      }
    }
    return HttpReply::success({{"resultMap", map}});
  });
  // The fund screener over the fund book: every list of the filter narrows
  // (any option within a list, all lists together), a board code 1 to 4 keeps
  // that board's funds (another code none), the whole match in one page.
  add(Service::api, QStringLiteral("/fundInfo/basic"), [funds](const RecordedRequest& r) {
    const FundListing* listing = funds ? funds() : nullptr;
    Json rows = listing ? listing->screen(r.json().value_or(Json::object())) : Json::array();
    HttpReply reply = HttpReply::success({{"fundBasicInfos", std::move(rows)}});
    if (const int hold = listing ? listing->takeScreenerHold() : 0; hold > 0) reply.after(hold);
    return reply;
  });
  add(Service::api, QStringLiteral("/fundInfo/fundCompany"), [funds](const RecordedRequest&) {
    const FundListing* listing = funds ? funds() : nullptr;
    if (listing && listing->takeCompanyFailure()) return HttpReply::failure(QStringLiteral("500"), QStringLiteral("系统繁忙"));
    Json hk = Json::array(), cn = Json::array(), en = Json::array();
    if (listing) {
      for (const FundCompany& c : listing->companies()) {
        hk.push_back(c.hant.toStdString());
        cn.push_back(c.hans.toStdString());
        en.push_back(c.us.toStdString());
      }
    }
    return HttpReply::success({{"fundCompanyMap", {{"zh_hk", hk}, {"zh_cn", cn}, {"en", en}}}});
  });
}

}  // namespace qorvi::sim
