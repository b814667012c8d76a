#include "simulator/market_book_routes.h"
#include "simulator/dashboard_figures.h"

#include "simulator/market_book.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <functional>

namespace qorvi::sim::book_routes {

namespace {

constexpr int kMaxPageSize = 500;

std::string text(const QString& s) { return s.toStdString(); }

double round2(double v) { return std::round(v * 100.0) / 100.0; }
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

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

std::optional<double> numberAt(const Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_number()) return std::nullopt;
  return body[key].get<double>();
}

QString textAt(const Json& body, const char* key) {
  return body.is_object() && body.contains(key) ? json::qstr(body[key]) : QString();
}

// The texts of a list (numbers as their decimal text); a lone text counts as
// a list of one.
QStringList textsAt(const Json& body, const char* key) {
  QStringList out;
  if (!body.is_object() || !body.contains(key)) return out;
  const Json& v = body[key];
  const auto add = [&](const Json& e) {
    if (e.is_string()) out << json::qstr(e);
    else if (e.is_number_integer()) out << QString::number(e.get<qint64>());
  };
  if (v.is_array()) {
    for (const Json& e : v) add(e);
  } else {
    add(v);
  }
  return out;
}

QString marketTimeText(const QDateTime& local) { return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

void putQuote(Json& row, const BookQuote& q) {
  row["last"] = round3(q.last);
  row["price"] = round3(q.last);
  row["preClose"] = round3(q.preClose);
  row["open"] = round3(q.open);
  row["high"] = round3(q.high);
  row["low"] = round3(q.low);
  row["close"] = round3(q.last);
  row["volume"] = q.volume;
  row["amount"] = std::round(q.amount);
  row["change"] = round3(q.change);
  row["changeRate"] = round2(q.changeRate);
  row["amplitude"] = round2(q.amplitude);
  row["turnoverRate"] = round2(q.turnoverRate);
  row["totalShares"] = q.totalShares;
  row["circulationShares"] = q.circulationShares;
  row["totalMarketValue"] = std::round(q.totalMarketValue);
  row["circulationMarketValue"] = std::round(q.circulationMarketValue);
  row["perTtm"] = round2(q.perTtm);
  row["perLyr"] = round2(q.perLyr);
  row["pbr"] = round2(q.pbr);
  row["volumeRate"] = round2(q.volumeRate);
  row["bidAskRate"] = round2(q.bidAskRate);
  row["min5ChangeRate"] = round2(q.min5ChangeRate);
  row["yearChangeRate"] = round2(q.yearChangeRate);
  row["week52High"] = round3(q.week52High);
  row["week52Low"] = round3(q.week52Low);
  row["avgPrice"] = round3(q.avgPrice);
  row["time"] = text(marketTimeText(q.time));
}

// The last five minutes of the session: the move, and the volume, turnover
// and range traded in them (none outside the session).
void putFiveMinutes(Json& row, const BookQuote& q, const BookMoment& moment) {
  const bool trading = moment.part > 0 && moment.part < 1;
  const double before = q.last / (1.0 + q.min5ChangeRate / 100.0);
  const double share = trading ? 5.0 / 330.0 * (0.6 + 0.8 * std::abs(std::sin(double(moment.minute) / 11.0))) : 0.0;
  const auto volume = static_cast<qint64>(std::llround(double(q.volume) * share));
  row["min5Change"] = round3(q.last - before);
  row["min5Volume"] = volume;
  row["min5Amount"] = std::round(double(volume) * q.last);
  row["min5Amplitude"] = before > 0 ? round2(std::abs(q.last - before) / before * 100.0 * 1.4) : 0.0;
}

// A plate priced from its constituents.
struct PlateQuote {
  double changeRate = 0;
  int rise = 0, flat = 0, fall = 0;
  const Security* top = nullptr;
  double topRate = 0;
  double topPrice = 0;
  double amount = 0;
  qint64 volume = 0;
};

PlateQuote plateQuote(const Universe& universe, const QStringList& members, const QDateTime& now) {
  PlateQuote p;
  double weighted = 0, weights = 0;
  bool first = true;
  for (const QString& symbol : members) {
    const Security* s = universe.lookup(symbol);
    if (!s) continue;
    const BookQuote q = MarketBook::quote(universe, *s, now);
    const double w = std::max(1.0, q.totalMarketValue);
    weighted += q.changeRate * w;
    weights += w;
    const double rate = round2(q.changeRate);
    (rate > 0 ? p.rise : rate < 0 ? p.fall : p.flat) += 1;
    p.amount += q.amount;
    p.volume += q.volume;
    if (first || q.changeRate > p.topRate || (q.changeRate == p.topRate && s->symbol < p.top->symbol)) {
      p.top = s;
      p.topRate = q.changeRate;
      p.topPrice = q.last;
      first = false;
    }
  }
  p.changeRate = weights > 0 ? weighted / weights : 0;
  return p;
}

void putPlate(Json& row, const PlateQuote& p) {
  row["changeRate"] = round2(p.changeRate);
  row["rise"] = p.rise;
  row["flat"] = p.flat;
  row["fall"] = p.fall;
  row["topStockName"] = p.top ? text(p.top->nameSc) : "";
  row["topStockSymbol"] = p.top ? text(p.top->symbol) : "";
  row["topStockChangeRate"] = round2(p.topRate);
  row["topStockPrice"] = round3(p.topPrice);
}

// The sort of a list request: the key, descending or not; unknown keys (and
// "fallRate") by "changeRate".
struct Sort {
  std::string field = "changeRate";
  bool descending = true;
};

Sort sortOf(const Json& body, const std::function<bool(const std::string&)>& known) {
  Sort s;
  const QString field = textAt(body, "sortField");
  if (!field.isEmpty() && field != QLatin1String("fallRate") && known(field.toStdString())) s.field = field.toStdString();
  s.descending = intAt(body, "sortType", 1) != 0;
  return s;
}

double numberIn(const Json& row, const std::string& key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_number() ? it->get<double>() : -std::numeric_limits<double>::infinity();
}

// Sorted by the field, ties by symbol, then the asked page with the paging keys.
Json pageOf(std::vector<Json> rows, const Json& body, const Sort& sort) {
  std::vector<std::pair<double, std::size_t>> keys;
  keys.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(numberIn(rows[i], sort.field), i);
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return sort.descending ? a.first > b.first : a.first < b.first;
    return rows[a.second].value("symbol", std::string()) < rows[b.second].value("symbol", std::string());
  });
  const int pageNum = std::max(1, intAt(body, "pageNum", 1));
  const int pageSize = std::clamp(intAt(body, "pageSize", 20), 1, kMaxPageSize);
  const qint64 total = static_cast<qint64>(rows.size());
  const qint64 start = qint64(pageNum - 1) * pageSize;
  Json list = Json::array();
  for (qint64 i = start; i < std::min(total, start + pageSize); ++i) list.push_back(std::move(rows[keys[i].second]));
  const qint64 pages = (total + pageSize - 1) / pageSize;
  const bool hasNext = start + pageSize < total;
  return Json{{"pageNum", pageNum}, {"pageSize", pageSize}, {"total", total}, {"pages", pages},
              {"hasNextPage", hasNext}, {"isLastPage", !hasNext}, {"list", std::move(list)}};
}

