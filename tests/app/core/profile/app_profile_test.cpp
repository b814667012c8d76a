// The quote-display profile: depths per market, its stored form, damaged
// stored values, and the builders that follow it.
#include "app/core/profile/app_profile.h"
#include "app/core/profile/app_profile_builder.h"
#include "app/core/profile/app_profile_preference.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::profile;
using core::MarketType;

TEST(AppProfile, DepthIsTheSmallerOfSavedAndRequested) {
  AppProfile p;
  EXPECT_EQ(p.getHandicapLevel(MarketType::us, Level::ten), Level::one);
  EXPECT_EQ(p.getHandicapLevel(MarketType::sh, Level::ten), Level::five);
  EXPECT_EQ(p.getHandicapLevel(MarketType::sz, Level::one), Level::one);
  EXPECT_EQ(p.getHandicapLevel(MarketType::unknown, Level::ten), Level::ten);
  p.hkHandicapLevel = Level::fourty;
  EXPECT_EQ(p.getHandicapLevel(MarketType::hk, Level::five), Level::five);
  EXPECT_EQ(p.getHandicapLevel(MarketType::hk, Level::ten), Level::ten);
  p.hkHandicapLevel = Level::five;
  EXPECT_EQ(p.getHandicapLevel(MarketType::hk, Level::ten), Level::five);
  p.hkBrokerLevel = Level::one;
  EXPECT_EQ(p.getHKBrokenLevel(MarketType::us, Level::five), Level::five);
  EXPECT_EQ(p.getHKBrokenLevel(MarketType::hk, Level::five), Level::one);
}

TEST(AppProfile, StoredFormRoundTrips) {
  AppProfile p;
  p.watchlist = WatchlistProfile{false, false, false, false,
                                 std::vector<WatchlistSort>{{core::SortDirection::descend, core::SortField::change}}};
  EXPECT_EQ(p.toJson().dump(),
            R"({"hkHandicapLevel":"ten","usHandicapLevel":"one","aHandicapLevel":"five","hkBrokerLevel":"ten",)"
            R"("watchlist":{"isTimeSharingHidden":false,"isChangeBackgroundHidden":false,"isTagHidden":false,)"
            R"("isAutomaticSort":false,"sort":[{"direction":"descend","field":"change"}]}})");
  EXPECT_EQ(AppProfile::decode(p.toJson()).profile, p);
}

