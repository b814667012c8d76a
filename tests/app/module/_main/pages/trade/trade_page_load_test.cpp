#include "app/module/_main/pages/trade/trade_page_load.h"

#include "async/completer.h"
#include "async/spawn.h"

#include <QMap>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using core::CurrencyType;
using core::TradePageMode;

Decimal num(const char* text) { return *Decimal::parse(std::string_view(text)); }

std::vector<quote::StockSpread> bandsWithStep(double step) {
  quote::StockSpread band;
  band.low = 0;
  band.high = 10000;
  band.spread = step;
  return {band};
}

// Quotes and spread tables answer at once unless the test holds them back.
class FakeLoadHost final : public TradePageLoadHost {
public:
  QMap<QString, LoadedQuote> quotes;
  QMap<QString, async::Completer<bool>> heldSpreads;  // by category
  std::optional<std::vector<quote::StockSpread>> spread = bandsWithStep(0.05);
  std::optional<OrderTypeRule> rule;
  std::optional<CurrencyType> currency = CurrencyType::HKD;
  std::vector<CurrencyType> switches;
  std::optional<GreyQuoteFigures> grey;
  int applied = 0;
  std::vector<QString> quoteRequests;

  QCoro::Task<std::optional<LoadedQuote>> fetchQuote(QString symbol) override {
    quoteRequests.push_back(symbol);
    if (!quotes.contains(symbol)) co_return std::nullopt;
    co_return quotes.value(symbol);
  }
  std::optional<OrderTypeRule> orderTypeRule() const override { return rule; }
  QCoro::Task<std::optional<std::vector<quote::StockSpread>>> fetchSpread(std::optional<QString> category) override {
    const QString key = category.value_or(QString());
    if (heldSpreads.contains(key)) {
      const bool fails = !co_await heldSpreads.value(key).future().task();
      if (fails) co_return std::nullopt;
      co_return bandsWithStep(0.5);
    }
    co_return spread;
  }
  std::optional<CurrencyType> accountCurrency() const override { return currency; }
  QCoro::Task<void> switchMainCurrency(CurrencyType to) override {
    switches.push_back(to);
    currency = to;
    co_return;
  }
  std::optional<GreyQuoteFigures> greyQuote(const QString&) const override { return grey; }
  void apply(const TradePageFigures&) override { ++applied; }
};

LoadedQuote hkQuote(const QString& symbol, const char* last, qint64 lot, const QString& category) {
  return LoadedQuote{symbol, num(last), false, category, lot};
}

TEST(TradePageLoad, HkSecurityTakesLotTypesStepAndPrice) {
  FakeLoadHost host;
  host.quotes.insert("00700.HK", hkQuote("00700.hk", "388.2", 100, "01"));
  host.rule = OrderTypeRule{"YYYYYN", "E"};
  TradePageLoader loader(host, TradePageMode::normal, std::nullopt, "00700.hk");
  async::spawn(loader.initPageData());
  const TradePageFigures& f = loader.figures();
  EXPECT_EQ(f.symbol, QStringLiteral("00700.HK"));
  EXPECT_EQ(f.lotSize, 100);
  EXPECT_EQ(f.priceStep, num("0.05"));
  EXPECT_EQ(f.price, num("388.2"));
  EXPECT_EQ(f.quantity, 100);
  EXPECT_EQ(f.orderType, OrderType::ELO);
  EXPECT_EQ(f.offeredOrderTypes.size(), 5u);
  EXPECT_TRUE(host.switches.empty());
  // The same symbol picked again loads nothing.
  async::spawn(loader.initPageData(QStringLiteral("00700.HK")));
  EXPECT_EQ(host.quoteRequests.size(), 1u);
}