// Whether the rows hold a number under `key` (the first row speaks for all).
bool numericKey(const std::vector<Json>& rows, const std::string& key) {
  if (rows.empty()) return key == "changeRate";
  const auto it = rows.front().find(key);
  return it != rows.front().end() && it->is_number();
}

Json baseRow(const Security& s) { return Json{{"symbol", text(s.symbol)}, {"name", text(s.nameSc)}}; }

// The warrant's own columns at a moment.
struct WarrantValues {
  double price = 0, premium = 0, moneyness = 0, gearingRate = 0, effectiveGearing = 0, delta = 0;
  double callLevel = 0, spotCallLevel = 0, outstanding = 0, bidVolume = 0, askVolume = 0;
};

WarrantValues warrantValues(const BookWarrant& w, double price, double spot, qint64 minute) {
  WarrantValues v;
  v.price = price;
  const double ratio = std::max(1.0, w.conversionRatio);
  const bool bullish = w.type == QLatin1String("DC") || w.type == QLatin1String("BU");
  const double paid = price * ratio;
  if (spot > 0) {
    if (w.type == QLatin1String("IL")) {
      v.premium = paid / spot * 100.0;
      v.moneyness = 0;
    } else {
      v.premium = (bullish ? w.strike + paid - spot : spot - w.strike + paid) / spot * 100.0;
      v.moneyness = w.strike > 0 ? (bullish ? spot / w.strike - 1.0 : w.strike / spot - 1.0) * 100.0 : 0;
    }
  }
  v.gearingRate = paid > 0 ? spot / paid : 0;
  if (w.type == QLatin1String("DC") || w.type == QLatin1String("DP")) {
    const double d = std::clamp(0.5 + v.moneyness / 60.0, 0.05, 0.95);
    v.delta = bullish ? d : -d;
  } else if (w.type == QLatin1String("IL")) {
    v.delta = 0.1;
  } else {
    v.delta = bullish ? 1.0 : -1.0;
  }
  v.effectiveGearing = v.gearingRate * std::abs(v.delta);
  if (w.callPrice > 0) {
    v.callLevel = w.callPrice;
    v.spotCallLevel = spot > 0 ? std::abs(spot - w.callPrice) / spot * 100.0 : 0;
  }
  v.outstanding = double(w.issueSize) * w.outstandingRate / 100.0;
  const quint64 h = qHash(w.symbol) ^ quint64(minute);
  v.bidVolume = double((h % 200) + 1) * 10'000;
  v.askVolume = double(((h >> 8) % 200) + 1) * 10'000;
  return v;
}

