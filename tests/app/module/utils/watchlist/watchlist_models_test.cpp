// The watchlist records: display names by locale, JSON both ways, delisted
// keys, kinds of empty custom groups, case-blind equality and hashing.
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "app/module/utils/watchlist/models/watchlist_models.h"

#include <gtest/gtest.h>

namespace qorvi::module::watchlist {
namespace {

class WatchlistModels : public testing::Test {
protected:
  void TearDown() override { setDisplayCountryCodeForTesting(QString()); }
};

QStringList namesOf(const WatchlistData& d) {
  QStringList out;
  for (const WatchlistGroup& g : d.groups) out.append(g.groupName());
  return out;
}

TEST_F(WatchlistModels, DefaultNamesFollowTheLocaleCountry) {
  const struct {
    QString country;
    QStringList names;
  } cases[] = {
      {"US", {"全部", "港股", "美股", "沪深", "基金"}},
      {"CN", {"全部", "港股", "美股", "沪深", "基金"}},
      {"HK", {"全部", "港股", "美股", "滬深", "基金"}},
      {"ZR", {"全部", "港股", "美股", "沪深", "基金"}},
  };
  for (const auto& c : cases) {
    setDisplayCountryCodeForTesting(normalizedCountryCode(c.country));
    EXPECT_EQ(namesOf(WatchlistData::defaults()), c.names) << c.country.toStdString();
  }
  EXPECT_TRUE(WatchlistData::defaults().isDefault);
  EXPECT_EQ(normalizedCountryCode("zr"), "CD");
  EXPECT_EQ(normalizedCountryCode("BU"), "MM");
}

TEST_F(WatchlistModels, AGroupWrittenInOneLocaleKeepsItsNameInAnother) {
  setDisplayCountryCodeForTesting("HK");
  const Json written = WatchlistData::defaults().toJson();
  EXPECT_FALSE(written.contains("isDefault"));
  setDisplayCountryCodeForTesting("US");
  const WatchlistData read = WatchlistData::fromJson(written);
  EXPECT_FALSE(read.isDefault);
  // The writer's display name became the stored one.
  EXPECT_EQ(read.groups[3].groupName(), "滬深");
}

TEST_F(WatchlistModels, JsonReadsNullsAsDefaultsAndRejectsUnknownKinds) {
  const WatchlistGroup g = WatchlistGroup::fromJson(Json{{"groupId", 100}, {"groupType", nullptr},
                                                         {"groupAssetInfoEnum", nullptr}, {"assets", nullptr}});
  EXPECT_EQ(g.groupType, GroupType::custom);
  EXPECT_EQ(g.groupAsset, GroupAssetInfoEnum::empty);
  EXPECT_TRUE(g.assets.isEmpty());
  EXPECT_EQ(g.count, 0);

  for (const Json& bad : {Json{{"groupType", 7}}, Json{{"groupAssetInfoEnum", "MIXED"}}, Json{{"assets", "x"}},
                          Json{{"groupId", "1"}}, Json("not a map")}) {
    EXPECT_THROW((void)WatchlistGroup::fromJson(bad), WatchlistDecodeError) << bad.dump();
  }
  const WatchlistGroup mix = WatchlistGroup::fromJson(Json{{"groupAssetInfoEnum", "MIX"}, {"groupType", 0}});
  EXPECT_EQ(WatchlistGroup::fromJson(mix.toJson()).groupAsset, GroupAssetInfoEnum::mix);
  EXPECT_EQ(mix.toJson()["groupType"], 0);
}

TEST_F(WatchlistModels, DelistedEntriesKeyWithTheirDate) {
  const struct {
    std::optional<QString> id;
    std::optional<QString> date;
    QString key;
  } cases[] = {
      {"01234.hk", "2023-06-30", "01234.hk_tuishi_2023-06-30"},
      {"01234.hk", "", "01234.hk"},
      {"01234.hk", std::nullopt, "01234.hk"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((WatchlistAsset{std::nullopt, c.id, 1, c.date}.asset()), c.key);
  }
  const WatchlistAsset read = WatchlistAsset::fromJson(Json{{"id", 9}, {"assetId", "X.hk"}, {"groupId", nullptr}});
  EXPECT_EQ(read.id, 9);
  EXPECT_FALSE(read.groupId.has_value());
}

TEST_F(WatchlistModels, EmptyCustomGroupsTakeStocksAndFunds) {
  WatchlistGroup custom;
  EXPECT_TRUE(custom.isEmptyCustomGroup());
  EXPECT_TRUE(custom.isStockGroup());
  EXPECT_TRUE(custom.isFundGroup());
  custom = custom.copyWith(QStringList{"00700.hk"}, 1, GroupAssetInfoEnum::stock);
  EXPECT_TRUE(custom.isStockGroup());
  EXPECT_FALSE(custom.isFundGroup());
}

TEST_F(WatchlistModels, CopyWithKeepsIdentityAndLocalisedNames) {
  WatchlistGroup g;
  g.groupId = 101;
  g.groupType = GroupType::custom;
  g.groupNameUs = "Tech";
  const WatchlistGroup renamed = g.copyWith(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("科技"));
  EXPECT_EQ(renamed.groupId, 101);
  EXPECT_EQ(renamed.groupNameUs, "Tech");
  EXPECT_EQ(renamed.storedName, "科技");
}

TEST_F(WatchlistModels, EqualityIgnoresCaseButNotOrder) {
  WatchlistGroup a;
  a.groupId = 1;
  a.assets = {"00700.hk", "AAPL.us"};
  a.count = 2;
  WatchlistGroup b = a;
  b.assets = {"00700.HK", "aapl.US"};
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.hash(), b.hash());
  b.assets = {"AAPL.us", "00700.hk"};
  EXPECT_NE(a, b);

  WatchlistData d1{{a, b}, false};
  WatchlistData d2{{b, a}, false};
  EXPECT_NE(d1, d2);
  EXPECT_EQ(d1, (WatchlistData{{a, b}, false}));
  EXPECT_NE(d1, (WatchlistData{{a, b}, true}));
  EXPECT_EQ(d1.hash(), (WatchlistData{{a, b}, false}).hash());
}

TEST_F(WatchlistModels, SortInfoShowsOnlyTheActiveColumnsArrow) {
  WatchStocksSortInfo price{core::SortKey::Price, table::ColumnSortType::NONE, true};
  price.updateTypeWithCurrentSortInfo(WatchStocksSortInfo{core::SortKey::Price, table::ColumnSortType::ASC, true});
  EXPECT_EQ(price.sortType, table::ColumnSortType::ASC);
  price.updateTypeWithCurrentSortInfo(WatchStocksSortInfo{core::SortKey::ChangeRate, table::ColumnSortType::DESC, true});
  EXPECT_EQ(price.sortType, table::ColumnSortType::NONE);
  price.sortType = table::ColumnSortType::DESC;
  price.updateTypeWithCurrentSortInfo(std::nullopt);
  EXPECT_EQ(price.sortType, table::ColumnSortType::NONE);
}

}  // namespace
}  // namespace qorvi::module::watchlist
