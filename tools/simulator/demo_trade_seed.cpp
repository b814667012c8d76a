#include "simulator/demo_trade_seed.h"

#include "clock/clock.h"

#include "simulator/demo_asset_seed.h"
#include "simulator/demo_history_seed.h"
#include "simulator/demo_order_seed.h"

#include "simulator/market_feed.h"
#include "simulator/universe.h"

#include <cmath>

namespace qorvi::sim {

namespace {

struct Seed {
  const char* assetCode;  // "" for a holding without a code
  const char* group;
  const char* name;       // used when the universe does not know the security
  const char* currency;
  double qty;
  double costFactor;      // cost against the base price
  double marginRatio;     // percent, margin account only
  double fallbackPrice;   // securities outside the universe
};

// Over fifteen holdings: a dual-counter pair (02318/82318), a Shenzhen B
// share, a US stock below 1, holdings outside the three markets and one
// without a code.
constexpr Seed kHoldings[] = {
    {"00700.HK", "HKD", "", "HKD", 400, 0.92, 70, 0},
    {"03690.HK", "HKD", "", "HKD", 800, 1.08, 60, 0},
    {"09988.HK", "HKD", "", "HKD", 1200, 1.10, 60, 0},
    {"00005.HK", "HKD", "", "HKD", 2000, 0.85, 75, 0},
    {"02318.HK", "HKD", "", "HKD", 3000, 1.05, 65, 0},
    {"01810.HK", "HKD", "", "HKD", 6000, 0.78, 50, 0},
    {"00388.HK", "HKD", "", "HKD", 200, 1.02, 65, 0},
    {"01211.HK", "HKD", "", "HKD", 500, 0.96, 55, 0},
    {"200596.SZ", "HKD", "", "HKD", 1500, 1.12, 0, 0},
    {"AAPL.US", "USD", "", "USD", 50, 0.88, 70, 0},
    {"TSLA.US", "USD", "", "USD", 30, 1.15, 50, 0},
    {"NVDA.US", "USD", "", "USD", 120, 0.55, 60, 0},
    {"MULN.US", "USD", "", "USD", 8000, 1.60, 0, 0},
    {"600519.SH", "CNY", "", "CNY", 20, 0.97, 0, 0},
    {"000001.SZ", "CNY", "", "CNY", 5000, 1.04, 0, 0},
    {"82318.HK", "CNY", "", "CNY", 1000, 0.99, 0, 0},
    {"D05.SG", "OTHER", "星展集团", "SGD", 300, 0.93, 0, 35.12},
    {"", "OTHER", "碧桂园服务供股权", "HKD", 5000, 1.0, 0, 0.01},
};

double basePriceOf(const Universe& universe, const Seed& s) {
  if (const Security* sec = universe.lookup(QString::fromLatin1(s.assetCode))) {
    return static_cast<double>(sec->basePrice) / 1000.0;
  }
  return s.fallbackPrice;
}

void seedAccount(TradeBook& book, const Universe& universe, const QString& accountNo, bool margin, double scale) {
  TradeBook::Account& account = book.account(accountNo);
  account.margin = margin;
  for (const Seed& s : kHoldings) {
    const QString assetCode = QString::fromLatin1(s.assetCode);
    const Security* sec = assetCode.isEmpty() ? nullptr : universe.lookup(assetCode);
    TradeBook::Holding h;
    // Without a code the book still needs a key of its own.
    h.assetCode = assetCode.isEmpty() ? QStringLiteral("NOCODE-1") : assetCode;
    h.stockCode = assetCode;
    h.stockName = sec ? sec->nameSc : QString::fromUtf8(s.name);
    h.currency = QString::fromLatin1(s.currency);
    h.qty = s.qty * scale;
    const double base = basePriceOf(universe, s);
    h.close = base;
    h.avgPrice = std::round(base * s.costFactor * 1000.0) / 1000.0;
    h.positionKey = QString::fromLatin1(s.group);
    h.marginRatio = s.marginRatio;
    book.setHolding(accountNo, h);
  }
}

}  // namespace

void seedDemoTradeBook(TradeBook& book, const Universe& universe) {
  const QString cash = QString::fromLatin1(kDemoCashAccount);
  const QString margin = QString::fromLatin1(kDemoMarginAccount);
  seedAccount(book, universe, cash, false, 1.0);
  seedAccount(book, universe, margin, true, 2.0);
  book.setCash(cash, QStringLiteral("HKD"), 286'540.35);
  book.setCash(cash, QStringLiteral("USD"), 12'380.12);
  book.setCash(cash, QStringLiteral("CNY"), 45'210.88);
  book.setCash(margin, QStringLiteral("HKD"), -120'400.50);
  book.setCash(margin, QStringLiteral("USD"), 8'150.00);
  book.setCash(margin, QStringLiteral("CNY"), 20'000.00);
  book.setInterest(margin, QStringLiteral("HKD"), -812.44);
  // Money beyond the three home currencies, for the money blocks: one
  // without a picture (MOP), one holding nothing (GNP, no block) and one
  // with available cash only (SGD).
  book.setRate(QStringLiteral("EUR"), 8.45);
  book.setRate(QStringLiteral("YEN"), 0.052);
  book.setRate(QStringLiteral("GNP"), 9.85);
  book.setRate(QStringLiteral("SGD"), 5.78);
  book.setRate(QStringLiteral("MOP"), 0.97);
  book.setCash(cash, QStringLiteral("EUR"), 3'200.50);
  book.setCash(cash, QStringLiteral("YEN"), 158'000.00);
  book.setCash(cash, QStringLiteral("GNP"), 0.0);
  book.setCash(cash, QStringLiteral("SGD"), 0.0);
  book.setAvailable(cash, QStringLiteral("SGD"), 5.00);
  book.setCash(cash, QStringLiteral("MOP"), 1'280.00);
  book.setFrozen(cash, QStringLiteral("HKD"), 12'500.00);
  book.setInterest(cash, QStringLiteral("HKD"), -12.50);
  book.setInterest(cash, QStringLiteral("USD"), 1.86);
  book.setInterest(cash, QStringLiteral("EUR"), -3.10);
  book.setInterest(cash, QStringLiteral("YEN"), 0.0);
  book.setCash(margin, QStringLiteral("EUR"), 1'000.00);
  book.setInterest(margin, QStringLiteral("USD"), -4.20);
  TradeBook::Account& line = book.account(margin);
  line.creditLimit = 2'000'000.00;
  line.maxExposure = 3'500'000.00;
  book.setDualCounter(QStringLiteral("82318.hk"), QStringLiteral("02318.hk"));
  // The order types each demo account may use (LO, ELO, SLO, AL, AO, MO):
  // all; no ELO; at-auction sell only (and no MO); none.
  const std::pair<const char*, const char*> rules[] = {
      {"80000001", "YYYYYY"}, {"80000002", "YNYYYY"}, {"80000003", "YYYYS"}, {"80000004", "NNNNNN"}};
  for (const auto& [no, allowed] : rules) {
    Json rule = book.account(QString::fromLatin1(no)).sessionRule;
    rule["orderTypeAllowed"] = allowed;
    book.setSessionRule(QString::fromLatin1(no), rule);
  }
  // Orders for this one are taken by telephone only.
  book.setNotSupportedOnline(QStringLiteral("09626.HK"));
  seedDemoAssets(book);
  seedDemoOrders(book, cash, clock::defaultClock().nowUtc());
  seedDemoOrders(book, margin, clock::defaultClock().nowUtc());
  seedDemoOlderHistory(book, cash, clock::defaultClock().nowUtc());
}

TradeBook::PriceSource feedPrices(MarketFeed& feed) {
  MarketFeed* f = &feed;
  return [f](const QString& assetCode) -> std::optional<TradeBook::LivePrice> {
    if (!f->simulator().universe().lookup(assetCode)) return std::nullopt;
    const MarketFeed::LastPrice p = f->lastPrice(assetCode.toLower());
    return TradeBook::LivePrice{p.last, p.preClose};
  };
}

}  // namespace qorvi::sim