TEST(AppProfile, DecodingTable) {
  struct Case {
    const char* stored;
    AppProfile expected;
  };
  AppProfile fourty;
  fourty.hkHandicapLevel = Level::fourty;
  AppProfile tagHidden;
  tagHidden.watchlist.isTagHidden = true;
  const Case cases[] = {
      {R"({"hkHandicapLevel":"fourty"})", fourty},
      {R"({"hkHandicapLevel":null,"watchlist":null})", AppProfile{}},
      {R"({"watchlist":{"isTagHidden":true}})", tagHidden},
      // A damaged watchlist part reads as empty; the levels still decode.
      {R"({"hkHandicapLevel":"fourty","watchlist":{"isTagHidden":"yes"}})", fourty},
      {R"({"hkHandicapLevel":"fourty","watchlist":{"sort":{}}})", fourty},
      {R"({"hkHandicapLevel":"fourty","watchlist":{"sort":[{"direction":"sideways"}]}})", fourty},
      // An unknown level name, broken text or another type: the defaults.
      {R"({"hkHandicapLevel":"twenty","usHandicapLevel":"ten"})", AppProfile{}},
      {R"({"usHandicapLevel":5})", AppProfile{}},
      {"not json", AppProfile{}},
      {"[1,2]", AppProfile{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(AppProfile::fromStoredText(QString::fromUtf8(c.stored)), c.expected);
  }
  EXPECT_EQ(AppProfile::fromStoredText(std::nullopt), AppProfile{});
  const auto failed = AppProfile::decode(*json::parse(std::string(R"({"aHandicapLevel":"twenty"})")));
  EXPECT_FALSE(failed.profile);
  EXPECT_EQ(failed.error, QStringLiteral("`twenty` is not one of the supported values: one, five, ten, fourty"));
}

TEST(AppProfile, WatchlistDefaultsAndMerge) {
  const WatchlistProfile empty;
  const WatchlistProfile filled = empty.withDefaultValue();
  EXPECT_EQ(filled.isTimeSharingHidden, false);
  EXPECT_EQ(filled.isAutomaticSort, false);
  ASSERT_TRUE(filled.sort.has_value());
  EXPECT_TRUE(filled.sort->empty());
  WatchlistProfile tag;
  tag.isTagHidden = true;
  const WatchlistProfile merged = WatchlistProfile::defaultValue().merge(tag);
  EXPECT_EQ(merged.isTagHidden, true);
  EXPECT_EQ(merged.isChangeBackgroundHidden, false);
  EXPECT_EQ(merged.isTimeSharingHidden, false);
  EXPECT_EQ(merged.isAutomaticSort, false);
}

struct Store {
  test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
};

TEST(AppProfile, PreferenceReadsWritesAndStreamsDistinctValues) {
  Store s;
  AppProfilePreference pref(s.prefs);
  EXPECT_EQ(pref.value(), AppProfile{});
  std::vector<AppProfile> seen;
  auto sub = pref.stream().listen([&](const AppProfile& p) { seen.push_back(p); });
  ASSERT_EQ(seen.size(), 1u);

  AppProfile five;
  five.hkHandicapLevel = Level::five;
  ASSERT_TRUE(pref.setValue(five));
  EXPECT_EQ(s.prefs->getString(AppProfilePreference::kKey)->left(26), QStringLiteral(R"({"hkHandicapLevel":"five",)"));
  EXPECT_EQ(pref.value(), five);
  ASSERT_TRUE(pref.setValue(five));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), five);

  // A later listener starts at the latest value.
  std::vector<AppProfile> late;
  auto lateSub = pref.stream().listen([&](const AppProfile& p) { late.push_back(p); });
  EXPECT_EQ(late, std::vector<AppProfile>{five});

  // A damaged value written by another window reads as the defaults.
  ASSERT_TRUE(s.prefs->setString(AppProfilePreference::kKey, QStringLiteral(R"({"hkHandicapLevel":"many"})")).ok());
  EXPECT_EQ(pref.value(), AppProfile{});
  ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen.back(), AppProfile{});
}

TEST(AppProfile, BuilderStartsOnDefaultsAndRebuildsOnChange) {
  AppProfilePreference::detach();
  std::vector<std::pair<Level, bool>> builds;  // hk level, handle present
  AppProfileBuilder builder([&](QWidget* parent, const AppProfile& p, AppProfilePreference* handle) {
    builds.emplace_back(p.hkHandicapLevel, handle != nullptr);
    return new QLabel(QString::number(depth(p.hkHandicapLevel)), parent);
  });
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0], std::make_pair(Level::ten, false));

  Store s;
  AppProfile stored;
  stored.hkHandicapLevel = Level::one;
  ASSERT_TRUE(s.prefs->setString(AppProfilePreference::kKey, QString::fromStdString(stored.toJson().dump())).ok());
  AppProfilePreference::attach(s.prefs);
  ASSERT_EQ(builds.size(), 2u);
  EXPECT_EQ(builds[1], std::make_pair(Level::one, true));

  AppProfile next = stored;
  next.hkHandicapLevel = Level::fourty;
  AppProfilePreference::shared()->setValue(next);
  ASSERT_EQ(builds.size(), 3u);
  EXPECT_EQ(builder.profile().hkHandicapLevel, Level::fourty);
  EXPECT_EQ(qobject_cast<QLabel*>(builder.content())->text(), QStringLiteral("40"));
  // An equal value rebuilds nothing.
  AppProfilePreference::shared()->setValue(next);
  EXPECT_EQ(builds.size(), 3u);
  AppProfilePreference::detach();
}

}  // namespace
