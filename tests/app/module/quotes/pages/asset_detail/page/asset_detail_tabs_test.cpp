// The detail page's tab lists by kind and rights, the remote configuration's
// tabs and its change test, where the selection goes when the list is made
// again, and the per-tab paging status kept from the bus events.
#include "app/module/quotes/pages/asset_detail/asset_detail_tabs.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n_provider.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using core::AssetTargetType;
using Tab = AssetDetailTab;
using Tabs = std::vector<AssetDetailTab>;

std::shared_ptr<const providers::TabConfig> config(const QString& id) {
  auto made = std::make_shared<providers::TabConfig>();
  made->tabId = id;
  return made;
}

TEST(AssetDetailTabsTest, DefaultTabsFollowTheKindAndTenLevelHongKongQuotesAddAnalysis) {
  const TabRights none;
  const TabRights tenLevelsHk{.dynamicQuote = true, .hongKong = true, .tenLevels = true};
  const TabRights delayedHk{.dynamicQuote = false, .hongKong = true, .tenLevels = true};
  const TabRights oneLevelHk{.dynamicQuote = true, .hongKong = true, .tenLevels = false};
  const TabRights tenLevelsUs{.dynamicQuote = true, .hongKong = false, .tenLevels = true};
  struct Case {
    AssetTargetType type;
    TabRights rights;
    Tabs expected;
  };
  const Case cases[] = {
      {AssetTargetType::stock, none, {Tab::handicap, Tab::finance, Tab::profiles}},
      {AssetTargetType::trust, none, {Tab::handicap, Tab::finance, Tab::profiles}},
      {AssetTargetType::bStock, oneLevelHk, {Tab::handicap, Tab::finance, Tab::profiles}},
      {AssetTargetType::stock, tenLevelsHk, {Tab::handicap, Tab::finance, Tab::profiles, Tab::analysis}},
      {AssetTargetType::stock, delayedHk, {Tab::handicap, Tab::finance, Tab::profiles}},
      {AssetTargetType::stock, tenLevelsUs, {Tab::handicap, Tab::finance, Tab::profiles}},
      {AssetTargetType::INDEX, tenLevelsHk, {Tab::constituentStocks}},
      {AssetTargetType::plate, none, {Tab::constituentStocks}},
      {AssetTargetType::warrant, none, {Tab::handicap, Tab::profiles}},
      {AssetTargetType::etf, tenLevelsHk, {Tab::handicap, Tab::profiles, Tab::analysis}},
      {AssetTargetType::bond, none, {Tab::handicap, Tab::profiles}},
      {AssetTargetType::etn, none, {Tab::handicap}},
      {AssetTargetType::unknown, tenLevelsHk, {Tab::handicap, Tab::analysis}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(utils::enumName(c.type)));
    EXPECT_EQ(generateTabs(c.type, c.rights), c.expected);
  }
}

TEST(AssetDetailTabsTest, ConfiguredTabsComeInTheConfigurationsOrderAndUnknownOnesFallBackToTheDefaults) {
  const TabConfigs known = {{QStringLiteral("news"), config(QStringLiteral("news"))},
                            {QStringLiteral("x"), config(QStringLiteral("Finance"))},
                            {QStringLiteral("handicap"), config(QStringLiteral("handicap"))}};
  EXPECT_EQ(initTabs(known, AssetTargetType::stock, {}), (Tabs{Tab::news, Tab::handicap}));
  const TabConfigs unknown = {{QStringLiteral("a"), config(QStringLiteral("orderBook"))},
                              {QStringLiteral("b"), config(QStringLiteral("NEWS"))}};
  EXPECT_EQ(initTabs(unknown, AssetTargetType::warrant, {}), (Tabs{Tab::handicap, Tab::profiles}));
  EXPECT_EQ(initTabs({}, AssetTargetType::INDEX, {}), (Tabs{Tab::constituentStocks}));
  EXPECT_EQ(AssetDetailTabExtend::fromValue(QStringLiteral("constituentStocks")), Tab::constituentStocks);
  EXPECT_EQ(AssetDetailTabExtend::fromValue(QStringLiteral("constituentstocks")), std::nullopt);
}

TEST(AssetDetailTabsTest, TitlesAreTheLocalisedDefaults) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  const std::pair<Tab, const char*> titles[] = {{Tab::handicap, "盘口"}, {Tab::constituentStocks, "成分股"},
                                              {Tab::finance, "财务"},  {Tab::notice, "公告"},
                                              {Tab::news, "新闻"},     {Tab::report, "研报"},
                                              {Tab::profiles, "简况"}, {Tab::analysis, "分析"}};
  for (const auto& [tab, title] : titles) {
    EXPECT_EQ(AssetDetailTabExtend::name(tab), QString::fromUtf8(title));
    EXPECT_EQ(AssetDetailTabExtend::fromValue(AssetDetailTabExtend::identifier(tab)), tab);
  }
}