TEST(TradePageLoad, OtherMarketsAndTheEmptySymbol) {
  FakeLoadHost host;
  host.quotes.insert("AAPL.US", LoadedQuote{"AAPL.US", num("190.5"), false, std::nullopt, std::nullopt});
  host.quotes.insert("600000.SH", LoadedQuote{"600000.SH", num("7.5"), false, "01", std::nullopt});
  TradePageLoader loader(host, TradePageMode::normal, std::nullopt, QString());
  async::spawn(loader.initPageData());
  EXPECT_TRUE(loader.figures().price.isZero());
  EXPECT_EQ(loader.figures().quantity, 0);
  async::spawn(loader.initPageData(QStringLiteral("AAPL.US")));
  EXPECT_EQ(loader.figures().orderType, OrderType::LO);
  EXPECT_EQ(loader.figures().lotSize, 1);
  EXPECT_EQ(loader.figures().quantity, 1);
  async::spawn(loader.initPageData(QStringLiteral("600000.SH")));
  EXPECT_EQ(loader.figures().lotSize, 100);
  EXPECT_EQ(host.switches, (std::vector<CurrencyType>{CurrencyType::USD, CurrencyType::CNY}));
}

TEST(TradePageLoad, AnOvertakenLoadWritesNothing) {
  FakeLoadHost host;
  host.quotes.insert("00001.HK", hkQuote("00001.HK", "50", 500, "01"));
  host.quotes.insert("02800.HK", hkQuote("02800.HK", "20", 1000, "05"));
  host.heldSpreads.insert("01", async::Completer<bool>());
  TradePageLoader loader(host, TradePageMode::normal, std::nullopt, QString());
  async::spawn(loader.initPageData(QStringLiteral("00001.HK")));
  async::spawn(loader.initPageData(QStringLiteral("02800.HK")));
  EXPECT_EQ(loader.figures().lotSize, 1000);
  EXPECT_EQ(loader.figures().priceStep, num("0.05"));
  host.heldSpreads.value("01").complete(true);  // the first's late table
  EXPECT_EQ(loader.figures().symbol, QStringLiteral("02800.HK"));
  EXPECT_EQ(loader.figures().lotSize, 1000);
  EXPECT_EQ(loader.figures().priceStep, num("0.05"));
  EXPECT_EQ(loader.figures().price, num("20"));
}

TEST(TradePageLoad, AFailedSpreadTableKeepsTheStep) {
  FakeLoadHost host;
  host.quotes.insert("00700.HK", hkQuote("00700.HK", "388.2", 100, "01"));
  host.spread = std::nullopt;
  TradePageLoader loader(host, TradePageMode::normal, std::nullopt, "00700.HK");
  async::spawn(loader.initPageData());
  EXPECT_EQ(loader.figures().priceStep, num("0.01"));
  EXPECT_EQ(loader.figures().price, num("388.2"));
  EXPECT_GE(host.applied, 1);
}

TEST(TradePageLoad, ModifyAndGreyPrefill) {
  {
    FakeLoadHost host;
    host.quotes.insert("00700.HK", hkQuote("00700.HK", "388.2", 100, "01"));
    TradePageLoader loader(host, TradePageMode::modify, ModifiedOrder{"L", num("380"), 300}, "00700.HK");
    async::spawn(loader.initPageData());
    EXPECT_EQ(loader.figures().orderType, OrderType::LO);
    EXPECT_EQ(loader.figures().price, num("380"));
    EXPECT_EQ(loader.figures().quantity, 300);
  }
  const struct {
    std::optional<QString> lot, nominal;
    qint64 lotSize;
    const char* price;
  } greyCases[] = {
      {"2000", "3.45", 2000, "3.45"},
      {std::nullopt, std::nullopt, 100, "0"},
      {"abc", "0", 100, "0"},
  };
  for (const auto& c : greyCases) {
    FakeLoadHost host;
    host.quotes.insert("02099.HK", hkQuote("02099.HK", "0", 100, "01"));
    host.grey = GreyQuoteFigures{c.lot, c.nominal};
    TradePageLoader loader(host, TradePageMode::greyMarket, std::nullopt, "02099.HK");
    async::spawn(loader.initPageData());
    EXPECT_EQ(loader.figures().orderType, OrderType::G);
    EXPECT_EQ(loader.figures().lotSize, c.lotSize);
    EXPECT_EQ(loader.figures().quantity, c.lotSize);
    EXPECT_EQ(loader.figures().price, num(c.price));
  }
}

}  // namespace
}  // namespace qorvi::module::main2::trade
