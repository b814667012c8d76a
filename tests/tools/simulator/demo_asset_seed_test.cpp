// The demo book's asset figures: every home currency's share and the
// others' in percent adding up to 100, funds in the total, a small JPY
// balance, and the margin account's four margin figures.
#include "simulator/demo_fund_seed.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/trade_book.h"
#include "simulator/universe.h"

#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

TEST(DemoAssetSeed, SharesByCurrencyFundsAndTheSmallYenBalance) {
  const Universe universe(7);
  TradeBook book;
  seedDemoTradeBook(book, universe);
  for (const char* no : {kDemoCashAccount, kDemoMarginAccount}) {
    const Json main = book.mainAssets(QString::fromLatin1(no), QStringLiteral("HKD"));
    const Json& shares = main.at("assetRatios");
    double total = 0;
    for (const char* code : {"USD", "HKD", "CNY", "OTHER"}) {
      ASSERT_TRUE(shares.contains(code)) << no << " " << code;
      EXPECT_EQ(shares.at(code).at("assetCode"), code);
      EXPECT_GT(shares.at(code).at("assetAmount").get<double>(), 0) << no << " " << code;
      total += shares.at(code).at("ratio").get<double>();
    }
    EXPECT_NEAR(total, 100, 1e-9) << no;
    EXPECT_NEAR(main.at("fundMktValue").get<double>(), demoFundMarketValue(), 1e-6);
    EXPECT_GT(main.at("fundMktValue").get<double>(), 0);
    EXPECT_NEAR(main.at("mainAsset").get<double>(),
                main.at("ledgerBalance").get<double>() + main.at("secMktValue").get<double>() +
                    main.at("fundMktValue").get<double>(),
                1e-6);
    EXPECT_GT(main.at("subAssets").at("JPY").at("ledgerBalance").get<double>(), 0) << no;
  }
  const Json cash = book.mainAssets(QString::fromLatin1(kDemoCashAccount), QStringLiteral("HKD"));
  EXPECT_LT(cash.at("subAssets").at("JPY").at("ledgerBalance").get<double>(), 10'000) << "a small balance";
  const Json margin = book.mainAssets(QString::fromLatin1(kDemoMarginAccount), QStringLiteral("HKD"));
  for (const char* figure : {"creditLimit", "marginableValue", "marginRisk", "maxExposure"}) {
    EXPECT_GT(margin.at(figure).get<double>(), 0) << figure;
  }
}

}  // namespace
}  // namespace qorvi::sim
