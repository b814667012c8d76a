#include "simulator/market_tab_routes.h"

#include "simulator/market_book.h"
#include "simulator/market_tab_listings.h"
#include "simulator/stock_connect_book.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace qorvi::sim {

namespace market_tab {

namespace {

constexpr int kMaxPageSize = 500;

std::string text(const QString& s) { return s.toStdString(); }

double unitOf(quint64 x) { return static_cast<double>(mix(x) >> 11) / 9007199254740992.0; }

double numberIn(const Json& row, const std::string& key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_number() ? it->get<double>() : -std::numeric_limits<double>::infinity();
}

// A whole day's moment: the close of `day`.
QDateTime closeOf(Exchange market, QDate day) {
  const bool us = market == Exchange::us;
  const QTimeZone zone(us ? "America/New_York" : market == Exchange::hk ? "Asia/Hong_Kong" : "Asia/Shanghai");
  return QDateTime(day, market == Exchange::sh || market == Exchange::sz ? QTime(15, 0) : QTime(16, 0), zone);
}

struct Buckets {
  int rise = 0, rise1 = 0, rise2 = 0, rise3 = 0, rise4 = 0;
  int fall = 0, fall1 = 0, fall2 = 0, fall3 = 0, fall4 = 0;
  int flat = 0, limitUp = 0, limitDown = 0;