Json warrantJson(const Security& s, const BookWarrant& w, const BookQuote& q, const WarrantValues& v) {
  Json row = baseRow(s);
  row["changeRate"] = round2(q.changeRate);
  row["price"] = round3(q.last);
  row["change"] = round3(q.change);
  row["volume"] = q.volume;
  row["amount"] = std::round(q.amount);
  row["maturityDate"] = text(w.maturity.toString(Qt::ISODate));
  row["strike"] = round3(w.type == QLatin1String("IL") ? 0 : w.strike);
  row["outstandingRate"] = round2(w.outstandingRate);
  row["outstanding"] = std::round(v.outstanding);
  row["bidVolume"] = v.bidVolume;
  row["askVolume"] = v.askVolume;
  row["premium"] = round2(v.premium);
  row["moneyness"] = round2(v.moneyness);
  row["iv"] = round2(w.impliedVolatility);
  row["callLevel"] = round2(v.callLevel);
  row["spotCallLevel"] = round2(v.spotCallLevel);
  row["lowerStrikes"] = round2(w.type == QLatin1String("IL") ? w.strike : 0);
  row["upperStrikes"] = round2(w.strikeHigh);
  row["effectiveGearing"] = round2(v.effectiveGearing);
  row["gearingRate"] = round2(v.gearingRate);
  row["entRate"] = round2(w.conversionRatio);
  row["delta"] = round3(v.delta);
  row["status"] = text(w.status);
  row["type"] = text(w.type);
  row["underlying"] = text(w.underlying);
  row["issuer"] = text(w.issuer);
  row["last"] = round3(q.last);
  row["preClose"] = round3(q.preClose);
  return row;
}

bool inRange(double v, std::optional<double> low, std::optional<double> high) {
  return (!low || v >= *low) && (!high || v <= *high);
}

}  // namespace

