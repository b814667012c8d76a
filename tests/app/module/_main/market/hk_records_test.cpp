// The Hong Kong tab's row records: required fields fail the answer, numbers
// of either kind are read, and toJson writes the table's key order.
#include "app/module/_main/pages/market/ah_stock.h"
#include "app/module/_main/pages/market/hk_rank_cards.h"
#include "app/module/_main/pages/market/hk_rank_list_tab_model.h"
#include "app/module/_main/pages/market/hot_stock.h"
#include "app/module/_main/pages/market/new_stock.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "state/provider_scope.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::module::main2::market {
namespace {

std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

TEST(HkRecordsTest, HotStockNeedsTimeAndSymbolAndAcceptsWholeNumbersInRealFields) {
  EXPECT_THROW((void)HotStock::fromJson(Json::parse(R"({"symbol": "00700.hk", "last": 1})")), std::invalid_argument);
  EXPECT_THROW((void)HotStock::fromJson(Json::parse(R"({"time": "2026-12-18T10:00:00+08:00"})")), std::invalid_argument);
  // A text where a number belongs fails the row (and so the answer).
  EXPECT_THROW((void)HotStock::fromJson(Json::parse(R"({"time": "2026-12-18T10:00:00+08:00", "symbol": "a", "last": "1"})")),
               std::invalid_argument);
  const HotStock row = HotStock::fromJson(Json::parse(
      R"({"time": "2026-12-18T10:00:00.000+08:00", "symbol": "00700.hk", "name": "腾讯控股", "last": 400,
          "changeRate": -1.25, "amount": 123456789, "turnoverRate": null})"));
  EXPECT_EQ(row.last, 400.0);
  EXPECT_EQ(row.changeRate, -1.25);
  EXPECT_FALSE(row.turnoverRate.has_value());
  EXPECT_EQ(row.time.toUTC().toString(Qt::ISODate), QStringLiteral("2026-12-18T02:00:00Z"));

  const Json out = row.toJson();
  const std::vector<std::string> expected{"time", "symbol", "name", "last", "change", "changeRate", "volume", "amount",
                                          "amplitude", "min5Change", "min5ChangeRate", "min5Volume", "min5Amount",
                                          "min5Amplitude", "week52High", "week52Low", "totalMarketValue",
                                          "turnoverRate", "perTtm", "bidAskRate", "volumeRate", "yearChangeRate"};
  EXPECT_EQ(keysOf(out), expected);
  EXPECT_TRUE(out["amount"].is_number_integer());  // typed number: kept whole
  EXPECT_EQ(HotStock::fromJson(out), row);
}

TEST(HkRecordsTest, NewStockRoundTripKeepsKeyOrderAndTheListingDay) {
  const Json in = Json::parse(R"({"symbol": "02590.hk", "name": "新股", "price": 12.5, "time": "2026-12-18T10:00:00+08:00",
      "listingDate": "2026-11-03", "firstDayChangeRate": 35.2, "totalChangeRate": 12, "issuePrice": 9.8,
      "changeRate": -0.8, "volume": 1000, "amount": 12500, "continuousRiseDays": 2, "yearChangeRate": 12,
      "oneLotSuccRate": 0.3, "applyLotsFor1Lot": 10, "subMultiple": 300, "htOneLotProfitFD": 280})");
  const NewStock row = NewStock::fromJson(in);
  const Json out = row.toJson();
  EXPECT_EQ(keysOf(out), keysOf(in));
  EXPECT_EQ(out["listingDate"], "2026-11-03");
  EXPECT_EQ(out["issuePrice"], 9.8);
  EXPECT_EQ(out["volume"], 1000);
  EXPECT_EQ(NewStock::fromJson(out), row);
  Json noDate = in;
  noDate.erase("listingDate");
  EXPECT_THROW((void)NewStock::fromJson(noDate), std::invalid_argument);
}

