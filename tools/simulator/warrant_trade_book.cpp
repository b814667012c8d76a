#include "simulator/warrant_trade_book.h"

#include "simulator/market_tab_listings.h"
#include "simulator/market_book.h"
#include "simulator/market_tab_routes.h"

#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace qorvi::sim::warrant_trade {

namespace {

constexpr double kMarket = 120e9;
// DC, DP, BU, BE: calls and puts make the warrants' 6 bn, bulls and bears the CBBCs' 9 bn.
constexpr double kCalls = 3.6e9, kPuts = 2.4e9, kBulls = 5.0e9, kBears = 4.0e9;

std::string text(const QString& s) { return s.toStdString(); }

QString timeOf(const QDateTime& now) {
  return now.toTimeZone(QTimeZone("Asia/Hong_Kong")).toString(Qt::ISODateWithMs);
}

Json group(const char* type, double amount, const QDateTime& now) {
  return Json{{"amountPercent", market_tab::round2(amount / kMarket * 100.0)},
              {"marketAmount", kMarket},
              {"netTurnoverIn", std::round(amount * 0.013)},
              {"time", text(timeOf(now))},
              {"type", type},
              {"warrantAmount", amount}};
}

struct Underlying {
  QString symbol;
  QString name;
};

// The mainland and US names first (a server that mixes them in), then the
// southbound list.
QList<Underlying> underlyings(const Universe& universe) {
  QList<Underlying> out{{QStringLiteral("600519.SH"), QStringLiteral("贵州茅台")},
                        {QStringLiteral("000001.SZ"), QStringLiteral("平安银行")},
                        {QStringLiteral("BABA.US"), QStringLiteral("阿里巴巴")}};
  const QStringList& south = connectEligible(true);
  for (const QString& symbol : south) {
    const Security* s = universe.lookup(symbol);
    out << Underlying{s ? s->symbol : symbol, s ? s->nameSc : QString()};
  }
  return out;
}

}  // namespace

Json statistics(const QDateTime& now) {
  return Json::array({group("ALL", kCalls + kPuts + kBulls + kBears, now), group("B", kBulls + kBears, now),
                      group("BE", kBears, now), group("BU", kBulls, now), group("D", kCalls + kPuts, now),
                      group("DC", kCalls, now), group("DP", kPuts, now)});
}

Json rank(const Universe& universe, const Json& body, const QDateTime& now) {
  const QString kind = market_tab::textAt(body, "type");
  // Only the two kinds rank their underlyings.
  if (kind != u"B" && kind != u"D") return Json{{"hasNextPage", false}, {"list", Json::array()}};
  const bool cbbc = kind == u"B";
  const QString time = timeOf(now);
  std::vector<Json> rows;
  QList<Underlying> all = underlyings(universe);
  // Underlyings the book has warrants of this kind on lead the ranking, so
  // the warrants of its first Hong Kong row can be listed.
  QSet<QString> written;
  for (const BookWarrant& w : universe.book().warrants()) {
    const bool isCbbc = w.type == u"BU" || w.type == u"BE";
    const bool isWarrant = w.type == u"DC" || w.type == u"DP";
    if ((cbbc && isCbbc) || (!cbbc && isWarrant)) written.insert(w.underlying.toUpper());
  }
  std::stable_partition(all.begin() + std::min<qsizetype>(3, all.size()), all.end(),
                        [&written](const Underlying& u) { return written.contains(u.symbol.toUpper()); });
  for (qsizetype i = 0; i < all.size(); ++i) {
    const quint64 bits = market_tab::mix(quint64(i) * 2 + (cbbc ? 1 : 0) + 0x5eed);
    // The leading names trade the most, the rest fall off with a little noise.
    const double derivatives = std::round(4.0e8 / (1.0 + double(i) * 0.35) * (0.85 + double(bits % 300) / 1000.0));
    const double owner = std::round(derivatives * (1.5 + double((bits >> 12) % 700) / 100.0));
    const double longRate = 30.0 + double((bits >> 24) % 450) / 10.0;
    Json row = Json::object();
    row["longPositionRate"] = longRate;
    row["name"] = all[i].name.isEmpty() ? Json(text(all[i].symbol)) : Json(text(all[i].name));
    row["ownerAmount"] = owner;
    row["shortPositionRate"] = market_tab::round2(100.0 - longRate);
    row["symbol"] = text(all[i].symbol);
    row["time"] = text(time);
    row["warrantAmount"] = derivatives;
    rows.push_back(std::move(row));
  }
  const QString field = market_tab::textAt(body, "sortField");
  if (field == u"ownerAmount" || field == u"warrantAmount") market_tab::sortRows(rows, field, market_tab::intAt(body, "sortType", 1));
  const int pageNum = std::max(1, market_tab::intAt(body, "pageNum", 1));
  const int pageSize = std::max(1, market_tab::intAt(body, "pageSize", 20));
  Json list = Json::array();
  const std::size_t from = std::size_t(pageNum - 1) * std::size_t(pageSize);
  for (std::size_t i = from; i < rows.size() && i < from + std::size_t(pageSize); ++i) list.push_back(rows[i]);
  return Json{{"hasNextPage", from + std::size_t(pageSize) < rows.size()}, {"list", list}};
}

}  // namespace qorvi::sim::warrant_trade