Json snapshot(const Universe& universe, const Security& s, const QDateTime& now) {
  const MarketBook& book = universe.book();
  Json row = baseRow(s);
  const BookQuote q = MarketBook::quote(universe, s, now);
  putQuote(row, q);
  if (s.kind == SecurityKind::plate || (s.kind == SecurityKind::index && !book.constituents(s.symbol).isEmpty())) {
    const PlateQuote p = plateQuote(universe, book.constituents(s.symbol), now);
    putPlate(row, p);
    if (s.kind == SecurityKind::plate) {
      // The plate's level follows its constituents' rate.
      const double last = q.preClose * (1.0 + p.changeRate / 100.0);
      row["last"] = round2(last);
      row["price"] = round2(last);
      row["change"] = round2(last - q.preClose);
      row["amount"] = std::round(p.amount);
      row["volume"] = p.volume;
    } else {
      row["changeRate"] = round2(q.changeRate);
      // An index trades nothing itself: its turnover is its constituents'.
      if (q.amount <= 0) {
        row["amount"] = std::round(p.amount);
        row["volume"] = p.volume;
      }
    }
  }
  if (const BookListing* l = book.listing(s.symbol)) {
    row["type"] = text(l->type);
    if (!l->board.isEmpty()) row["market"] = text(l->board);
  }
  if (s.kind == SecurityKind::warrant) {
    if (const BookWarrant* w = book.warrant(s.symbol)) {
      const Security* u = universe.lookup(w->underlying);
      const double spot = u ? MarketBook::quote(universe, *u, now).last : 0;
      const Json terms = warrantJson(s, *w, q, warrantValues(*w, q.last, spot, MarketBook::momentOf(Exchange::hk, now).minute));
      for (const char* key : {"outstanding", "outstandingRate", "iv", "delta", "premium", "gearingRate",
                              "effectiveGearing", "entRate", "strike", "maturityDate", "moneyness", "callLevel",
                              "spotCallLevel", "upperStrikes", "lowerStrikes"}) {
        row[key] = terms[key];
      }
    }
  }
  dashboard_figures::put(row, universe, s, q);
  return row;
}

Json warrantRow(const Universe& universe, const Security& s, const QDateTime& now) {
  const BookWarrant* w = universe.book().warrant(s.symbol);
  if (!w) return snapshot(universe, s, now);
  const BookQuote q = MarketBook::quote(universe, s, now);
  const Security* u = universe.lookup(w->underlying);
  const double spot = u ? MarketBook::quote(universe, *u, now).last : 0;
  Json row = warrantJson(s, *w, q, warrantValues(*w, q.last, spot, MarketBook::momentOf(Exchange::hk, now).minute));
  putQuote(row, q);
  dashboard_figures::put(row, universe, s, q);
  return row;
}