  void add(double rate, double band) {
    rate = round2(rate);
    if (rate > 0) {
      ++rise;
      ++(rate >= 7 ? rise4 : rate >= 5 ? rise3 : rate >= 3 ? rise2 : rise1);
    } else if (rate < 0) {
      ++fall;
      ++(rate <= -7 ? fall4 : rate <= -5 ? fall3 : rate <= -3 ? fall2 : fall1);
    } else {
      ++flat;
    }
    if (band > 0 && rate >= band - 0.01) ++limitUp;
    if (band > 0 && rate <= -band + 0.01) ++limitDown;
  }
  void add(const Buckets& o) {
    rise += o.rise, rise1 += o.rise1, rise2 += o.rise2, rise3 += o.rise3, rise4 += o.rise4;
    fall += o.fall, fall1 += o.fall1, fall2 += o.fall2, fall3 += o.fall3, fall4 += o.fall4;
    flat += o.flat, limitUp += o.limitUp, limitDown += o.limitDown;
  }
};

// The price limit of an A share: ±20 % on ChiNext and STAR, else ±10 %.
double bandOf(const QString& code) { return code.startsWith(u"300") || code.startsWith(u"688") ? 20.0 : 10.0; }

// How many securities each mainland exchange lists; the universe holds a
// part of them, the rest are counted from draws of the day.
int listedOn(Exchange market) { return market == Exchange::sh ? 2'300 : 3'000; }

Buckets mainlandBuckets(const Universe& universe, Exchange market, const QDateTime& now) {
  Buckets b;
  const BookMoment moment = MarketBook::momentOf(market, now);
  int held = 0;
  for (const Security& s : universe.securities()) {
    if (s.exchange != market || s.kind != SecurityKind::stock) continue;
    const BookQuote q = MarketBook::quote(universe, s, moment);
    b.add(q.changeRate, bandOf(s.code));
    ++held;
  }
  // The others: the day's mood, a spread around it and a few limit moves,
  // walked in over the session like the universe's prices.
  const quint64 day = quint64(moment.day.toJulianDay()) * 4 + static_cast<quint64>(market);
  const double mood = (unitOf(universe.seed() ^ day) - 0.5) * 2.4;
  for (int i = held; i < listedOn(market); ++i) {
    const quint64 key = universe.seed() ^ mix(day * 10'007 + quint64(i));
    const double band = i % 4 == 0 ? 20.0 : 10.0;
    const double u = unitOf(key), v = unitOf(key + 1), w = unitOf(key + 2);
    double rate = std::clamp(mood + ((u + v + w) - 1.5) * 4.4, -band, band) * moment.part;
    // A few reach their limit at a moment of the day and stay there.
    const double limitDraw = unitOf(key + 3);
    if (limitDraw < 0.018) {
      const double side = limitDraw < 0.012 ? band : -band;
      const double reached = 0.05 + 0.6 * unitOf(key + 5);
      rate = moment.part >= reached ? side : side * moment.part / reached;
    }
    if (unitOf(key + 4) < 0.03) rate = 0;  // unchanged or not traded yet
    b.add(rate, band);
  }
  return b;
}

Buckets heldBuckets(const Universe& universe, Exchange market, const QDateTime& now) {
  Buckets b;
  const BookMoment moment = MarketBook::momentOf(market, now);
  for (const Security& s : universe.securities()) {
    if (s.exchange != market || (s.kind != SecurityKind::stock && s.kind != SecurityKind::etf)) continue;
    b.add(MarketBook::quote(universe, s, moment).changeRate, 0);
  }
  return b;
}

QString statisticsTime(Exchange market, const QDateTime& now) {
  const BookMoment moment = MarketBook::momentOf(market, now);
  const QDateTime close = closeOf(market, moment.day);
  const QDateTime at = moment.part < 1 && moment.day == moment.local.date() ? moment.local : close;
  return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

double round2(double v) { return std::round(v * 100.0) / 100.0; }
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

quint64 mix(quint64 x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

int intAt(const Json& body, const char* key, int fallback) {
  if (!body.is_object() || !body.contains(key)) return fallback;
  const Json& v = body[key];
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number()) return static_cast<int>(v.get<double>());
  if (v.is_string()) {
    bool ok = false;
    const int n = json::qstr(v).toInt(&ok);
    return ok ? n : fallback;
  }
  return fallback;
}

QString textAt(const Json& body, const char* key) {
  return body.is_object() && body.contains(key) && body[key].is_string() ? json::qstr(body[key]) : QString();
}

void sortRows(std::vector<Json>& rows, const QString& field, int sortType) {
  if (field.isEmpty()) return;
  const std::string key = field.toStdString();
  const bool descending = sortType != 0;
  // Dates sort as their "yyyy-MM-dd" texts.
  const bool texts = !rows.empty() && rows.front().contains(key) && rows.front()[key].is_string();
  std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) {
    if (texts) {
      const std::string x = a.value(key, std::string()), y = b.value(key, std::string());
      return descending ? x > y : x < y;
    }
    const double x = numberIn(a, key), y = numberIn(b, key);
    return descending ? x > y : x < y;
  });
}

Json pageEnvelope(std::vector<Json> rows, int pageNum, int pageSize) {
  pageNum = std::max(1, pageNum);
  pageSize = std::clamp(pageSize, 1, kMaxPageSize);
  // In 64 bits: a page number from the body may be as large as an int goes.
  const qint64 total = static_cast<qint64>(rows.size());
  const qint64 pages = (total + pageSize - 1) / pageSize;
  const qint64 start = (qint64(pageNum) - 1) * pageSize;
  Json list = Json::array();
  for (qint64 i = start; i < std::min(total, start + pageSize); ++i) list.push_back(std::move(rows[static_cast<std::size_t>(i)]));
  const qint64 size = static_cast<qint64>(list.size());
  const bool hasNext = pageNum < pages;
  return Json{{"endRow", size == 0 ? 0 : start + size},
              {"hasNextPage", hasNext},
              {"hasPreviousPage", pageNum > 1},
              {"isFirstPage", pageNum == 1},
              {"isLastPage", !hasNext},
              {"list", std::move(list)},
              {"navigateFirstPage", pages > 0 ? 1 : 0},
              {"navigateLastPage", std::min<qint64>(pages, 8)},
              {"navigatePages", 8},
              {"nextPage", hasNext ? pageNum + 1 : 0},
              {"pageNum", pageNum},
              {"pageSize", pageSize},
              {"pages", pages},
              {"prePage", pageNum > 1 ? pageNum - 1 : 0},
              {"size", size},
              {"startRow", size == 0 ? 0 : start + 1},
              {"total", total}};
}

Json ahPremium(const Universe& universe, const Json& body, const QDateTime& now) {
  std::vector<Json> rows;
  for (const AhPair& p : ahPairs()) {
    const Security* h = universe.lookup(p.hSymbol);
    const Security* a = universe.lookup(p.aSymbol);
    if (!h || !a) continue;
    const BookQuote hq = MarketBook::quote(universe, *h, now);
    const BookQuote aq = MarketBook::quote(universe, *a, now);
    const double equiv = aq.last * kCnyToHkd;
    Json row = Json::object();
    row["hkName"] = text(h->nameSc);
    row["cnName"] = text(a->nameSc);
    row["usName"] = nullptr;
    row["hkSymbol"] = text(h->symbol);
    row["hkPrice"] = round3(hq.last);
    row["hkChange"] = round3(hq.change);
    row["hkChangeRate"] = round2(hq.changeRate);
    row["cnSymbol"] = text(a->symbol);
    row["cnPrice"] = round2(aq.last);
    row["cnChange"] = round2(aq.change);
    row["cnChangeRate"] = round2(aq.changeRate);
    row["cnEquivPrice"] = round3(equiv);
    row["cnRelChange"] = round3(aq.change * kCnyToHkd);
    row["cnRelChangeRate"] = round2(aq.changeRate);
    row["ahPremiumRate"] = hq.last > 0 ? round2((equiv / hq.last - 1.0) * 100.0) : 0.0;
    for (const char* key : {"usSymbol", "usPrice", "usChange", "usChangeRate", "usEquivPrice", "usRelChange", "usRelChangeRate"}) {
      row[key] = nullptr;
    }
    rows.push_back(std::move(row));
  }
  const QString field = textAt(body, "sortField");
  // Any key of the premium row sorts; others keep the server's order.
  if (!rows.empty() && rows.front().contains(field.toStdString())) sortRows(rows, field, intAt(body, "sortType", 1));
  return pageEnvelope(std::move(rows), intAt(body, "pageNum", 1), intAt(body, "pageSize", 20));
}

Json newListingRank(const Universe& universe, const Json& body, const QDateTime& now) {
  const BookMoment moment = MarketBook::momentOf(Exchange::hk, now);
  std::vector<Json> rows;
  for (const NewListing& l : ipoListings(universe, moment.day)) {
    const Security* s = universe.lookup(l.symbol);
    if (!s) continue;
    const auto first = universe.bar(s->symbol, l.listingDate);
    if (!first) continue;
    const double firstClose = double(first->close) / 1000.0;
    const double issue = std::max(0.01, round2(firstClose / (1.0 + l.firstDayChangeRate / 100.0)));
    const BookQuote q = MarketBook::quote(universe, *s, moment);
    // Days in a row the stock closed higher, back to its listing.
    int rising = 0;
    for (QDate day = moment.day; day > l.listingDate;) {
      QDate prev = day.addDays(-1);
      while (!Universe::isTradingDay(prev)) prev = prev.addDays(-1);
      const auto a = universe.bar(s->symbol, day), b = universe.bar(s->symbol, prev);
      if (!a || !b || a->close <= b->close) break;
      ++rising;
      day = prev;
    }
    Json row = Json::object();
    row["symbol"] = text(s->symbol);
    row["name"] = text(s->nameSc);
    row["price"] = round3(q.last);
    row["time"] = text(q.time.toString(Qt::ISODate));
    row["listingDate"] = text(l.listingDate.toString(QStringLiteral("yyyy-MM-dd")));
    row["firstDayChangeRate"] = round2((firstClose - issue) / issue * 100.0);
    // Hundredths of a percent, as the offer's success rate.
    row["totalChangeRate"] = std::round((q.last - issue) / issue * 10000.0);
    row["issuePrice"] = issue;
    row["changeRate"] = round2(q.changeRate);
    row["volume"] = q.volume;
    row["amount"] = std::round(q.amount);
    row["continuousRiseDays"] = rising;
    row["yearChangeRate"] = round2((q.last - issue) / issue * 100.0);
    row["oneLotSuccRate"] = std::round(l.oneLotSuccRate * 100.0);
    row["applyLotsFor1Lot"] = l.applyLotsFor1Lot;
    row["subMultiple"] = l.subMultiple;
    // The oldest listing predates the figure.
    row["htOneLotProfitFD"] = rows.size() + 1 == std::size_t(kIpoListingCount) ? Json(nullptr) : Json(round2((firstClose - issue) * s->lotSize));
    rows.push_back(std::move(row));
  }
  sortRows(rows, textAt(body, "sortField"), intAt(body, "sortType", 1));
  return pageEnvelope(std::move(rows), intAt(body, "pageNum", 1), intAt(body, "pageSize", 20));
}

Json statistics(const Universe& universe, const QString& market, const QDateTime& now) {
  Buckets b;
  QString time;
  if (market == u"HK") {
    b = heldBuckets(universe, Exchange::hk, now);
    time = statisticsTime(Exchange::hk, now);
  } else if (market == u"US") {
    b = heldBuckets(universe, Exchange::us, now);
    time = statisticsTime(Exchange::us, now);
  } else {
    if (market != u"SZ") b.add(mainlandBuckets(universe, Exchange::sh, now));
    if (market != u"SH") b.add(mainlandBuckets(universe, Exchange::sz, now));
    time = statisticsTime(Exchange::sh, now);
  }
  return Json{{"fall", b.fall},   {"fall1", b.fall1}, {"fall2", b.fall2}, {"fall3", b.fall3},
              {"fall4", b.fall4}, {"flat", b.flat},   {"market", text(market == u"HK" || market == u"US" ? QStringLiteral("ALL") : market)},
              {"rise", b.rise},   {"rise1", b.rise1}, {"rise2", b.rise2}, {"rise3", b.rise3},
              {"rise4", b.rise4}, {"time", text(time)}, {"limitDown", b.limitDown}, {"limitUp", b.limitUp}};
}

Json suspended(const Universe& universe) {
  // The hand-written and the well-known suspended shares, then main-board
  // stocks of the book spread over its codes (none that took a real name),
  // twelve in all.
  Json list = Json::array();
  const auto add = [&](const Security& s) { list.push_back({{"code", text(s.code)}, {"name", text(s.nameSc)}}); };
  if (const Security* s = universe.lookup(u"03333.hk")) add(*s);
  if (const Security* s = universe.lookup(u"00011.hk")) add(*s);
  const MarketBook& book = universe.book();
  QList<const Security*> candidates;
  for (const Security& s : book.securities()) {
    const BookListing* l = book.listing(s.symbol);
    const Security* held = universe.lookup(s.symbol);
    if (l && l->type == u"EQTY" && l->board == u"MAIN" && held && held->nameSc == s.nameSc) candidates << held;
  }
  for (qsizetype i = 75; i < candidates.size() && list.size() < 12; i += 150) add(*candidates[i]);
  return list;
}

}  // namespace market_tab

void installMarketTabRoutes(const QuoteRouteAdder& route, const AddRoute& add, const Universe& universe,
                            std::function<QDateTime()> now) {
  const Universe* u = &universe;
  using namespace market_tab;
  route(Service::quoteHk, QStringLiteral("/v3/rank/market/premium"), [u, now](const Json& body) { return ahPremium(*u, body, now()); });
  route(Service::quoteHk, QStringLiteral("/v3/rank/ipo"), [u, now](const Json& body) { return newListingRank(*u, body, now()); });
  route(Service::quoteHk, QStringLiteral("/v3/market/statistics"), [u, now](const Json&) {
    return statistics(*u, QStringLiteral("HK"), now());
  });
  route(Service::quoteUs, QStringLiteral("/v1/market/statistics"), [u, now](const Json&) {
    return statistics(*u, QStringLiteral("US"), now());
  });
  route(Service::quoteHs, QStringLiteral("/v1/market/statistics"), [u, now](const Json& body) {
    const QString market = textAt(body, "market").toUpper();
    return statistics(*u, market == u"SH" || market == u"SZ" ? market : QString(), now());
  });
  add(Service::api, QStringLiteral("/qds/securities/tradestate/suspend/codes"), [u](const RecordedRequest& r) {
    const bool hk = r.query.queryItemValue(QStringLiteral("market")).compare(u"hk", Qt::CaseInsensitive) == 0;
    const Json list = hk ? suspended(*u) : Json::array();
    return HttpReply::success({{"total", list.size()}, {"list", list}});
  });
  installStockConnectRoutes(route, add, universe, std::move(now));
}

}  // namespace qorvi::sim
