// The news feed model against the simulator's news book: every wire format,
// pages that do not read, the end of a feed, the 7x24 merge and filter, the
// first-page cache and what survives a restart; fetches that overlap, repeat
// or outlive their model, lists that would grow for ever, and a change of
// user under the watchlist feed.
#include "../../../quote/http/quote_sim_fixture.h"
#include "../watchlist/watchlist_sim_session.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/root/requests/header_step_binding.h"
#include "app/module/utils/news/info_cache_shared.h"
#include "app/module/utils/news/news_detail_address.h"
#include "app/module/utils/news/info_page_reader.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "simulator/news_book.h"
#include "simulator/news_favorite_routes.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::news {
namespace {

using core::ListLoadState;
using sim::HttpReply;
using sim::NewsBook;

const QString kMobileA = QStringLiteral("86-13800000071");
const QString kMobileB = QStringLiteral("86-13800000072");

QStringList ids(const std::vector<InfoItem>& items) {
  QStringList out;
  for (const InfoItem& i : items) out << i.id;
  return out;
}

class HomePageModelTest : public quote::test::QuoteSimFixture, protected watchlist::test::WatchlistSimSession {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    start(*sim, [](sim::UserBook& u) {
      u.addUser(kMobileA, QStringLiteral("news-a"), 7101, {});
      u.addUser(kMobileB, QStringLiteral("news-b"), 7102, {});
    });
    book->seed(QStringLiteral("news-a"));
    favorites = std::make_unique<sim::NewsFavoriteRoutes>(*sim, *users, *book);
    InfoCacheShared::setPreferencesForTesting(stores->prefs);
  }
  void TearDown() override {
    model.reset();
    InfoCacheShared::setPreferencesForTesting(nullptr);
    watchlist::test::settle(50);
    favorites.reset();
    stores.reset();
    book.reset();
    users.reset();
    quote::test::QuoteSimFixture::TearDown();
  }

  HomePageModel& make() {
    HomePageModel::Options options;
    options.warmQuotes = [this](QStringList assetIds) -> QCoro::Task<void> {
      warmed << assetIds;
      warmedWhileShown << !model->store().hkStocksMeta->dataList.empty();
      favoritesShownAtWarm << !model->store().favoriteMeta->dataList.empty();
      co_return;
    };
    model = std::make_unique<HomePageModel>(options);
    return *model;
  }
  static ListLoadState run(HomePageModel::LoadTask task) { return async::blockingWait(std::move(task)); }
  [[nodiscard]] QList<Json> bodies(const char* path) const {
    QList<Json> out;
    for (const sim::RecordedRequest& r : sim->requests(QLatin1String(path))) out << r.json().value_or(Json());
    return out;
  }
  [[nodiscard]] std::optional<QString> stored(const char* name) const {
    stores->prefs->flush();
    return stores->prefs->getString(QLatin1String(name));
  }

  std::unique_ptr<sim::NewsFavoriteRoutes> favorites;
  std::unique_ptr<HomePageModel> model;
  QList<QStringList> warmed;
  QList<bool> warmedWhileShown;
  QList<bool> favoritesShownAtWarm;
};