Json etfList(const Universe& universe, const Json& body, const QDateTime& now) {
  const MarketBook& book = universe.book();
  const QStringList areas = textsAt(body, "areas"), directions = textsAt(body, "directions");
  const QStringList issuers = textsAt(body, "issuers"), categories = textsAt(body, "etfCategories");
  const QStringList underlyings = textsAt(body, "underlyings");
  const auto expenseLow = numberAt(body, "expenseRateLow"), expenseHigh = numberAt(body, "expenseRateHigh");
  const auto assetLow = numberAt(body, "totalAssetLow"), assetHigh = numberAt(body, "totalAssetHigh");
  const BookMoment moment = MarketBook::momentOf(Exchange::hk, now);
  std::vector<Json> rows;
  for (const BookEtf& e : book.etfs()) {
    if (e.category.isEmpty()) continue;  // US funds
    if (!areas.isEmpty() && !areas.contains(QString::number(e.area))) continue;
    if (!directions.isEmpty() && !directions.contains(QString::number(e.direction))) continue;
    if (!issuers.isEmpty() && !issuers.contains(e.issuer)) continue;
    if (!categories.isEmpty() && !categories.contains(e.category)) continue;
    if (!underlyings.isEmpty() && !underlyings.contains(QString::number(e.assetClass))) continue;
    if (!inRange(e.expenseRate, expenseLow, expenseHigh) || !inRange(e.totalAsset, assetLow, assetHigh)) continue;
    const Security* s = universe.lookup(e.symbol);
    if (!s) continue;
    const BookQuote q = MarketBook::quote(universe, *s, moment);
    Json row = baseRow(*s);
    row["price"] = round3(q.last);
    row["changeRate"] = round2(q.changeRate);
    row["change"] = round3(q.change);
    row["volume"] = q.volume;
    row["amount"] = std::round(q.amount);
    row["amplitude"] = round2(q.amplitude);
    row["totalAsset"] = std::round(e.totalAsset);
    row["bidAskRate"] = round2(q.bidAskRate);
    row["expenseRate"] = e.expenseRate;
    row["issuer"] = text(e.issuer);
    row["etfCategory"] = text(e.category);
    row["area"] = e.area;
    row["direction"] = e.direction;
    row["assetClass"] = e.assetClass;
    rows.push_back(std::move(row));
  }
  static const std::vector<std::string> keys = {"price", "changeRate", "change", "volume", "amount", "amplitude",
                                                "totalAsset", "bidAskRate", "expenseRate"};
  const Sort sort = sortOf(body, [](const std::string& k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); });
  return pageOf(std::move(rows), body, sort);
}

namespace {

Json options(const QList<BookOption>& list, bool byId) {
  Json out = Json::array();
  for (const BookOption& o : list) {
    out.push_back(byId ? Json{{"id", o.id}, {"name", text(o.name)}} : Json{{"symbol", text(o.symbol)}, {"name", text(o.name)}});
  }
  return out;
}

}  // namespace

Json etfIssuers(const MarketBook& book) { return options(book.etfIssuers(), false); }
Json etfAreas(const MarketBook& book) { return options(book.etfAreas(), true); }
Json etfDirections(const MarketBook& book) { return options(book.etfDirections(), true); }
Json warrantIssuers(const MarketBook& book) { return options(book.warrantIssuers(), false); }

