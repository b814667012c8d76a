#include "app/module/utils/base/fund_utils.h"

#include "app/config/web_settings.h"
#include "async/blocking_wait.h"
#include "../broker_sim_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

TEST(FundUtilsTest, PageAddressesUseTheIsinBeforeTheLastDot) {
  const QString base = config::WebSettings::fundUrl();
  ASSERT_TRUE(base.endsWith(u"/funds"));
  const QString id = QStringLiteral("HK0000000001.fund");
  struct Case {
    QString actual;
    QString expected;
  };
  const Case cases[] = {
      {FundUtils::getIsin(id), QStringLiteral("HK0000000001")},
      {FundUtils::getIsin(QStringLiteral("HK0000000001")), QStringLiteral("HK0000000001")},
      {FundUtils::getIsin(QStringLiteral("a.b.c")), QStringLiteral("a.b")},
      {FundUtils::getHomeUrl(), base + "/desk_home"},
      {FundUtils::getTradeUrl(id), base + "/desk_trade/HK0000000001"},
      {FundUtils::getDeskDetailUrl(id), base + "/desk_detail/HK0000000001"},
      {FundUtils::getDetailUrl(id), base + "/detail/HK0000000001"},
      // A detail page only for an id of letters and digits: nothing else can
      // add a path, a query or a fragment to the page.
      {FundUtils::getDetailUrl(QString()), QString()},
      {FundUtils::getDetailUrl(QStringLiteral("HK01/../../static/x.fund")), QString()},
      {FundUtils::getDetailUrl(QStringLiteral("HK01?token=1")), QString()},
      {FundUtils::getDeskDetailUrl(QStringLiteral("HK01#frag.fund")), QString()},
      {FundUtils::getNoEarningDetailUrl(QStringLiteral("HK01 02.fund")), QString()},
      {FundUtils::getDetailUrl(QStringLiteral("ＨＫ01.fund")), QString()},
      {FundUtils::getNoEarningDetailUrl(id), base + "/detail/HK0000000001?earning=off"},
      {FundUtils::getOrderDetailUrl(id, QStringLiteral("F42")), base + "/order_detail/F42?isin=HK0000000001"},
      {FundUtils::getTradeBuyUrl(id), base + "/purchase/HK0000000001"},
      {FundUtils::getTradeBuyUrl(QString()), base + "/purchase"},
      {FundUtils::getTradeSellUrl(id), base + "/redeem/HK0000000001"},
      {FundUtils::getTradeSellUrl(QString()), base + "/redeem"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(FundUtilsTest, AssetIdComparisons) {
  struct Case {
    const char* a;
    const char* b;
    bool sameFund;
    bool sameStock;
  };
  const Case cases[] = {
      {"HK01.a", "hk01.B", true, false},
      {"00700.HK", "00700.hk", true, true},
      {"00700.hk", "00700", true, false},
      {"HK01.x.y", "HK01", true, false},  // the first dot counts for funds
      {"HK01", "HK02", false, false},
      {"", "", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(AssetIdEqual::isSameFund(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.sameFund);
    EXPECT_EQ(AssetIdEqual::isSameStock(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.sameStock);
  }
}

using FundRecommendTest = test::BrokerSimFixture;

TEST_F(FundRecommendTest, FirstRecommendedIsinOrNothing) {
  const QString path = QString::fromLatin1(sim::kHotRecommendPath);
  sim->setHotRecommendList(Json::array({{{"isin", "LU0000000002"}}, {{"isin", "HK0000000001"}}}));
  EXPECT_EQ(async::blockingWait(FundUtils::getFirstRecommendFundIsin()), QStringLiteral("LU0000000002"));
  ASSERT_EQ(sim->hits(path), 1);
  EXPECT_TRUE(sim->requests(path).front().body.isEmpty());

  // An entry without "isin" reads as an empty text.
  sim->setHotRecommendList(Json::array({{{"name", "no isin"}}, {{"isin", "HK0000000001"}}}));
  EXPECT_EQ(async::blockingWait(FundUtils::getFirstRecommendFundIsin()), QString());

  sim->setHotRecommendList(Json::array());
  EXPECT_EQ(async::blockingWait(FundUtils::getFirstRecommendFundIsin()), std::nullopt);

  // A failure gives nothing, after the client's own toast.
  sim->enqueue(path, sim::HttpReply::failure(QStringLiteral("500001"), QStringLiteral("busy")));
  EXPECT_EQ(async::blockingWait(FundUtils::getFirstRecommendFundIsin()), std::nullopt);
  EXPECT_EQ(toasts, std::vector<QString>{QStringLiteral("busy")});
  EXPECT_EQ(sim->hits(path), 4);
}

}  // namespace
}  // namespace qorvi::module