TEST(AssetDetailTabsTest, ConfigurationsDifferBySizeOrByTheIdentityOfAnEntry) {
  const auto news = config(QStringLiteral("news"));
  const TabConfigs a = {{QStringLiteral("news"), news}};
  EXPECT_FALSE(isTabConfigsChange(a, a));
  EXPECT_FALSE(isTabConfigsChange({}, {}));
  EXPECT_TRUE(isTabConfigsChange(a, {}));
  // An equal value in another object counts as a change.
  EXPECT_TRUE(isTabConfigsChange({{QStringLiteral("news"), config(QStringLiteral("news"))}}, a));
  EXPECT_TRUE(isTabConfigsChange({{QStringLiteral("handicap"), news}}, a));
}

TEST(AssetDetailTabsTest, ARebuiltListKeepsTheChosenTabWhileItIsStillThere) {
  const Tabs before{Tab::handicap, Tab::finance, Tab::profiles, Tab::analysis};
  EXPECT_EQ(keptTabIndex(before, 2, before), 2);
  EXPECT_EQ(keptTabIndex(before, 2, Tabs{Tab::handicap, Tab::profiles}), 1);
  EXPECT_EQ(keptTabIndex(before, 3, Tabs{Tab::handicap, Tab::finance, Tab::profiles}), 0);
  EXPECT_EQ(keptTabIndex({}, 0, before), 0);
}

class CoordinatorTest : public testing::Test {
protected:
  void fire(const auto& event) {
    QuoteUtils::instance().eventBus().fire(event);
    test::drainEvents();
  }
  std::vector<std::pair<Tab, LoadMoreStatus>> updates;
  bool handling = true;
  AssetDetailTabCoordinator coordinator{[this] { return handling; },
                                        [this](AssetDetailTabCoordinator&, Tab tab, const AssetDetailTabInfo& info) {
                                          updates.emplace_back(tab, info.status);
                                        }};
};

TEST_F(CoordinatorTest, EachEventSetsItsTabAndABeginOrASwitchResetsEveryKnownTab) {
  EXPECT_EQ(coordinator.getInfo(Tab::news).status, LoadMoreStatus::initial);
  EXPECT_TRUE(coordinator.knownTabs().empty());
  fire(AssetDetailLoadMoreNoData(Tab::news));
  fire(AssetDetailLoadMoreError(Tab::notice));
  fire(AssetDetailLoadMoreHidden(Tab::constituentStocks));
  EXPECT_EQ(coordinator.getInfo(Tab::news).status, LoadMoreStatus::noMoreData);
  EXPECT_EQ(coordinator.getInfo(Tab::notice).status, LoadMoreStatus::error);
  EXPECT_EQ(coordinator.getInfo(Tab::constituentStocks).status, LoadMoreStatus::hidden);
  // Initial always names the constituent list.
  fire(AssetDetailLoadMoreInitial(Tab::news));
  EXPECT_EQ(coordinator.getInfo(Tab::constituentStocks).status, LoadMoreStatus::initial);
  EXPECT_EQ(coordinator.getInfo(Tab::news).status, LoadMoreStatus::noMoreData);
  fire(AssetDetailLoadMoreEnd(Tab::notice));
  EXPECT_EQ(coordinator.getInfo(Tab::notice).status, LoadMoreStatus::initial);

  fire(AssetDetailLoadMoreNoData(Tab::news));
  fire(AssetDetailLoadMoreError(Tab::notice));
  updates.clear();
  fire(AssetDetailLoadMoreBegin(Tab::handicap));
  // Every tab seen, in the order first seen; the begin's own tab is not added.
  const std::vector<std::pair<Tab, LoadMoreStatus>> reset = {{Tab::news, LoadMoreStatus::initial},
                                                           {Tab::notice, LoadMoreStatus::initial},
                                                           {Tab::constituentStocks, LoadMoreStatus::initial}};
  EXPECT_EQ(updates, reset);
  EXPECT_EQ(coordinator.knownTabs(), (Tabs{Tab::news, Tab::notice, Tab::constituentStocks}));

  fire(AssetDetailLoadMoreNoData(Tab::news));
  updates.clear();
  fire(AssetDetailSwitchAsset(QStringLiteral("00005.hk"), AssetTargetType::stock));
  EXPECT_EQ(updates, reset);
}

TEST_F(CoordinatorTest, AClosedGateOrADisposedCoordinatorChangesNothing) {
  handling = false;
  fire(AssetDetailLoadMoreNoData(Tab::news));
  EXPECT_TRUE(updates.empty());
  handling = true;
  coordinator.dispose();
  fire(AssetDetailLoadMoreNoData(Tab::news));
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(coordinator.getInfo(Tab::news).status, LoadMoreStatus::initial);
}

}  // namespace
}  // namespace qorvi::module::quotes