// The ranking serves the change since listing in hundredths of a percent:
// 4038 is +40.38 %, beside the issue price.
TEST(HkRecordsTest, TheNewListingCardShowsTheChangeSinceListingInPercent) {
  const NewStock row = NewStock::fromJson(Json::parse(R"({"symbol": "02590.hk", "name": "新股", "price": 13.76,
      "time": "2026-12-18T10:00:00+08:00", "listingDate": "2026-11-03", "totalChangeRate": 4038, "issuePrice": 9.8})"));
  QWidget page;
  const RankRowContent cells = newStockRankSpec()->renderItem(&page, row);
  ASSERT_EQ(cells.size(), 3u);
  QStringList texts;
  for (const RankText& line : cells[2].lines) texts << line.text;
  EXPECT_TRUE(texts.contains(QStringLiteral("+40.38%"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("9.800"))) << texts.join(u'|').toStdString();
}

TEST(HkRecordsTest, AhStockWithoutSymbolsReadsEmptyAndCarriesUsFieldsAsReceived) {
  const AhStock row = AhStock::fromJson(Json::parse(R"({"hkName": "中国平安", "cnSymbol": "601318.sh",
      "hkPrice": 40, "ahPremiumRate": 12.5, "usSymbol": {"odd": [1]}, "usPrice": "n/a"})"));
  EXPECT_EQ(row.hkSymbol, QString());
  EXPECT_EQ(row.cnSymbol, QStringLiteral("601318.sh"));
  EXPECT_EQ(row.hkPrice, 40.0);
  const Json out = row.toJson();
  EXPECT_EQ(out["hkSymbol"], "");
  EXPECT_EQ(out["usSymbol"], Json::parse(R"({"odd": [1]})"));
  EXPECT_EQ(out["usPrice"], "n/a");
  EXPECT_TRUE(out["usChange"].is_null());
  EXPECT_EQ(keysOf(out).front(), "hkName");
  EXPECT_EQ(keysOf(out).back(), "usRelChangeRate");
}

// Rows show the name table's name in the locale, by the H share's symbol for
// an A/H pair, else the name they came with.
TEST(HkRecordsTest, DisplayNamesComeFromTheNameTableElseTheRowsOwn) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  l10n::AssetNameProvider names;
  names.onDataShared(Json{{"persistence_layer",
                           {{"02318.hk", {{"code", "02318.hk"}, {"hans", "中国平安"}, {"hant", "中國平安"}, {"type", "1"}, {"us", "PING AN"}}}}}});
  QWidget page;
  state::ProviderScope::of(&page).provide(&names);
  QWidget cell(&page);

  AhStock pair = AhStock::fromJson(Json::parse(R"({"hkSymbol": "02318.hk", "hkName": "平安H", "cnSymbol": "601318.sh"})"));
  EXPECT_EQ(AhStockExt::getDisplayName(pair, &cell), QStringLiteral("中國平安"));
  pair = AhStock::fromJson(Json::parse(R"({"hkSymbol": "09999.hk", "hkName": "网易-S", "cnSymbol": "02318.hk"})"));
  EXPECT_EQ(AhStockExt::getDisplayName(pair, &cell), QStringLiteral("网易-S")) << "never by the A share's symbol";
  EXPECT_EQ(AhStockExt::getDisplayName(AhStock::fromJson(Json::object()), &cell), std::nullopt);

  const HotStock hot = HotStock::fromJson(Json::parse(R"({"time": "2026-12-18T10:00:00+08:00", "symbol": "02318.hk", "name": "x"})"));
  EXPECT_EQ(HotStockExt::getDisplayName(hot, &cell), QStringLiteral("中國平安"));
  EXPECT_EQ(HotStockExt::getDisplayName(hot, nullptr), QStringLiteral("x"));
  const NewStock fresh = NewStock::fromJson(Json::parse(
      R"({"symbol": "02097.hk", "name": "蜜雪集团", "time": "2026-12-18T10:00:00+08:00", "listingDate": "2026-12-03"})"));
  EXPECT_EQ(NewStockExt::getDisplayName(fresh, &cell), QStringLiteral("蜜雪集团"));
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
}

TEST(HkRecordsTest, HotTabIdsMapToTheirRequest) {
  struct Case {
    const char* tabId;
    HKRankListTabModel kind;
    const char* field;
    int sortType;
  };
  const Case cases[] = {
      {"changeRate", HKRankListTabModel::changeRate, "changeRate", 1},
      {"fallRate", HKRankListTabModel::fallRate, "changeRate", 0},
      {"amount", HKRankListTabModel::amount, "amount", 1},
      {"turnoverRate", HKRankListTabModel::turnoverRate, "turnoverRate", 1},
      {"min5ChangeRate", HKRankListTabModel::min5ChangeRate, "min5ChangeRate", 1},
      {"yearChangeRate", HKRankListTabModel::yearChangeRate, "yearChangeRate", 1},
      {"hotOfTheWeek", HKRankListTabModel::changeRate, "changeRate", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabId);
    EXPECT_EQ(HKRankListTabModelExtend::fromValue(QString::fromLatin1(c.tabId)), c.kind);
    const auto [field, sortType] = StockHKModel::hotSortOf(QString::fromLatin1(c.tabId));
    EXPECT_EQ(field, QString::fromLatin1(c.field));
    EXPECT_EQ(sortType, c.sortType);
  }
}

}  // namespace
}  // namespace qorvi::module::main2::market
