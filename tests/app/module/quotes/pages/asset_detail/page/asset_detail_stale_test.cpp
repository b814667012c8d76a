// The detail page against the simulated broker: answers for a security the
// page has already left (its follow state and regular-investment support)
// land nowhere; the new security's own answers stand.
#include "../detail_watchlist_sim_fixture.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/function_white_list_api.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using watchlist::WatchlistService;
using watchlist::test::settle;

const QString kMobile = QStringLiteral("86-13800000012");

class AssetDetailStaleTest : public detail_test::DetailWatchlistSimTest {
protected:
  AssetDetailStaleTest() : DetailWatchlistSimTest(kMobile, QStringLiteral("ub"), 2002, {"W2"}) {}

  void TearDown() override {
    page.reset();
    settle(100);
    DetailWatchlistSimTest::TearDown();
  }

  std::unique_ptr<DynamicTabAssetDetail> page;
};

TEST_F(AssetDetailStaleTest, AnswersForTheSecurityLeftBehindDoNotLandOnTheNextOne) {
  const QString first = QStringLiteral("00700.HK");
  const QString second = QStringLiteral("00005.HK");
  // The signed-in user's watchlist arrives after the sign-in answers.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return watchlist::WatchlistManager::shared().containAsset(first); }, 20000));
  ASSERT_FALSE(watchlist::WatchlistManager::shared().containAsset(second));
  // The first security's answers come late: followed, and open to regular investment.
  sim->enqueue(WatchlistService::kAssetStatusPath,
               sim::HttpReply::success({{"assetStatusResults", Json::array({{{"assetId", "00700.HK"}, {"status", 1}}})}})
                   .after(1500));
  sim->enqueue(QString::fromLatin1(providers::kRegularInvestPath),
               sim::HttpReply::success({{"supportFlag", true}}).after(1500));

  DynamicTabAssetDetail::Params params;
  params.assetId = first;
  params.marketType = core::MarketType::hk;
  page = std::make_unique<DynamicTabAssetDetail>(params);
  page->resize(480, 900);
  page->show();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return sim->hits(WatchlistService::kAssetStatusPath) >= 1 &&
           sim->hits(QString::fromLatin1(providers::kRegularInvestPath)) >= 1;
  }));
  EXPECT_TRUE(page->followNotifier().value());  // the cached watchlist's answer

  params.assetId = second;
  page->setParams(params);
  EXPECT_FALSE(page->followNotifier().value());
  // Both securities' answers are in: the second one's came first.
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return sim->hits(WatchlistService::kAssetStatusPath) >= 2 &&
           sim->hits(QString::fromLatin1(providers::kRegularInvestPath)) >= 2;
  }));
  settle(2000);
  EXPECT_FALSE(page->followNotifier().value());
  EXPECT_FALSE(page->supportsInvestment());
  EXPECT_FALSE(page->investActionNotifier().value());
}

}  // namespace
}  // namespace qorvi::module::quotes
