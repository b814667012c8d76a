#include "app/core/enums/app_enums.h"
#include "app/core/enums/component_enums.h"
#include "app/core/enums/home_enums.h"
#include "app/core/enums/market_enums.h"
#include "app/core/enums/trade_enums.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qorvi::core {
namespace {

using namespace qorvi::utils;

TEST(Enums, TextFormIsEnumerationDotMember) {
  EXPECT_EQ(enumText(TradePageMode::greyMarketModify), QStringLiteral("TradePageMode.greyMarketModify"));
  EXPECT_EQ(enumName(TradePageMode::greyMarketModify), "greyMarketModify");
  EXPECT_EQ(enumText(TabType::funds), QStringLiteral("_TabType.funds"));
  EXPECT_EQ(enumText(cacheKey::zhuanLan), QStringLiteral("cacheKey.zhuanLan"));
  std::ostringstream out;
  out << ErrorType::parser;
  EXPECT_EQ(out.str(), "ErrorType.parser");
  QString logged;
  QDebug(&logged) << SortDirection::descend;
  EXPECT_EQ(logged.trimmed(), QStringLiteral("SortDirection.descend"));
}

TEST(Enums, PositionsFollowDeclarationOrder) {
  EXPECT_EQ(enumIndex(MarketType::sz), 4);
  EXPECT_EQ(enumIndex(Period::month), 3);
  EXPECT_EQ(enumIndex(LargeShortType::K), 2);
  EXPECT_EQ(enumIndex(HomepageTab::RND), 6);
  EXPECT_EQ(enumCount<MessageReqCmd>(), 41u);
  EXPECT_EQ(enumName(MessageReqCmd::unsubscribeBrokerStatistics), "unsubscribeBrokerStatistics");
  EXPECT_EQ(enumCount<SortKey>(), 23u);
  EXPECT_EQ(enumName(static_cast<SortKey>(kStockTableSortKeyCount - 1)), "BidAskRate");
  EXPECT_EQ(enumFromIndex<TabType>(2), TabType::funds);
  EXPECT_EQ(enumFromIndex<TabType>(3), std::nullopt);
  EXPECT_EQ(enumFromIndex<TabType>(-1), std::nullopt);
  const auto values = enumValues<UpDownType>();
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1], UpDownType::RED_DOWN_GREEN_UP);
}

TEST(Enums, CurrencyFromAccountText) {
  const std::pair<std::optional<QString>, CurrencyType> cases[] = {
      {QStringLiteral("CNY"), CurrencyType::CNY}, {QStringLiteral("RMB"), CurrencyType::CNY},
      {QStringLiteral("HKD"), CurrencyType::HKD}, {QStringLiteral("USD"), CurrencyType::USD},
      {QStringLiteral("EUR"), CurrencyType::HKD}, {QStringLiteral("usd"), CurrencyType::HKD},
      {std::nullopt, CurrencyType::HKD},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(currencyTypeFromText(text), expected) << text.value_or(QStringLiteral("<none>")).toStdString();
  }
}

TEST(Enums, StoredTextsReadBack) {
  EXPECT_EQ(sortDirectionFromText(std::nullopt), SortDirection::none);
  EXPECT_EQ(sortDirectionFromText(QStringLiteral("descend")), SortDirection::descend);
  EXPECT_EQ(sortDirectionFromText(QStringLiteral("up")), SortDirection::none);
  EXPECT_EQ(sortFieldFromText(QStringLiteral("change")), SortField::change);
  EXPECT_EQ(sortFieldFromText(QStringLiteral("volume")), std::nullopt);
  EXPECT_EQ(sortFieldFromText(std::nullopt), std::nullopt);
  EXPECT_EQ(storedText(SortDirection::ascend), QStringLiteral("ascend"));

  EXPECT_EQ(warrantStatisticsTypeFromText(QStringLiteral("X")), std::nullopt);
  EXPECT_EQ(warrantStatisticsTypeFromText(QStringLiteral("DC")), WarrantStatisticsType::DC);
  EXPECT_EQ(warrantStatisticsTypeFromText(QStringLiteral("all")), std::nullopt);

  EXPECT_EQ(positionOrderIndexFromText(QStringLiteral("other")), PositionOrderIndex::position);
  EXPECT_EQ(positionOrderIndexFromText(QStringLiteral("fundOrder")), PositionOrderIndex::fundOrder);
  EXPECT_EQ(positionOrderIndexFromText(std::nullopt), PositionOrderIndex::position);
}

TEST(Enums, UnitSchemeAndFeedCacheKeys) {
  EXPECT_EQ(largeShortTypeForCountry(QStringLiteral("US")), LargeShortType::K);
  EXPECT_EQ(largeShortTypeForCountry(QStringLiteral("HK")), LargeShortType::WAN_ca);
  EXPECT_EQ(largeShortTypeForCountry(QStringLiteral("CN")), LargeShortType::WAN_zh);
  EXPECT_EQ(largeShortTypeForCountry(QStringLiteral("TW")), LargeShortType::WAN_zh);

  EXPECT_EQ(preferenceKey(cacheKey::allDays), QStringLiteral("infoListAlldays"));
  EXPECT_EQ(preferenceKey(cacheKey::ipoStocks), QStringLiteral("infoListIPO"));
  EXPECT_EQ(preferenceKey(cacheKey::favorite), std::nullopt);
}


struct TabRecord {
  int id = 0;
  std::optional<QString> assetCode;
};

TEST(Enums, TradeTabsFilterRecordsByExactAssetCode) {
  EXPECT_EQ(enumText(TabBarType::hkStocks), QStringLiteral("TabBarType.hkStocks"));
  EXPECT_EQ(enumText(TabListType::orders), QStringLiteral("TabListType.orders"));
  EXPECT_EQ(enumText(CurrencyDisplayStatus::showBtn), QStringLiteral("CurrencyDisplayStatus.showBtn"));
  for (std::size_t i = 0; i < tabBarIndexMap.size(); ++i) EXPECT_EQ(enumIndex(tabBarIndexMap[i]), int(i));

  const std::vector<TabRecord> records{{1, QStringLiteral("HKD")}, {2, QStringLiteral("USD")},  {3, QStringLiteral("CNY")},
                                       {4, QStringLiteral("OTHER")}, {5, QStringLiteral("hkd")}, {6, std::nullopt},
                                       {7, QStringLiteral("JPY")},  {8, QStringLiteral("HKD")}};
  const auto ids = [&](TabBarType type) {
    std::vector<int> out;
    for (const TabRecord& r : filterList(records, type)) out.push_back(r.id);
    return out;
  };
  EXPECT_EQ(ids(TabBarType::all), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ids(TabBarType::hkStocks), (std::vector<int>{1, 8}));  // "hkd" is not "HKD"
  EXPECT_EQ(ids(TabBarType::usStocks), (std::vector<int>{2}));
  EXPECT_EQ(ids(TabBarType::cnStocks), (std::vector<int>{3}));
  EXPECT_EQ(ids(TabBarType::others), (std::vector<int>{4}));  // unknown codes and none: "all" only
}

}  // namespace
}  // namespace qorvi::core
