// The demo trading book of `make run`: what the securities-assets answer of
// each demo account lists.
#include "simulator/demo_trade_seed.h"
#include "simulator/universe.h"

#include <gtest/gtest.h>

#include <QSet>

namespace qorvi::sim {
namespace {

struct Listed {
  QString group;
  Json position;
};

QList<Listed> listed(const Json& answer) {
  QList<Listed> out;
  for (const auto& [group, list] : answer.at("positions").items()) {
    for (const Json& p : list) out.append({QString::fromStdString(group), p});
  }
  return out;
}

TEST(DemoTradeSeed, BothAccountsHoldEveryGroupAndTheAwkwardCases) {
  const Universe universe(7);
  TradeBook book;
  seedDemoTradeBook(book, universe);
  for (const char* accountNo : {kDemoCashAccount, kDemoMarginAccount}) {
    SCOPED_TRACE(accountNo);
    const QList<Listed> rows = listed(book.secAssets(QString::fromLatin1(accountNo), QStringLiteral("HKD")));
    EXPECT_GE(rows.size(), 15);
    QSet<QString> groups;
    QSet<QString> codes;
    int withoutCode = 0;
    double ratios = 0;
    for (const Listed& r : rows) {
      groups.insert(r.group);
      if (r.position.contains("stockCode")) {
        codes.insert(json::qstr(r.position["stockCode"]));
      } else {
        ++withoutCode;
      }
      ratios += r.position["mktValueRatio"].get<double>();
    }
    EXPECT_EQ(groups, (QSet<QString>{"HKD", "USD", "CNY", "OTHER"}));
    EXPECT_EQ(withoutCode, 1);
    for (const char* code : {"02318.HK", "82318.HK", "200596.SZ", "MULN.US"}) EXPECT_TRUE(codes.contains(code)) << code;
    EXPECT_NEAR(ratios, 1.0, 1e-9);
    // The universe knows every coded holding of the three markets.
    for (const QString& code : codes) {
      if (!code.endsWith(u".SG")) EXPECT_NE(universe.lookup(code), nullptr) << code.toStdString();
    }
  }
  const QList<Listed> margin = listed(book.secAssets(QString::fromLatin1(kDemoMarginAccount), QStringLiteral("HKD")));
  const auto tencent = std::find_if(margin.begin(), margin.end(),
                                    [](const Listed& r) { return r.position.value("stockCode", "") == "00700.HK"; });
  ASSERT_NE(tencent, margin.end());
  EXPECT_EQ(tencent->position["marginRatio"].get<double>(), 70);
  EXPECT_NEAR(tencent->position["marginValue"].get<double>(), tencent->position["mktValue"].get<double>() * 0.7, 1e-6);
  const Json cash = book.mainAssets(QString::fromLatin1(kDemoCashAccount), QStringLiteral("HKD"));
  for (const char* ccy : {"HKD", "USD", "CNY"}) EXPECT_GT(cash.at("subAssets").at(ccy).at("ledgerBalance").get<double>(), 0) << ccy;
}

TEST(DemoTradeSeed, MoneyBlocksAndMarginLineOfTheAssetsPage) {
  const Universe universe(7);
  TradeBook book;
  seedDemoTradeBook(book, universe);
  const Json cash = book.mainAssets(QString::fromLatin1(kDemoCashAccount), QStringLiteral("HKD"));
  const Json& subs = cash.at("subAssets");
  for (const char* ccy : {"HKD", "USD", "CNY", "EUR", "YEN", "GNP", "SGD", "MOP"}) EXPECT_TRUE(subs.contains(ccy)) << ccy;
  // Nothing in pounds; Singapore dollars available without a ledger balance.
  EXPECT_EQ(subs.at("GNP").at("ledgerBalance").get<double>(), 0);
  EXPECT_EQ(subs.at("GNP").at("cashOnFlow").get<double>(), 0);
  EXPECT_EQ(subs.at("SGD").at("ledgerBalance").get<double>(), 0);
  EXPECT_EQ(subs.at("SGD").at("cashOnFlow").get<double>(), 5);
  EXPECT_EQ(subs.at("HKD").at("cashOnHold").get<double>(), 12'500);
  EXPECT_NEAR(subs.at("HKD").at("cashOnFlow").get<double>() + 12'500, subs.at("HKD").at("ledgerBalance").get<double>(),
              1e-6);
  EXPECT_LT(book.account(QString::fromLatin1(kDemoCashAccount)).interest.value(QStringLiteral("HKD")), 0);
  for (const char* share : {"HKD", "USD", "CNY", "OTHER"}) EXPECT_TRUE(cash.at("assetRatios").contains(share)) << share;

  const Json margin = book.mainAssets(QString::fromLatin1(kDemoMarginAccount), QStringLiteral("HKD"));
  EXPECT_GT(margin.at("marginableValue").get<double>(), 0);
  EXPECT_EQ(margin.at("creditLimit").get<double>(), 2'000'000);
  EXPECT_EQ(margin.at("maxExposure").get<double>(), 3'500'000);
  EXPECT_GT(margin.at("marginRisk").get<double>(), 0);
  // The cash account carries no margin line.
  EXPECT_EQ(cash.at("marginableValue").get<double>(), 0);
  EXPECT_EQ(cash.at("creditLimit").get<double>(), 0);
}

TEST(DemoTradeSeed, ClosesFollowThePriceSource) {
  const Universe universe(7);
  TradeBook book;
  seedDemoTradeBook(book, universe);
  book.setPriceSource([](const QString& code) -> std::optional<TradeBook::LivePrice> {
    if (code == u"00700.HK") return TradeBook::LivePrice{400.0, 390.0};
    return std::nullopt;
  });
  for (const Listed& r : listed(book.secAssets(QString::fromLatin1(kDemoCashAccount), QStringLiteral("HKD")))) {
    if (r.position.value("stockCode", "") != "00700.HK") continue;
    EXPECT_EQ(r.group, "HKD");
    EXPECT_EQ(r.position["close"].get<double>(), 400.0);
    EXPECT_EQ(r.position["mktValue"].get<double>(), 400.0 * 400);
    EXPECT_EQ(r.position["todayProfit"].get<double>(), 10.0 * 400);
    return;
  }
  FAIL() << "00700.HK not listed";
}

TEST(DemoTradeSeed, TheSecuritiesAndTheMainAssetsStateOneProfitOfToday) {
  const Universe universe(7);
  TradeBook book;
  seedDemoTradeBook(book, universe);
  // Two holdings of two currencies moved today.
  book.setPriceSource([](const QString& code) -> std::optional<TradeBook::LivePrice> {
    if (code == u"00700.HK") return TradeBook::LivePrice{400.0, 390.0};
    if (code == u"AAPL.US") return TradeBook::LivePrice{190.0, 185.0};
    return std::nullopt;
  });
  const QString cash = QString::fromLatin1(kDemoCashAccount);
  for (const QString currency : {QStringLiteral("HKD"), QStringLiteral("USD")}) {
    SCOPED_TRACE(currency.toStdString());
    const Json sec = book.secAssets(cash, currency);
    const Json main = book.mainAssets(cash, currency);
    ASSERT_TRUE(sec.contains("todayProfit"));
    EXPECT_NE(sec.at("todayProfit").get<double>(), 0);
    EXPECT_DOUBLE_EQ(sec.at("todayProfit").get<double>(), main.at("todayProfit").get<double>());
    // The holdings' profit in total: the positions listed, summed in the currency.
    double profit = 0;
    for (const Listed& r : listed(sec)) {
      const double p = r.position.at("profit").get<double>();
      profit += p * book.rate(QString::fromStdString(r.position.value("currency", std::string("HKD")))) /
                book.rate(currency);
    }
    EXPECT_NEAR(sec.at("accountProfit").get<double>(), profit, 1e-6);
  }
}

TEST(DemoTradeSeed, TheCashHistoryRunsThirteenMonthsBackAndPagesWithinADateRange) {
  const Universe universe(7);
  TradeBook book;
  seedDemoTradeBook(book, universe);
  const QString cash = QString::fromLatin1(kDemoCashAccount);
  const QList<Json>& history = book.account(cash).historyOrders;
  EXPECT_GE(history.size(), 340);
  EXPECT_LE(history.size(), 380);
  QSet<QString> securities, statuses, types, sides;
  QString newest, oldest = QStringLiteral("99999999");
  for (const Json& o : history) {
    securities.insert(json::qstr(o["assetCode"]));
    statuses.insert(json::qstr(o["clientOrderStatus"]));
    types.insert(json::qstr(o["orderType"]));
    sides.insert(json::qstr(o["orderSide"]));
    const QString at = json::qstr(o["dateTime"]);
    newest = std::max(newest, at.left(8));
    oldest = std::min(oldest, at.left(8));
  }
  EXPECT_GE(securities.size(), 20);
  for (const char* status : {"FILLED", "CANCEL", "REJECT", "REJECT_NEW", "PARTIALLY_FILLED", "APPROVAL_REQUIRED",
                             "APPROVING", "UNDER_LISTING", "IN_PROCESSING", "ORDER_CANCELED", "PARTIALLY_REJECT",
                             "PARTIALLY_CANCEL", "PARTIALLY_FILLED_CANCEL"}) {
    EXPECT_TRUE(statuses.contains(QString::fromLatin1(status))) << status;
  }
  for (const char* type : {"L", "E", "O", "MO", "G"}) EXPECT_TRUE(types.contains(QString::fromLatin1(type))) << type;
  EXPECT_EQ(sides, (QSet<QString>{"Buy", "Sell"}));
  const QDate first = QDate::fromString(oldest, QStringLiteral("yyyyMMdd"));
  const QDate last = QDate::fromString(newest, QStringLiteral("yyyyMMdd"));
  EXPECT_GE(first.daysTo(last), 380);

  // Pages of 100 in the whole range; a one-day range holds both its ends.
  const Json page1 = book.historyPage(cash, 1, {}, {}, QStringLiteral("20100101"), newest);
  EXPECT_EQ(page1["output"].size(), 100u);
  EXPECT_EQ(page1["totalNo"].get<int>(), int((history.size() + 99) / 100));
  const Json day = book.historyPage(cash, 1, {}, {}, newest, newest);
  ASSERT_FALSE(day["output"].empty());
  for (const Json& o : day["output"]) EXPECT_TRUE(json::qstr(o["dateTime"]).startsWith(newest));
  EXPECT_EQ(day["totalNo"].get<int>(), 1);
}

}  // namespace
}  // namespace qorvi::sim
