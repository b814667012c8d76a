#include "simulator/us_rank_book.h"

#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/market_tab_routes.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace qorvi::sim::us_rank {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

// A fixed move of at most ±3 % per symbol and session.
double sessionMove(const QString& symbol, int sessionId) {
  const quint64 bits = market_tab::mix(qHash(symbol) * 7 + quint64(sessionId + 8));
  return (double(bits % 601) - 300.0) / 100.0;
}

// What each US ETF type code is called.
QString typeName(int type) {
  switch (type) {
    case 8: return QStringLiteral("全球股票");
    case 15: return QStringLiteral("贵金属");
    case 16: return QStringLiteral("能源");
    case 23: return QStringLiteral("通胀保值");
    case 30: return QStringLiteral("行业板块");
    case 47: return QStringLiteral("富时指数");
    default: return QStringLiteral("其他");
  }
}

// Rows sorted by the body's field (sortType 1 descending, 0 ascending; an
// unknown field keeps the book's order), the body's page of them and "total".
Json sortedPage(std::vector<Json> rows, const Json& body) {
  // Any member sorts (a name the rows lack keeps their order).
  market_tab::sortRows(rows, market_tab::textAt(body, "sortField"), market_tab::intAt(body, "sortType", 1));
  const std::size_t total = rows.size();
  const int pageNum = std::max(1, market_tab::intAt(body, "pageNum", 1));
  const int pageSize = std::max(1, market_tab::intAt(body, "pageSize", 20));
  Json list = Json::array();
  const std::size_t from = std::size_t(pageNum - 1) * std::size_t(pageSize);
  for (std::size_t i = from; i < total && i < from + std::size_t(pageSize); ++i) list.push_back(rows[i]);
  return Json{{"total", total}, {"list", list}};
}

}  // namespace

SessionQuote sessionQuote(const Universe& universe, const Security& s, int sessionId, const QDateTime& now) {
  const BookQuote q = MarketBook::quote(universe, s, now);
  SessionQuote out{q.last, q.change, q.changeRate};
  if (sessionId != -1 && sessionId != -2) return out;
  const double base = sessionId == -1 ? q.preClose : q.last;
  const double last = market_tab::round3(base * (1.0 + sessionMove(s.symbol, sessionId) / 100.0));
  out.last = last;
  out.change = market_tab::round3(last - base);
  out.changeRate = base > 0 ? market_tab::round2((last - base) / base * 100.0) : 0.0;
  return out;
}

Json stockRank(const Universe& universe, const Json& body, const QDateTime& now) {
  const MarketBook& book = universe.book();
  const bool chinaConcept = market_tab::textAt(body, "kind") == u"C";
  const int session = market_tab::intAt(body, "sessionId", 1);
  std::vector<Json> rows;
  for (const Security& s : universe.securities(Exchange::us)) {
    if (s.kind != SecurityKind::stock) continue;
    const BookListing* l = book.listing(s.symbol);
    if (chinaConcept && !(l && l->chinaConcept)) continue;
    Json row = book_routes::snapshot(universe, s, now);
    row["nameCn"] = text(s.nameSc);
    row["nameEn"] = text(s.nameEn);
    const SessionQuote q = sessionQuote(universe, s, session, now);
    row["last"] = q.last;
    row["change"] = q.change;
    row["changeRate"] = q.changeRate;
    rows.push_back(std::move(row));
  }
  return sortedPage(std::move(rows), body);
}

Json etfList(const Universe& universe, const Json& body, const QDateTime& now) {
  const MarketBook& book = universe.book();
  const auto type = body.find("type");
  const bool anyType = type == body.end() || !type->is_number_integer();
  std::vector<Json> rows;
  for (const BookEtf& e : book.etfs()) {
    if (!anyType && e.usEtfType != type->get<int>()) continue;
    const Security* s = universe.lookup(e.symbol);
    if (!s || s->exchange != Exchange::us) continue;
    Json row = book_routes::snapshot(universe, *s, now);
    row["nameCn"] = text(s->nameSc);
    row["nameEn"] = text(s->nameEn);
    // The ETF list's rows carry the last price as "price".
    row["price"] = row.value("last", 0.0);
    row["totalAsset"] = e.totalAsset;
    row["type"] = e.usEtfType;
    rows.push_back(std::move(row));
  }
  return sortedPage(std::move(rows), body);
}

Json etfRank(const Universe& universe, const Json& body, const QDateTime& now) {
  const MarketBook& book = universe.book();
  Json out = Json::array();
  const auto types = body.find("types");
  if (types == body.end() || !types->is_array()) return out;
  QSet<QString> used{QStringLiteral("DIA.us"), QStringLiteral("QQQ.us"), QStringLiteral("SPY.us")};
  for (const Json& t : *types) {
    if (!t.is_number_integer()) continue;
    const int type = t.get<int>();
    const Security* best = nullptr;
    double bestAmount = -1;
    for (const BookEtf& e : book.etfs()) {
      if (e.usEtfType != type || used.contains(e.symbol)) continue;
      const Security* s = universe.lookup(e.symbol);
      if (!s || s->exchange != Exchange::us) continue;
      const double amount = MarketBook::quote(universe, *s, now).amount;
      if (amount > bestAmount) best = s, bestAmount = amount;
    }
    // A category the book has no ETF of takes another of the book's funds
    // (each symbol answers for one category only: the quote cache keeps one
    // static type per symbol).
    for (qsizetype i = 0; !best && i < book.etfs().size(); ++i) {
      const Security* s = universe.lookup(book.etfs()[i].symbol);
      if (s && s->exchange == Exchange::us && !used.contains(s->symbol)) best = s;
    }
    if (!best) continue;
    used.insert(best->symbol);
    const BookQuote q = MarketBook::quote(universe, *best, now);
    out.push_back({{"symbol", text(best->symbol)},
                   {"name", text(best->nameSc)},
                   {"change", market_tab::round3(q.change)},
                   {"changeRate", market_tab::round2(q.changeRate)},
                   {"last", market_tab::round3(q.last)},
                   {"time", text(q.time.toString(Qt::ISODate))},
                   {"type", type},
                   {"typeName", text(typeName(type))}});
  }
  return out;
}

}  // namespace qorvi::sim::us_rank
