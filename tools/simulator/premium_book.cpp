#include "simulator/premium_book.h"

#include "simulator/market_book.h"
#include "simulator/market_tab_listings.h"
#include "simulator/market_tab_routes.h"

namespace qorvi::sim::premium {

namespace {

using market_tab::round2;
using market_tab::round3;

std::string text(const QString& s) { return s.toStdString(); }

Json emptyRecord(const QString& symbol) {
  Json r = Json::object();
  r["symbol"] = text(symbol);
  for (const char* key : {"hkSymbol", "hkName", "hkPrice", "hkChange", "hkChangeRate", "cnSymbol", "cnName", "cnPrice",
                          "cnChange", "cnChangeRate", "cnEquivPrice", "cnRelChange", "cnRelChangeRate", "ahPremiumRate",
                          "usSymbol", "usName", "usPrice", "usChange", "usChangeRate", "usEquivPrice", "usRelChange",
                          "usRelChangeRate", "usExchange"}) {
    r[key] = nullptr;
  }
  return r;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

const QList<AdrPair>& adrPairs() {
  static const QList<AdrPair> pairs{
      {QStringLiteral("09988.hk"), QStringLiteral("BABA.us"), 8, QStringLiteral("NYSE")},
      {QStringLiteral("00700.hk"), QStringLiteral("TCEHY.us"), 1, QStringLiteral("OTC")},
  };
  return pairs;
}

const QList<AbPair>& abPairs() {
  static const QList<AbPair> pairs{{QStringLiteral("600602.sh"), QStringLiteral("900901.sh")}};
  return pairs;
}

QString fullWidth(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u >= 0x21 && u <= 0x7E) c = QChar(char16_t(u + 0xFEE0));
  }
  return out;
}

std::optional<Json> marketPremium(const Universe& universe, const QString& symbol, const QDateTime& now) {
  const Security* self = universe.lookup(symbol);
  if (!self) return std::nullopt;
  const AhPair* ah = nullptr;
  for (const AhPair& p : ahPairs()) {
    if (same(p.hSymbol, symbol) || same(p.aSymbol, symbol)) ah = &p;
  }
  const AdrPair* adr = nullptr;
  for (const AdrPair& p : adrPairs()) {
    if (same(p.hSymbol, symbol) || same(p.usSymbol, symbol)) adr = &p;
  }
  if (!ah && !adr) return std::nullopt;

  const QString hSymbol = ah ? ah->hSymbol : adr->hSymbol;
  const Security* h = universe.lookup(hSymbol);
  if (!h) return std::nullopt;
  const BookQuote hq = MarketBook::quote(universe, *h, now);
  Json r = emptyRecord(self->symbol);
  const bool usSide = self->exchange == Exchange::us;
  r["hkSymbol"] = text(h->symbol);
  // The US service spells the Hong Kong name in full-width forms.
  r["hkName"] = text(usSide ? fullWidth(h->nameSc) : h->nameSc);
  r["hkPrice"] = round3(hq.last);
  r["hkChange"] = round3(hq.change);
  r["hkChangeRate"] = round2(hq.changeRate);

  if (ah && !usSide) {
    if (const Security* a = universe.lookup(ah->aSymbol)) {
      const BookQuote aq = MarketBook::quote(universe, *a, now);
      const double equiv = aq.last * kCnyToHkd;
      r["cnSymbol"] = text(a->symbol);
      r["cnName"] = text(a->nameSc);
      r["cnPrice"] = round2(aq.last);
      r["cnChange"] = round2(aq.change);
      r["cnChangeRate"] = round2(aq.changeRate);
      r["cnEquivPrice"] = round3(equiv);
      r["cnRelChange"] = round3(equiv - hq.last);
      r["cnRelChangeRate"] = hq.last > 0 ? round2((equiv - hq.last) / hq.last * 100.0) : 0.0;
      r["ahPremiumRate"] = hq.last > 0 ? round2((equiv / hq.last - 1.0) * 100.0) : 0.0;
    }
  }
  if (adr && self->exchange != Exchange::sh && self->exchange != Exchange::sz) {
    if (const Security* us = universe.lookup(adr->usSymbol)) {
      const BookQuote uq = MarketBook::quote(universe, *us, now);
      const double equiv = uq.last * kUsdToHkd / adr->sharesPerAdr;
      r["usSymbol"] = text(us->symbol);
      r["usName"] = text(us->nameSc);
      r["usPrice"] = round3(uq.last);
      r["usChange"] = round3(uq.change);
      r["usChangeRate"] = round2(uq.changeRate);
      r["usEquivPrice"] = round3(equiv);
      r["usRelChange"] = round3(equiv - hq.last);
      r["usRelChangeRate"] = hq.last > 0 ? round2((equiv - hq.last) / hq.last * 100.0) : 0.0;
      r["usExchange"] = text(adr->exchange);
    }
  }
  return r;
}

std::optional<Json> abPremium(const Universe& universe, const QString& symbol, const QDateTime& now) {
  for (const AbPair& p : abPairs()) {
    if (!same(p.aSymbol, symbol) && !same(p.bSymbol, symbol)) continue;
    const Security* a = universe.lookup(p.aSymbol);
    const Security* b = universe.lookup(p.bSymbol);
    if (!a || !b) return std::nullopt;
    const BookQuote aq = MarketBook::quote(universe, *a, now);
    const BookQuote bq = MarketBook::quote(universe, *b, now);
    // The B share trades in US dollars: in renminbi for the ratio.
    const double bInCny = bq.last * kUsdToCny;
    Json r = Json::object();
    r["achange"] = round2(aq.change);
    r["achangeRate"] = round2(aq.changeRate);
    r["aname"] = text(a->nameSc);
    r["aprice"] = round2(aq.last);
    r["asymbol"] = text(a->symbol);
    r["bchange"] = round3(bq.change);
    r["bchangeRate"] = round2(bq.changeRate);
    r["bequivPrice"] = round3(bInCny);
    r["bname"] = text(b->nameSc);
    r["bprice"] = round3(bq.last);
    r["bsymbol"] = text(b->symbol);
    r["hkdCny"] = 1.0 / kCnyToHkd;
    r["premiumRate"] = bInCny > 0 ? round2(aq.last / bInCny) : 0.0;
    r["symbol"] = text(same(p.aSymbol, symbol) ? a->symbol : b->symbol);
    r["usdCny"] = kUsdToCny;
    return r;
  }
  return std::nullopt;
}

}  // namespace qorvi::sim::premium