// The page list of each market: the body in its order, the items as read,
// quotes loaded before the page shows, and only the cached markets stored.
TEST_F(HomePageModelTest, MarketFeedsAskInTheWireOrderAndStoreOnlyTheirCachedFirstPages) {
  HomePageModel& m = make();
  EXPECT_EQ(run(m.fetchHkStocks(true)), ListLoadState::moreAvailable);
  const InfoMeta hk = m.store().hkStocksMeta.value();
  ASSERT_EQ(hk.dataList.size(), 20u);
  EXPECT_EQ(hk.cursor, 1);
  EXPECT_TRUE(hk.lastUpdate.has_value());
  const InfoItem& first = hk.dataList.front();
  EXPECT_EQ(first.id, QStringLiteral("100000"));  // a numeric id reads as text
  EXPECT_EQ(hk.dataList[1].id, QStringLiteral("hk-100001"));
  EXPECT_EQ(first.market, QStringLiteral("hk"));
  EXPECT_FALSE(first.title.isEmpty());
  EXPECT_FALSE(first.imageUrl.isEmpty());
  EXPECT_TRUE(hk.dataList[2].imageUrl.isEmpty());
  ASSERT_FALSE(warmed.isEmpty());
  EXPECT_EQ(warmed.front(), collectAssetIds(hk.dataList));
  EXPECT_FALSE(warmedWhileShown.front()) << "quotes load before the page is shown";

  // Byte for byte, null members included.
  EXPECT_EQ(json::dump(bodies(kInfoPageListPath).front()),
            R"({"pageSize":20,"pageNo":1,"typeList":[0,1,2,3,4,5,6,7,8,9,10,11,12,13],"marketList":["hk"],"assetIdList":null})");

  EXPECT_EQ(run(m.fetchIpoStocks(true)), ListLoadState::moreAvailable);
  const Json ipoBody = bodies(kInfoPageListPath).back();
  EXPECT_EQ(json::dump(ipoBody["typeList"]), "[6]");
  EXPECT_EQ(json::dump(ipoBody), R"({"pageSize":20,"pageNo":1,"typeList":[6],"marketList":null,"assetIdList":null})");
  EXPECT_EQ(m.store().ipoStocksMeta->dataList.front().type, 6);

  EXPECT_EQ(run(m.fetchUsStocks(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(json::dump(bodies(kInfoPageListPath).back()["marketList"]), "[\"us\"]");
  EXPECT_EQ(run(m.fetchHsStocks(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(json::dump(bodies(kInfoPageListPath).back()["marketList"]), "[\"hs\"]");
  EXPECT_EQ(run(m.fetchZhuanLan(true)), ListLoadState::moreAvailable);

  EXPECT_TRUE(stored("infoListHKStocks"));
  EXPECT_TRUE(stored("infoListUSStocks"));
  EXPECT_TRUE(stored("infoListIPO"));
  QStringList cached = stores->prefs->keys().filter(QStringLiteral("infoList"));
  cached.sort();
  EXPECT_EQ(cached, (QStringList{QStringLiteral("infoListHKStocks"), QStringLiteral("infoListIPO"),
                                 QStringLiteral("infoListUSStocks")}));

  // The next page continues after the cursor and appends.
  EXPECT_EQ(run(m.fetchHkStocks(false)), ListLoadState::moreAvailable);
  EXPECT_EQ(m.store().hkStocksMeta->dataList.size(), 40u);
  EXPECT_EQ(m.store().hkStocksMeta->cursor, 2);
  EXPECT_EQ(bodies(kInfoPageListPath).back()["pageNo"], 2);
}

// The stored text is the payload as received with "lastUpdate" added.
TEST_F(HomePageModelTest, StoredFirstPageIsThePayloadWithTheLocalStoringTime) {
  const Json payload = Json::parse(
      R"({"infoList":[{"id":7,"market":"us","type":3,"source":"S","pubTime":1709618829000,"title":"T","content":12.5,"extra":[1,2]}],"totalPage":4,"pageNo":1})");
  sim->enqueue(QLatin1String(kInfoPageListPath), HttpReply::success(payload));
  HomePageModel& m = make();
  EXPECT_EQ(run(m.fetchUsStocks(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(m.store().usStocksMeta->dataList.front().content, QStringLiteral("12.5"));
  const std::optional<QString> text = stored("infoListUSStocks");
  ASSERT_TRUE(text);
  const QRegularExpression stamp(QStringLiteral(R"re(,"lastUpdate":"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{6})"\}$)re"));
  const QRegularExpressionMatch match = stamp.match(*text);
  ASSERT_TRUE(match.hasMatch()) << text->toStdString();
  EXPECT_EQ(*text, QString::fromStdString(json::dump(payload)).chopped(1) + QStringLiteral(",\"lastUpdate\":\"") +
                       match.captured(1) + QStringLiteral("\"}"));
  EXPECT_TRUE(match.captured(1).endsWith(QLatin1String("000")));

  // A given moment in the stored form.
  const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 250));
  EXPECT_EQ(infoLastUpdateText(at), QStringLiteral("2024-03-05 14:07:09.250000"));
  EXPECT_EQ(infoLastUpdateFromText(QStringLiteral("2024-03-05 14:07:09.250000")), at);
  EXPECT_FALSE(infoLastUpdateFromText(QStringLiteral("2024-03-05T14:07")));
}

// Strict fields fail the whole page and keep the list; totalPage decides the end.
TEST_F(HomePageModelTest, PagesThatDoNotReadFailAndTotalPageEndsTheFeed) {
  HomePageModel& m = make();
  ASSERT_EQ(run(m.fetchHkStocks(true)), ListLoadState::moreAvailable);
  const InfoMeta before = m.store().hkStocksMeta.value();
  sim->enqueue(QLatin1String(kInfoPageListPath), NewsBook::scripted(sim::NewsScript::marketBadElement, 0));
  EXPECT_EQ(run(m.fetchHkStocks(false)), ListLoadState::failed);
  EXPECT_EQ(m.store().hkStocksMeta->dataList, before.dataList);
  EXPECT_EQ(m.store().hkStocksMeta->cursor, before.cursor);
  EXPECT_EQ(m.store().hkStocksMeta->status, ListLoadState::failed);

  struct Case {
    const char* name;
    Json payload;
    ListLoadState expected;
  };
  const Json item = Json::parse(R"({"id":1,"market":"hk","type":0,"source":"S","pubTime":1,"title":"T"})");
  const std::vector<Case> cases = {
      {"page equals totalPage", Json{{"infoList", Json::array({item})}, {"totalPage", 1}}, ListLoadState::noMoreData},
      {"totalPage as a real", Json{{"infoList", Json::array({item})}, {"totalPage", 1.0}}, ListLoadState::noMoreData},
      {"no totalPage", Json{{"infoList", Json::array({item})}}, ListLoadState::moreAvailable},
      {"totalPage as text", Json{{"infoList", Json::array({item})}, {"totalPage", "1"}}, ListLoadState::moreAvailable},
      {"title a number", Json{{"infoList", Json::parse(R"([{"id":1,"market":"hk","type":0,"source":"S","pubTime":1,"title":5}])")}},
       ListLoadState::failed},
      {"pubTime a text", Json{{"infoList", Json::parse(R"([{"id":1,"market":"hk","type":0,"source":"S","pubTime":"1","title":"T"}])")}},
       ListLoadState::failed},
      {"infoList a map", Json{{"infoList", Json::object()}}, ListLoadState::failed},
      {"no payload", Json(), ListLoadState::failed},
  };
  for (const Case& c : cases) {
    sim->enqueue(QLatin1String(kInfoPageListPath), HttpReply::success(c.payload));
    EXPECT_EQ(run(m.fetchHsStocks(true)), c.expected) << c.name;
  }
  sim->enqueue(QLatin1String(kInfoPageListPath), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  EXPECT_EQ(run(m.fetchHsStocks(true)), ListLoadState::failed);
}

// The watchlist feeds: news without type 1, announcements with their own
// rules, nothing stored, and an empty answer ending the list.
TEST_F(HomePageModelTest, WatchlistNewsAndAnnouncementsReadTheirFormats) {
  watchlist::test::signIn(kMobileA);
  HomePageModel& m = make();
  EXPECT_EQ(run(m.fetchFavoriteList(true)), ListLoadState::moreAvailable);
  const Json body = bodies(kFavoriteInfoPath).back();
  EXPECT_EQ(json::dump(body), R"({"pageSize":20,"pageNo":1,"typeList":[0,2,3,4,5,6,7,8,9,10,11,12,13],"marketList":null})");
  ASSERT_FALSE(favoritesShownAtWarm.isEmpty());
  EXPECT_TRUE(favoritesShownAtWarm.back()) << "watchlist news show before their quotes load";
  const QStringList watched = favorites->assetIdsOf(QStringLiteral("news-a"));
  ASSERT_FALSE(watched.isEmpty());
  EXPECT_TRUE(watched.contains(m.store().favoriteMeta->dataList.front().assetIdList.value(0)));

  m.store().favoriteTabIndex = 1;
  EXPECT_EQ(run(m.fetchFavoriteList(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(json::dump(bodies(kFavoriteNoticePath).back()), R"({"pageSize":20,"pageNo":1})");
  const std::vector<InfoItem>& notices = m.store().favoriteMeta->dataList;
  ASSERT_EQ(notices.size(), 20u);
  EXPECT_TRUE(notices[7].assetIdList.isEmpty()) << "an announcement without stkCode has no tags";
  EXPECT_TRUE(notices[7].market.isEmpty());
  EXPECT_EQ(notices[0].type, 1) << "type 1 when absent";
  EXPECT_EQ(notices[0].source, QString());
  EXPECT_GT(notices[0].pubTime, notices[1].pubTime);
  EXPECT_TRUE(notices[2].title.contains(QLatin1String("A&B#C")));
  EXPECT_TRUE(stores->prefs->keys().filter(QStringLiteral("infoList")).isEmpty());

  // The rules of one announcement, one field at a time.
  const Json us = Json::parse(R"({"noticeId":"n1","stkCode":"AAPL.US","noticeTime":"2024-03-05 19:32:00",
                                 "subTypeName":"10-Q","noticeTitle":"ignored","type":4})");
  const InfoItem a = announcementFromJson(us);
  EXPECT_EQ(a.title, QStringLiteral("10-Q"));
  EXPECT_EQ(a.assetIdList, QStringList{QStringLiteral("AAPL.US")});
  EXPECT_EQ(a.type, 4);
  EXPECT_EQ(a.pubTime, QDateTime(QDate(2024, 3, 5), QTime(19, 32)).toMSecsSinceEpoch());
  const InfoItem hk = announcementFromJson(Json::parse(
      R"({"noticeId":5,"stkCode":"00700.hk","noticeTime":"2024-03-05T19:32:00+08:00","noticeTitle":"月报表","subTypeName":"x"})"));
  EXPECT_EQ(hk.title, QStringLiteral("月报表"));
  EXPECT_EQ(hk.id, QStringLiteral("5"));
  EXPECT_EQ(hk.pubTime, QDateTime(QDate(2024, 3, 5), QTime(11, 32), Qt::UTC).toMSecsSinceEpoch());
  EXPECT_THROW((void)announcementFromJson(Json::parse(R"({"noticeId":1,"noticeTime":"yesterday"})")), std::invalid_argument);
  EXPECT_THROW((void)announcementFromJson(Json::parse(R"({"noticeId":1})")), std::invalid_argument);

  // No payload ends the watchlist feed with the old list.
  sim->enqueue(QLatin1String(kFavoriteNoticePath), HttpReply::success());
  EXPECT_EQ(run(m.fetchFavoriteList(false)), ListLoadState::noMoreData);
  EXPECT_EQ(m.store().favoriteMeta->dataList.size(), 20u);
}

TEST_F(HomePageModelTest, ColumnsReadEveryFieldLeniently) {
  HomePageModel& m = make();
  EXPECT_EQ(run(m.fetchZhuanLan(true)), ListLoadState::moreAvailable);
  const InfoItem& first = m.store().zhuanLanMeta->dataList.front();
  EXPECT_EQ(first.id, QStringLiteral("9100"));
  EXPECT_FALSE(first.content.isEmpty());
  EXPECT_GT(first.pubTime, 0);
  const InfoItem odd = columnFromJson(Json::parse(R"({"id":"x","title":3,"releaseTime":"12","assetIdList":"00700.hk"})"));
  EXPECT_EQ(odd.id, QStringLiteral("0"));
  EXPECT_EQ(odd.title, QStringLiteral("3"));
  EXPECT_EQ(odd.pubTime, 12);
  EXPECT_TRUE(odd.assetIdList.isEmpty());
  EXPECT_EQ(columnFromJson(Json::array()).id, QStringLiteral("0"));
}

// 7x24: the filter of index 2 asks for type 6 and stores nothing; all types
// store; cursors page on; repeats merge away; empty pages end or empty.
TEST_F(HomePageModelTest, AllDaysFeedFiltersPagesAndMerges) {
  HomePageModel& m = make();
  EXPECT_EQ(run(m.fetchAllDayList(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(json::dump(bodies(kAllDaysPath).back()), R"({"count":20,"cursor":null,"typeList":[6]})");
  for (const AllDaysItem& item : m.store().allDaysMeta->dataList) EXPECT_EQ(item.type, 6);
  EXPECT_FALSE(stored("infoListAlldays"));

  m.store().allDaysTypeIndex = 0;
  EXPECT_EQ(run(m.fetchAllDayList(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(json::dump(bodies(kAllDaysPath).back()), R"({"count":20,"cursor":null,"typeList":null})");
  EXPECT_TRUE(stored("infoListAlldays"));
  const AllDaysMeta first = m.store().allDaysMeta.value();
  ASSERT_EQ(first.dataList.size(), 20u);
  EXPECT_EQ(first.cursor, first.dataList.back().pubTime);

  EXPECT_EQ(run(m.fetchAllDayList(false)), ListLoadState::moreAvailable);
  EXPECT_EQ(bodies(kAllDaysPath).back()["cursor"], *first.cursor);
  EXPECT_EQ(m.store().allDaysMeta->dataList.size(), 40u);

  // A page that repeats loaded items, out of order: only the new ids join,
  // newest first.
  const AllDaysMeta loaded = m.store().allDaysMeta.value();
  Json repeat = Json::array();
  repeat.push_back(Json{{"id", "fresh"}, {"type", 0}, {"pubTime", loaded.dataList[5].pubTime + 1}, {"content", "<p>x</p>"}});
  for (int i = 0; i < 3; ++i) repeat.push_back(loaded.dataList[static_cast<std::size_t>(i)].toJson());
  sim->enqueue(QLatin1String(kAllDaysPath), HttpReply::success(Json{{"infoList", repeat}, {"cursor", 5}}));
  EXPECT_EQ(run(m.fetchAllDayList(false)), ListLoadState::moreAvailable);
  const AllDaysMeta merged = m.store().allDaysMeta.value();
  EXPECT_EQ(merged.dataList.size(), 41u);
  EXPECT_EQ(merged.dataList[5].id, QStringLiteral("fresh"));
  EXPECT_EQ(merged.cursor, 5);
  EXPECT_TRUE(std::is_sorted(merged.dataList.begin(), merged.dataList.end(),
                             [](const AllDaysItem& a, const AllDaysItem& b) { return a.pubTime > b.pubTime; }));

  sim->enqueue(QLatin1String(kAllDaysPath), HttpReply::success(Json{{"infoList", Json::array()}, {"cursor", nullptr}}));
  EXPECT_EQ(run(m.fetchAllDayList(false)), ListLoadState::noMoreData);
  EXPECT_EQ(m.store().allDaysMeta->dataList, merged.dataList);
  EXPECT_EQ(m.store().allDaysMeta->cursor, 5) << "an empty last page keeps the cursor to continue from";

  sim->enqueue(QLatin1String(kAllDaysPath), HttpReply::success(Json{{"infoList", Json::array()}, {"cursor", nullptr}}));
  EXPECT_EQ(run(m.fetchAllDayList(true)), ListLoadState::noMoreData);
  EXPECT_TRUE(m.store().allDaysMeta->dataList.empty());

  // The filter table.
  EXPECT_FALSE(HomePageModel::allDaysTypeList(0));
  EXPECT_EQ(json::dump(*HomePageModel::allDaysTypeList(1)), "[0]");
  EXPECT_EQ(json::dump(*HomePageModel::allDaysTypeList(2)), "[6]");
  EXPECT_EQ(json::dump(*HomePageModel::allDaysTypeList(3)), "[1]");
  EXPECT_EQ(json::dump(*HomePageModel::allDaysTypeList(4)), "[3]");
  EXPECT_EQ(json::dump(*HomePageModel::allDaysTypeList(9)), "[6]");
}

TEST_F(HomePageModelTest, RefreshEmptiesTheFlashNewsAtOnce) {
  HomePageModel& m = make();
  ASSERT_EQ(run(m.fetchAllDayList(true)), ListLoadState::moreAvailable);
  std::vector<std::size_t> sizes;
  m.listen(&m, [&] { sizes.push_back(m.store().allDaysMeta->dataList.size()); });
  EXPECT_EQ(run(m.refresh()), ListLoadState::moreAvailable);
  ASSERT_GE(sizes.size(), 3u);
  EXPECT_EQ(sizes.front(), 0u);
  EXPECT_EQ(sizes.back(), 20u);
}

// After a restart the cached markets and the recommended news show their
// stored pages; mainland, watchlist and columns start empty.
TEST_F(HomePageModelTest, RestartShowsOnlyTheCachedCategories) {
  {
    HomePageModel& m = make();
    m.store().allDaysTypeIndex = 0;
    using Fetch = HomePageModel::LoadTask (HomePageModel::*)(bool);
    for (Fetch fetch : {&HomePageModel::fetchHkStocks, &HomePageModel::fetchUsStocks, &HomePageModel::fetchHsStocks,
                        &HomePageModel::fetchIpoStocks, &HomePageModel::fetchZhuanLan, &HomePageModel::fetchAllDayList}) {
      ASSERT_NE(run((m.*fetch)(true)), ListLoadState::failed);
    }
  }
  InfoCacheShared::setCacheByKey(NewsBook::marketPage(Json::array({"hk"}), Json(), 2, 1709618829000), core::cacheKey::recommend);
  const InfoMeta hk = model->store().hkStocksMeta.value();
  model.reset();
  HomePageModel& again = make();
  ASSERT_TRUE(async::blockingWait(again.initInfoCache()));
  const HomePageStates& s = again.store();
  EXPECT_EQ(ids(s.hkStocksMeta->dataList), ids(hk.dataList));
  EXPECT_EQ(s.hkStocksMeta->status, ListLoadState::idle);
  EXPECT_FALSE(s.hkStocksMeta->cursor) << "a page list stores no cursor";
  EXPECT_TRUE(s.hkStocksMeta->lastUpdate);
  EXPECT_EQ(s.usStocksMeta->dataList.size(), 20u);
  EXPECT_EQ(s.ipoStocksMeta->dataList.size(), 20u);
  EXPECT_EQ(s.recommendMeta->dataList.size(), 20u);
  EXPECT_EQ(s.allDaysMeta->dataList.size(), 20u);
  EXPECT_TRUE(s.allDaysMeta->cursor);
  EXPECT_TRUE(s.hsStocksMeta->dataList.empty());
  EXPECT_TRUE(s.zhuanLanMeta->dataList.empty());
  EXPECT_TRUE(s.favoriteMeta->dataList.empty());

  // Shown from the cache without a cursor: the next page starts over.
  EXPECT_EQ(run(again.fetchHkStocks(false)), ListLoadState::moreAvailable);
  EXPECT_EQ(bodies(kInfoPageListPath).back()["pageNo"], 1);
  EXPECT_EQ(again.store().hkStocksMeta->dataList.size(), 20u);

  // Stored texts that do not read give an empty idle state.
  for (const char* text : {"not json", "[]", R"({"infoList":{}, "lastUpdate":"2024-03-05 14:07:09.250000"})",
                           R"({"infoList":[], "lastUpdate":"yesterday"})",
                           R"({"infoList":[{"id":1,"market":"hk","type":"0","source":"S","pubTime":1,"title":"T"}],"lastUpdate":"2024-03-05 14:07:09.250000"})"}) {
    stores->prefs->setString(QStringLiteral("infoListUSStocks"), QString::fromUtf8(text));
    const InfoMeta read = InfoCacheShared::getCacheByKey<InfoMeta>(core::cacheKey::usStocks);
    EXPECT_EQ(read, InfoMeta{}) << text;
  }
  EXPECT_EQ(InfoCacheShared::getCacheByKey<InfoMeta>(core::cacheKey::allDays), InfoMeta{});

  // A category already loading keeps its state; the cache fills only untouched ones.
  model.reset();
  HomePageModel& live = make();
  InfoMeta loading;
  loading.status = ListLoadState::loading;
  live.store().ipoStocksMeta = loading;
  ASSERT_TRUE(async::blockingWait(live.initInfoCache()));
  EXPECT_EQ(live.store().ipoStocksMeta.value(), loading);
  EXPECT_EQ(live.store().hkStocksMeta->dataList.size(), 20u);
}

// A refresh supersedes a slow next page; a second next page in flight is
// dropped; a repeated page adds nothing.
TEST_F(HomePageModelTest, OverlappingFetchesOfOneCategoryAreOrdered) {
  HomePageModel& m = make();
  ASSERT_EQ(run(m.fetchHkStocks(true)), ListLoadState::moreAvailable);
  sim->enqueue(QLatin1String(kInfoPageListPath),
               HttpReply::success(NewsBook::marketPage(Json::array({"hk"}), Json(), 2, 0)).after(1200));
  HomePageModel::LoadTask slow = m.fetchHkStocks(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QLatin1String(kInfoPageListPath)).size() == 2; }));
  EXPECT_EQ(run(m.fetchHkStocks(false)), ListLoadState::loading) << "dropped while the next page is in flight";
  EXPECT_EQ(sim->requests(QLatin1String(kInfoPageListPath)).size(), 2);
  EXPECT_EQ(run(m.fetchHkStocks(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(run(std::move(slow)), ListLoadState::moreAvailable);
  watchlist::test::settle(200);
  EXPECT_EQ(m.store().hkStocksMeta->dataList.size(), 20u) << "the late page changed the refreshed list";
  EXPECT_EQ(m.store().hkStocksMeta->cursor, 1);

  sim->enqueue(QLatin1String(kInfoPageListPath),
               HttpReply::success(NewsBook::marketPage(Json::array({"hk"}), Json(), 1, 0)));
  EXPECT_EQ(run(m.fetchHkStocks(false)), ListLoadState::moreAvailable);
  EXPECT_EQ(m.store().hkStocksMeta->dataList.size(), 20u) << "a repeated page adds no duplicate";
  EXPECT_EQ(m.store().hkStocksMeta->cursor, 2);
}

// A feed stops at 2,000 items and asks for no further page.
TEST_F(HomePageModelTest, AFullCategoryReportsNoMoreDataWithoutARequest) {
  HomePageModel& m = make();
  InfoMeta full;
  for (int i = 0; i < kInfoListCap - 10; ++i) full.dataList.push_back(InfoItem{.id = QString::number(i), .title = QStringLiteral("t")});
  full.cursor = 3;
  full.status = ListLoadState::moreAvailable;
  m.store().hkStocksMeta = full;
  EXPECT_EQ(run(m.fetchHkStocks(false)), ListLoadState::noMoreData);
  EXPECT_EQ(m.store().hkStocksMeta->dataList.size(), static_cast<std::size_t>(kInfoListCap));
  const qsizetype asked = sim->requests(QLatin1String(kInfoPageListPath)).size();
  EXPECT_EQ(run(m.fetchHkStocks(false)), ListLoadState::noMoreData);
  EXPECT_EQ(sim->requests(QLatin1String(kInfoPageListPath)).size(), asked);
  EXPECT_EQ(m.store().hkStocksMeta->status, ListLoadState::noMoreData);
}

// Another user never sees the previous user's watchlist news.
TEST_F(HomePageModelTest, AChangeOfUserDropsTheWatchlistFeedAndItsLateAnswers) {
  book->book(QStringLiteral("news-b")).groups[0].entries = {sim::WatchlistBook::Entry{1, QStringLiteral("aapl.us"), {}}};
  watchlist::test::signIn(kMobileA);
  HomePageModel& m = make();
  ASSERT_EQ(run(m.fetchFavoriteList(true)), ListLoadState::moreAvailable);
  const QStringList ofA = ids(m.store().favoriteMeta->dataList);
  ASSERT_FALSE(ofA.isEmpty());

  Json lateA = Json{{"infoList", Json::array({Json{{"id", "late-a"}, {"market", "hk"}, {"type", 0}, {"source", "S"},
                                                   {"pubTime", 1}, {"title", "A"}}})},
                    {"totalPage", 1}};
  sim->enqueue(QLatin1String(kFavoriteInfoPath), HttpReply::success(lateA).after(1000));
  HomePageModel::LoadTask late = m.fetchFavoriteList(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QLatin1String(kFavoriteInfoPath)).size() == 2; }));
  providers::UserManager::shared().cleanSession();
  EXPECT_TRUE(m.store().favoriteMeta->dataList.empty());
  watchlist::test::signIn(kMobileB);
  (void)run(std::move(late));
  EXPECT_TRUE(m.store().favoriteMeta->dataList.empty()) << "user A's late answer reached user B";
  ASSERT_EQ(run(m.fetchFavoriteList(true)), ListLoadState::moreAvailable);
  for (const InfoItem& item : m.store().favoriteMeta->dataList) {
    EXPECT_FALSE(ofA.contains(item.id));
    EXPECT_EQ(item.assetIdList, QStringList{QStringLiteral("aapl.us")});
  }
  EXPECT_FALSE(m.store().favoriteMeta->dataList.empty());
}

TEST_F(HomePageModelTest, AFirstPageTooLargeToKeepIsNotStored) {
  Json payload = NewsBook::marketPage(Json::array({"hk"}), Json(), 1, 1709618829000);
  for (Json& item : payload["infoList"]) item["content"] = std::string(15 * 1024, 'x');
  sim->enqueue(QLatin1String(kInfoPageListPath), HttpReply::success(payload));
  HomePageModel& m = make();
  EXPECT_EQ(run(m.fetchHkStocks(true)), ListLoadState::moreAvailable);
  EXPECT_EQ(m.store().hkStocksMeta->dataList.size(), 20u) << "shown all the same";
  EXPECT_FALSE(stored("infoListHKStocks"));
  EXPECT_FALSE(InfoCacheShared::storedText(payload, core::cacheKey::hkStocks, qorvi::test::now().toLocalTime()));
}

// Answers after the model was disposed or destroyed publish nothing.
TEST_F(HomePageModelTest, AnswersAfterTheModelIsGoneChangeNothing) {
  HomePageModel& m = make();
  sim->enqueue(QLatin1String(kInfoPageListPath),
               HttpReply::success(NewsBook::marketPage(Json::array({"hk"}), Json(), 1, 0)).after(600));
  int notified = 0;
  m.listen(&m, [&] { ++notified; });
  HomePageModel::LoadTask disposed = m.fetchHkStocks(true);
  m.dispose();
  (void)run(std::move(disposed));
  EXPECT_TRUE(m.store().hkStocksMeta->dataList.empty());
  EXPECT_FALSE(stored("infoListHKStocks"));

  make();
  sim->enqueue(QLatin1String(kAllDaysPath), HttpReply::success(NewsBook::allDaysPage(Json(), Json(), 20, clock::defaultClock().msSinceEpoch())).after(600));
  model->store().allDaysTypeIndex = 0;
  HomePageModel::LoadTask orphan = model->fetchAllDayList(true);
  model.reset();
  EXPECT_EQ(run(std::move(orphan)), ListLoadState::failed);
  EXPECT_FALSE(stored("infoListAlldays"));
  watchlist::test::settle(300);
}

// Each query value of the announcement page is encoded: the stand-in page
// gets the title, the time and the security whole.
TEST_F(HomePageModelTest, AnnouncementAddressCarriesItsValuesWhole) {
  InfoItem notice;
  notice.id = QStringLiteral("770002");
  notice.title = QStringLiteral("00700：关于A&B#C事项?之公告 100%");
  notice.pubTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30)).toMSecsSinceEpoch();
  notice.assetIdList = {QStringLiteral("00700.hk"), QStringLiteral("09988.hk")};
  const QUrl address(noticeDetailAddress(notice));
  ASSERT_TRUE(address.isValid());
  EXPECT_EQ(address.path(), QStringLiteral("/static/general/notice/770002"));

  QNetworkAccessManager nam;
  QNetworkRequest request(address);
  request.setSslConfiguration(sim->clientSslConfiguration());
  QNetworkReply* reply = nam.get(request);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return reply->isFinished(); }));
  const QString page = QString::fromUtf8(reply->readAll());
  reply->deleteLater();
  EXPECT_TRUE(page.contains(QStringLiteral("<p id=\"title\">") + notice.title.toHtmlEscaped() + QStringLiteral("</p>")))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("<p id=\"time\">2024-03-05 14:07</p>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<p id=\"assetId\">00700.hk</p>")));

  notice.assetIdList.clear();
  EXPECT_TRUE(noticeDetailAddress(notice).endsWith(QLatin1String("&assetId=")));
  EXPECT_TRUE(newsDetailAddress(QStringLiteral("/news/"), QStringLiteral("../x")).endsWith(QLatin1String("/news/..%2Fx")));
}

}  // namespace
}  // namespace qorvi::module::news
