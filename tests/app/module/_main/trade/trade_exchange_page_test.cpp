// The reference exchange-rate page against the demo book: the nine rows in
// their fixed order with four decimals, one load per opening, and a table
// shared from another window rebuilding the rows.
#include "asset_detail_sim_fixture.h"

#include "app/module/_main/pages/trade/trade_exchange_page.h"
#include "support/painted_texts.h"

namespace qorvi::module::main2 {
namespace {

using exchange::RateRow;
using providers::ExRate;
using providers::ExRateCollect;

QStringList ratesOf(const std::vector<RateRow>& rows) {
  QStringList out;
  for (const RateRow& r : rows) out << r.ccy + u'=' + r.rate;
  return out;
}

TEST(ExchangeRateRows, FixedOrderFourDecimalsFromTheShortestTextAndDashesForAMissingCode) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  ExRateCollect rates;
  // Stored out of order, one code the page does not show, two left out.
  for (const auto& [ccy, rate] : std::initializer_list<std::pair<const char*, double>>{
           {"USD", 7.8}, {"YEN", 0.04567}, {"HKD", 1.0}, {"MOP", 0.97}, {"EUR", 8.49}, {"GBP", 9.88},
           {"AUD", 0.00005}, {"CNY", 1.07865}, {"CAD", -2.5}}) {
    const QString code = QString::fromLatin1(ccy);
    rates.emplace(code, ExRate{providers::TradeManager::exRateName(code), code, rate});
  }
  const std::vector<RateRow> rows = exchange::rateRows(rates);
  EXPECT_EQ(ratesOf(rows), (QStringList{"CNY=1.0787", "HKD=1.0000", "USD=7.8000", "EUR=8.4900", "GBP=9.8800",
                                        "AUD=0.0001", "CAD=-2.5000", "SGD=--", "YEN=0.0457"}))
      << "1.07865 and 0.00005 round half away from zero from their shortest texts";
  QStringList names;
  for (const RateRow& r : rows) names << r.name;
  EXPECT_EQ(names, (QStringList{"人民币", "港币", "美元", "欧元", "英镑", "澳元", "加拿大元", "新加坡元", "日元"}));
  EXPECT_EQ(exchange::rateRows({}).size(), 9u) << "before the first answer every row is named";
}

class TradeExchangePageTest : public AssetDetailSim {
protected:
  [[nodiscard]] int rateLoads() const { return int(sim->requests(QStringLiteral("/account/loadExchRate/v1")).size()); }
  static QStringList painted(QWidget* w) { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(w)); }
};

TEST_F(TradeExchangePageTest, EachOpeningLoadsOnceAndShowsTheBrokersRates) {
  book->setRate(QStringLiteral("USD"), 7.8);
  book->setRate(QStringLiteral("YEN"), 0.04567);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    TradeExchangePage page;
    page.resize(720, 400);
    page.show();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return rateLoads() == opening; }, 5000));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.content()->rows()[2].rate == u"7.8000"; }, 5000));
    EXPECT_EQ(page.content()->rows()[8].rate, QStringLiteral("0.0457"));
    // Further changes of the trading state only rebuild.
    providers::TradeManager::shared().notifyListeners();
    qorvi::test::drainEvents();
    EXPECT_EQ(rateLoads(), opening);
    const QStringList texts = painted(&page);
    for (const char* expected : {"货币", "美元", "7.8000", "日元", "0.0457"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << texts.join(u',').toStdString();
    }
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("参考货币汇率(港币)")));
  }
}

TEST_F(TradeExchangePageTest, ATableSharedFromAnotherWindowRebuildsTheRows) {
  TradeExchangePage page;
  page.resize(720, 400);
  page.show();
  providers::TradeManager& trade = providers::TradeManager::shared();
  // The page's own load reached the broker and its answer is in (an earlier
  // test's table may already be held).
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return rateLoads() == 1; }, 5000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.content()->rows()[2].rate != u"--"; }, 5000));
  // Its answer (a loopback round trip) lands before the shared table.
  qorvi::test::waitUntil([] { return false; }, 500);
  qorvi::test::drainEvents();
  Json shared = trade.sharedData();
  ExRateCollect rates = trade.exRateCollect();
  rates[QStringLiteral("SGD")].exRate = 5.43215;
  shared["exRateCollect"] = providers::exRateCollectToJson(rates);
  // As the window channel delivers it: applied, then the local listeners told.
  trade.applySharedData(shared);
  qorvi::test::drainEvents();
  EXPECT_EQ(page.content()->rows()[7].rate, QStringLiteral("5.4322"));
  EXPECT_TRUE(painted(&page).contains(QStringLiteral("5.4322")));
  EXPECT_EQ(rateLoads(), 1);
}

}  // namespace
}  // namespace qorvi::module::main2