Json warrantList(const Universe& universe, const Json& body, const QDateTime& now) {
  const MarketBook& book = universe.book();
  const QStringList types = textsAt(body, "types"), issuers = textsAt(body, "issuers");
  const QDate start = QDate::fromString(textAt(body, "maturityStartDate"), Qt::ISODate);
  const QDate end = QDate::fromString(textAt(body, "maturityEndDate"), Qt::ISODate);
  const int moneyness = intAt(body, "moneyness", -1);
  const auto gearingLow = numberAt(body, "gearingRateLow"), gearingHigh = numberAt(body, "gearingRateHigh");
  const auto premiumLow = numberAt(body, "premiumLow"), premiumHigh = numberAt(body, "premiumHigh");
  const auto rateLow = numberAt(body, "outstandingRateLow"), rateHigh = numberAt(body, "outstandingRateHigh");
  const QString status = textAt(body, "status");
  const QString underlying = textAt(body, "symbol");
  const BookMoment moment = MarketBook::momentOf(Exchange::hk, now);

  // The underlyings' prices once per request.
  QHash<QString, double> spots;
  for (const QString& u : book.warrantUnderlyings()) {
    const Security* s = universe.lookup(u);
    spots.insert(u, s ? MarketBook::quote(universe, *s, moment).last : 0);
  }
  struct Candidate {
    const BookWarrant* warrant;
    const Security* security;
    BookQuote quote;
    WarrantValues values;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(book.warrants().size());
  for (const BookWarrant& w : book.warrants()) {
    if (!types.isEmpty() && !types.contains(w.type)) continue;
    if (!issuers.isEmpty() && !issuers.contains(w.issuer)) continue;
    if (!status.isEmpty() && w.status.compare(status, Qt::CaseInsensitive) != 0) continue;
    if (!underlying.isEmpty() && w.underlying.compare(underlying, Qt::CaseInsensitive) != 0) continue;
    if ((start.isValid() && w.maturity < start) || (end.isValid() && w.maturity > end)) continue;
    if (!inRange(w.outstandingRate, rateLow, rateHigh)) continue;
    // The book's own record: the same as the universe's, without a lookup.
    const Security* s = &book.securities()[w.securityAt];
    Candidate c{&w, s, MarketBook::quote(universe, *s, moment), {}};
    c.values = warrantValues(w, c.quote.last, spots.value(w.underlying), moment.minute);
    if (moneyness == 0 && c.values.moneyness <= 0) continue;
    if (moneyness == 1 && c.values.moneyness > 0) continue;
    if (!inRange(c.values.gearingRate, gearingLow, gearingHigh)) continue;
    if (!inRange(c.values.premium, premiumLow, premiumHigh)) continue;
    candidates.push_back(c);
  }
  // Sorting on the numbers alone; rows are made for the asked page only.
  using Getter = std::function<double(const Candidate&)>;
  static const std::vector<std::pair<std::string, Getter>> getters = {
      {"changeRate", [](const Candidate& c) { return round2(c.quote.changeRate); }},
      {"price", [](const Candidate& c) { return round3(c.quote.last); }},
      {"change", [](const Candidate& c) { return round3(c.quote.change); }},
      {"volume", [](const Candidate& c) { return double(c.quote.volume); }},
      {"amount", [](const Candidate& c) { return std::round(c.quote.amount); }},
      {"maturityDate", [](const Candidate& c) { return double(c.warrant->maturity.toJulianDay()); }},
      {"strike", [](const Candidate& c) { return c.warrant->strike; }},
      {"outstandingRate", [](const Candidate& c) { return c.warrant->outstandingRate; }},
      {"outstanding", [](const Candidate& c) { return c.values.outstanding; }},
      {"bidVolume", [](const Candidate& c) { return c.values.bidVolume; }},
      {"askVolume", [](const Candidate& c) { return c.values.askVolume; }},
      {"premium", [](const Candidate& c) { return round2(c.values.premium); }},
      {"moneyness", [](const Candidate& c) { return round2(c.values.moneyness); }},
      {"iv", [](const Candidate& c) { return c.warrant->impliedVolatility; }},
      {"callLevel", [](const Candidate& c) { return c.values.callLevel; }},
      {"spotCallLevel", [](const Candidate& c) { return round2(c.values.spotCallLevel); }},
      {"lowerStrikes", [](const Candidate& c) { return c.warrant->type == QLatin1String("IL") ? c.warrant->strike : 0; }},
      {"upperStrikes", [](const Candidate& c) { return c.warrant->strikeHigh; }},
      {"effectiveGearing", [](const Candidate& c) { return round2(c.values.effectiveGearing); }},
      {"gearingRate", [](const Candidate& c) { return round2(c.values.gearingRate); }},
      {"entRate", [](const Candidate& c) { return c.warrant->conversionRatio; }},
      {"delta", [](const Candidate& c) { return round3(c.values.delta); }},
  };
  const auto find = [](const std::string& k) {
    return std::find_if(getters.begin(), getters.end(), [&](const auto& g) { return g.first == k; });
  };
  const Sort sort = sortOf(body, [&](const std::string& k) { return find(k) != getters.end(); });
  const Getter& key = find(sort.field)->second;
  std::vector<std::pair<double, const Candidate*>> keys;
  keys.reserve(candidates.size());
  for (const Candidate& c : candidates) keys.emplace_back(key(c), &c);
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return sort.descending ? a.first > b.first : a.first < b.first;
    return a.second->security->symbol < b.second->security->symbol;
  });
  const int pageNum = std::max(1, intAt(body, "pageNum", 1));
  const int pageSize = std::clamp(intAt(body, "pageSize", 20), 1, kMaxPageSize);
  const qint64 total = static_cast<qint64>(keys.size());
  const qint64 first = qint64(pageNum - 1) * pageSize;
  Json list = Json::array();
  for (qint64 i = first; i < std::min(total, first + pageSize); ++i) {
    const Candidate& c = *keys[i].second;
    list.push_back(warrantJson(*c.security, *c.warrant, c.quote, c.values));
  }
  const bool hasNext = first + pageSize < total;
  return Json{{"pageNum", pageNum}, {"pageSize", pageSize}, {"total", total}, {"pages", (total + pageSize - 1) / pageSize},
              {"hasNextPage", hasNext}, {"isLastPage", !hasNext}, {"list", std::move(list)}};
}

