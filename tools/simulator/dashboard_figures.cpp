#include "simulator/dashboard_figures.h"

#include "simulator/market_book.h"
#include "simulator/market_tab_listings.h"
#include "simulator/well_known_listings.h"

#include "clock/clock.h"

#include <QCryptographicHash>
#include <QTimeZone>
#include <QHash>
#include <cmath>

namespace qorvi::sim::dashboard_figures {

namespace {

double round2(double v) { return std::round(v * 100.0) / 100.0; }
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// A fraction in [0, 1) fixed by the symbol and a salt.
double draw(const QString& symbol, int salt) {
  const QByteArray h = QCryptographicHash::hash((symbol.toLower() + QString::number(salt)).toUtf8(),
                                                QCryptographicHash::Sha1);
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<quint8>(h[i]);
  return static_cast<double>(v) / 4294967296.0;
}

void setIfAbsent(Json& row, const char* key, Json value) {
  if (!row.contains(key) || row[key].is_null()) row[key] = std::move(value);
}

bool isBShare(const Security& s) {
  return (s.exchange == Exchange::sh && s.code.startsWith(u"900")) ||
         (s.exchange == Exchange::sz && s.code.startsWith(u"200"));
}

// The class of a fund: Hong Kong's asset classes "1"–"6", US fund types in
// the mainland's five-digit codes.
std::string underlyingCode(const BookEtf* e, const Security& s) {
  if (s.exchange == Exchange::us) {
    static const char* const codes[] = {"10100", "10200", "10300", "10400", "10600", "11300", "11400", "11500"};
    const int at = e ? e->usEtfType : static_cast<int>(draw(s.symbol, 7) * 8);
    return codes[std::abs(at) % 8];
  }
  const int cls = e && e->assetClass > 0 ? e->assetClass : 1 + static_cast<int>(draw(s.symbol, 7) * 6);
  return std::to_string(std::clamp(cls, 1, 6));
}

}  // namespace

int stockTypeCode(const Universe& universe, const Security& s) {
  switch (s.kind) {
    case SecurityKind::etf: return 2;
    case SecurityKind::warrant: return 3;
    case SecurityKind::plate: return 5;
    case SecurityKind::index:
      // The book's plates that are kept as indexes of the universe.
      return universe.book().plate(s.symbol) ? 5 : 4;
    case SecurityKind::stock: {
      if (isBShare(s)) return 10;
      // Trusts and the government bonds keep their own kinds.
      if (const BookListing* l = universe.book().listing(s.symbol); l && l->type == u"TRST") return 11;
      if (const auto it = wellKnownFacts().constFind(s.symbol.toLower()); it != wellKnownFacts().constEnd() && it->secType == u"2") {
        return 8;
      }
      return 1;
    }
  }
  return 1;
}

QDate listingDate(const Universe& universe, const Security& s) {
  // A new listing's first day is near today's, so the days before it leave
  // the trade statistics' day list.
  if (s.exchange == Exchange::hk) {
    const QDate hkToday = clock::defaultClock().nowUtc().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    if (const std::optional<NewListing> l = ipoListing(universe, s.symbol, hkToday)) return l->listingDate;
  }
  if (const BookWarrant* w = universe.book().warrant(s.symbol); w && w->maturity.isValid()) {
    return w->maturity.addDays(-760);
  }
  return QDate(1995, 1, 1).addDays(static_cast<qint64>(draw(s.symbol, 11) * 9000));
}

void put(Json& row, const Universe& universe, const Security& s, const BookQuote& q) {
  const QString& sym = s.symbol;
  const double last = q.last > 0 ? q.last : q.preClose;
  if (!s.currency.isEmpty()) setIfAbsent(row, "tradingCurrency", s.currency.toStdString());
  if (s.kind == SecurityKind::stock || s.kind == SecurityKind::etf) {
    setIfAbsent(row, "historyHigh", round3(std::max(q.week52High, last) * (1.2 + draw(sym, 1))));
    setIfAbsent(row, "historyLow", round3(std::min(q.week52Low > 0 ? q.week52Low : last, last) * (0.2 + 0.5 * draw(sym, 2))));
    const double yield = 0.5 + 4.5 * draw(sym, 3);  // percent
    setIfAbsent(row, "dividendRateTtm", round2(yield));
    setIfAbsent(row, "dividendRateLyr", round2(yield * (0.85 + 0.3 * draw(sym, 4))));
    setIfAbsent(row, "dpsTtm", round3(last * yield / 100.0));
    setIfAbsent(row, "dpsLyr", round3(last * yield / 100.0 * 0.92));
  }
  // The conversion ratio of a US listing: depositary receipts stand for a
  // few shares each, ordinary shares for one.
  if (s.exchange == Exchange::us && s.kind == SecurityKind::stock) {
    static const QHash<QString, double> receipts{{QStringLiteral("baba.us"), 8}, {QStringLiteral("pdd.us"), 4},
                                                 {QStringLiteral("jd.us"), 2}, {QStringLiteral("bidu.us"), 8},
                                                 {QStringLiteral("ntes.us"), 5}, {QStringLiteral("tme.us"), 2}};
    setIfAbsent(row, "entRate", receipts.value(sym.toLower(), 1.0));
  }
  const bool mainland = s.exchange == Exchange::sh || s.exchange == Exchange::sz;
  if (mainland && s.kind != SecurityKind::index && s.kind != SecurityKind::plate) {
    // Limits of ±10 % (±20 % on the growth boards) of the previous close.
    const bool wide = s.code.startsWith(u"300") || s.code.startsWith(u"688");
    const double band = wide ? 0.2 : 0.1;
    const int digits = isBShare(s) && s.exchange == Exchange::sh ? 3 : 2;
    const double scale = std::pow(10.0, digits);
    setIfAbsent(row, "limitUp", std::round(q.preClose * (1 + band) * scale) / scale);
    setIfAbsent(row, "limitDown", std::round(q.preClose * (1 - band) * scale) / scale);
    const double outer = 0.42 + 0.16 * draw(sym, 5);
    setIfAbsent(row, "bid", std::round(static_cast<double>(q.volume) * outer));
    setIfAbsent(row, "ask", std::round(static_cast<double>(q.volume) * (1 - outer)));
  }
  if (s.kind == SecurityKind::index || s.kind == SecurityKind::plate) {
    // Counts of an index without a constituent list of the book.
    const int members = 50 + static_cast<int>(draw(sym, 6) * 450);
    const int rise = static_cast<int>(members * (0.5 + q.changeRate / 10.0));
    const int flat = static_cast<int>(members * 0.05);
    setIfAbsent(row, "rise", std::clamp(rise, 0, members - flat));
    setIfAbsent(row, "flat", flat);
    setIfAbsent(row, "fall", std::max(0, members - flat - std::clamp(rise, 0, members - flat)));
  }
  if (s.kind == SecurityKind::etf) {
    const BookEtf* e = universe.book().etf(sym);
    const double assets = e && e->totalAsset > 0 ? e->totalAsset : last * 5e7 * (1 + 10 * draw(sym, 8));
    setIfAbsent(row, "totalAsset", std::round(assets));
    setIfAbsent(row, "underlying", underlyingCode(e, s));
    setIfAbsent(row, "premium", round2((draw(sym, 9) - 0.5) * 1.2));
  }
  if (s.kind == SecurityKind::warrant) {
    const BookWarrant* w = universe.book().warrant(sym);
    const bool inlineWarrant = w && w->type == QLatin1String("IL");
    const double ratio = w && w->conversionRatio > 0 ? w->conversionRatio : 10;
    const double strike = w ? w->strike : last * ratio;
    setIfAbsent(row, "entPrice", round3(last * ratio));
    const bool put = w && (w->type == QLatin1String("DP") || w->type == QLatin1String("BE"));
    setIfAbsent(row, "breakeven", round3(put ? strike - last * ratio : strike + last * ratio));
    const QDate maturity = w ? w->maturity : clock::defaultClock().todayIn(clock::kHongKong).addMonths(6);
    // The last trading day is four business days before maturity.
    QDate lastDay = maturity;
    for (int n = 0; n < 4;) {
      lastDay = lastDay.addDays(-1);
      if (lastDay.dayOfWeek() < 6) ++n;
    }
    setIfAbsent(row, "maturityDate", maturity.toString(Qt::ISODate).toStdString());
    setIfAbsent(row, "lastTradingDate", lastDay.toString(Qt::ISODate).toStdString());
    setIfAbsent(row, "isInline", inlineWarrant ? (draw(sym, 10) < 0.7 ? 2 : 1) : 0);
  }
}

}  // namespace qorvi::sim::dashboard_figures