Json rankStock(const Universe& universe, const Json& body, const QDateTime& now) {
  const MarketBook& book = universe.book();
  QStringList types = textsAt(body, "types");
  types << textsAt(body, "type");
  const QString board = textAt(body, "market");
  const auto priceLow = numberAt(body, "priceLow"), priceHigh = numberAt(body, "priceHigh");
  const auto valueLow = numberAt(body, "marketValueLow"), valueHigh = numberAt(body, "marketValueHigh");
  const auto perLow = numberAt(body, "perTtmLow"), perHigh = numberAt(body, "perTtmHigh");
  const BookMoment moment = MarketBook::momentOf(Exchange::hk, now);
  std::vector<Json> rows;
  for (const Security& s : universe.securities()) {
    if (s.exchange != Exchange::hk || (s.kind != SecurityKind::stock && s.kind != SecurityKind::etf)) continue;
    const BookListing* l = book.listing(s.symbol);
    const QString type = l ? l->type : (s.kind == SecurityKind::etf ? QStringLiteral("ETF") : QStringLiteral("EQTY"));
    const QString listingBoard = l ? l->board : QStringLiteral("MAIN");
    if (!types.isEmpty() && !types.contains(type, Qt::CaseInsensitive)) continue;
    if (!board.isEmpty() && board.compare(listingBoard, Qt::CaseInsensitive) != 0) continue;
    const BookQuote q = MarketBook::quote(universe, s, moment);
    if (!inRange(q.last, priceLow, priceHigh) || !inRange(q.totalMarketValue, valueLow, valueHigh)) continue;
    if (!inRange(q.perTtm, perLow, perHigh)) continue;
    Json row = baseRow(s);
    putQuote(row, q);
    row["type"] = text(type);
    row["market"] = text(listingBoard);
    putFiveMinutes(row, q, moment);
    // The rank rows' time is ISO-8601 with the market's offset.
    row["time"] = text(q.time.toString(Qt::ISODate));
    rows.push_back(std::move(row));
  }
  const Sort sort = sortOf(body, [&](const std::string& k) { return numericKey(rows, k); });
  return pageOf(std::move(rows), body, sort);
}

Json rankIndustry(const Universe& universe, Exchange market, const Json& body, const QDateTime& now) {
  const bool isConcept = textAt(body, "conceptFlag") == QLatin1String("Y");
  std::vector<Json> rows;
  for (const BookPlate* p : universe.book().plates(market, isConcept)) {
    const Security* s = universe.lookup(p->symbol);
    if (!s) continue;
    rows.push_back(snapshot(universe, *s, now));
  }
  const Sort sort = sortOf(body, [&](const std::string& k) { return numericKey(rows, k); });
  return pageOf(std::move(rows), body, sort);
}

Json constituents(const Universe& universe, const Json& body, const QDateTime& now) {
  std::vector<Json> rows;
  for (const QString& symbol : universe.book().constituents(textAt(body, "symbol"))) {
    if (const Security* s = universe.lookup(symbol)) rows.push_back(snapshot(universe, *s, now));
  }
  const Sort sort = sortOf(body, [&](const std::string& k) { return numericKey(rows, k); });
  return pageOf(std::move(rows), body, sort);
}

}  // namespace qorvi::sim::book_routes
