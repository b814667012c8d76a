// The search records (reading tolerantly, writing the same keys, the request
// body byte for byte), the controller without a list, and the history: its
// stored form with escaping, the parse rules, the bound of 100, the newest
// 40, the per-user box and the main window's method for sub-windows.
#include "app/core/cache/user_cache.h"
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/core/window/main_window_method_group.h"
#include "app/providers/user_manager.h"
#include "app/module/utils/search/search_history_shared.h"
#include "app/module/utils/search/search_model.h"
#include "app/module/utils/search/search_result.h"
#include "app/module/utils/search/search_result_controller.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "storage/store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::search {
namespace {

TEST(SearchRecordsTest, RequestBodyIsByteForByte) {
  EXPECT_EQ(json::toBytes(searchRequestBody(QStringLiteral(" 00700 "), SearchAssetType::assetInfo, false)),
            QByteArray(R"({"keyword":"00700","type":"ASSET_INFO","count":20,"filter":[{"targetAssetFlag":null}]})"));
  EXPECT_EQ(json::toBytes(searchRequestBody(QStringLiteral("tx"), SearchAssetType::all, true)),
            QByteArray(R"({"keyword":"tx","type":"ALL","count":20,"filter":[{"targetAssetFlag":"1"}]})"));
  EXPECT_EQ(requestText(SearchAssetType::fund), QStringLiteral("FUND_INFO"));
}

TEST(SearchRecordsTest, AnswerReadsTolerantlyAndWritesTheSameKeys) {
  const Json payload = Json::parse(R"({
    "assetInfo": {"assetInfoList": [{"assetId": "00700.hk", "market": "HK", "name": "腾讯控股",
        "nameHighlight": ["腾讯", 7], "assetIdHighlight": "not a list", "securityStatus": null,
        "score": "90", "secType": 1, "subSecType": "101"}, "junk"],
      "cursor": "1", "favoriteAssetList": [{"assetId": "00700.hk", "status": "1"}]},
    "fundCompany": [{"fundCompanyHans": "施罗德", "fundCompanyHant": "施羅德", "fundCompanyUs": "Schroders"}]
  })");
  const SearchResult r = SearchResult::fromJson(payload);
  ASSERT_EQ(r.assetInfo.assetInfoList.size(), 1);
  const AssetInfoItem& a = r.assetInfo.assetInfoList[0];
  EXPECT_EQ(a.nameHighlight, (QStringList{QStringLiteral("腾讯"), QStringLiteral("7")}));
  EXPECT_TRUE(a.assetIdHighlight.isEmpty());
  EXPECT_EQ(a.score, 90);
  EXPECT_EQ(a.secType, QStringLiteral("1"));
  EXPECT_EQ(r.assetInfo.cursor, 1);
  EXPECT_EQ(r.assetInfo.favoriteAssetList[0].status, 1);
  // No fundInfo: an empty part.
  EXPECT_TRUE(r.fundInfo.assetInfoList.isEmpty());
  EXPECT_EQ(r.fundInfo.cursor, 0);
  EXPECT_FALSE(r.isEmpty());
  EXPECT_EQ(SearchResult::fromJson(r.toJson()), r);
  EXPECT_TRUE(SearchResult::fromJson(Json()).isEmpty());
  EXPECT_FALSE(SearchResult::fromJson(Json{{"fundCompany", payload["fundCompany"]}}).isEmpty());

  // copy keeps the companies and the parts not given.
  AssetInfo other;
  other.cursor = 9;
  const SearchResult copied = r.copy(other, std::nullopt);
  EXPECT_EQ(copied.assetInfo.cursor, 9);
  EXPECT_EQ(copied.fundCompany, r.fundCompany);
  EXPECT_EQ(a.copyWith(QStringLiteral("X.HK")).assetId, QStringLiteral("X.HK"));
}

TEST(SearchRecordsTest, FundsCompaniesAndTheController) {
  AssetInfoItem fund;
  fund.secType = QStringLiteral("3");
  fund.subSecType = QStringLiteral("307");
  EXPECT_TRUE(fund.isFund());
  fund.subSecType = QStringLiteral("306");
  EXPECT_FALSE(fund.isFund());

  FundCompanyItem c;
  c.fundCompanyHans = QStringLiteral("施罗德");
  c.fundCompanyHant = QStringLiteral("施羅德");
  c.fundCompanyUs = QStringLiteral("Schroders");
  EXPECT_EQ(c.name(QLocale(QLocale::Chinese, QLocale::HongKong)), c.fundCompanyHant);
  EXPECT_EQ(c.name(QLocale(QLocale::English, QLocale::UnitedStates)), c.fundCompanyUs);
  EXPECT_EQ(c.name(QLocale(QLocale::Chinese, QLocale::China)), c.fundCompanyHans);

  struct Counting final : SearchResultTarget {
    int calls = 0;
    void resetSelect() override { ++calls; }
    void selectItem() override { ++calls; }
    void previousItem() override { ++calls; }
    void nextItem() override { ++calls; }
  } list, other;
  SearchResultController controller;
  controller.nextItem();  // nothing attached: nothing happens
  controller.attach(&list);
  controller.resetSelect();
  controller.selectItem();
  controller.previousItem();
  controller.nextItem();
  EXPECT_EQ(list.calls, 4);
  controller.detach(&other);  // not the attached one
  EXPECT_EQ(controller.attached(), &list);
  controller.detach(&list);
  controller.nextItem();
  EXPECT_EQ(list.calls, 4);
}

TEST(SearchRecordsTest, TargetTypeTable) {
  using T = core::AssetTargetType;
  struct Case {
    const char* secType;
    const char* subSecType;
    T type;
  };
  const Case cases[] = {{"2", "", T::bond},       {"3", "306", T::trust},  {"3", "301", T::etf},   {"4", "", T::warrant},
                        {"5", "", T::warrant},    {"9", "", T::warrant},   {"6", "", T::INDEX},    {"7", "", T::plate},
                        {"8", "", T::plate},      {"1", "102", T::bStock}, {"1", "101", T::stock}, {"", "", T::stock},
                        {"42", "x", T::stock}};
  for (const Case& c : cases) {
    AssetInfoItem item;
    item.secType = QString::fromLatin1(c.secType);
    item.subSecType = QString::fromLatin1(c.subSecType);
    EXPECT_EQ(SearchModel::getItemTargetType(item), c.type) << c.secType << "/" << c.subSecType;
  }
}

TEST(SearchHistoryTest, StoredFormEscapingAndParseRules) {
  SearchHistory h;
  h.record(QStringLiteral("700"), 10);
  h.record(QStringLiteral("700"), 20);
  h.record(QStringLiteral("700"), 30);
  h.record(QStringLiteral("a&b=c%"), 40);
  EXPECT_EQ(h.toStored(), (QStringList{QStringLiteral("keyword=700&count=3&update=30"),
                                      QStringLiteral("keyword=a%26b%3Dc%25&count=1&update=40")}));
  EXPECT_EQ(SearchHistory::fromStored(h.toStored()), h);

  const SearchHistory parsed = SearchHistory::fromStored({
      QStringLiteral("keyword=700&count=1&update=5"),
      QStringLiteral("keyword=700&count=4&update=9"),   // the later text of one keyword wins
      QStringLiteral("count=1&update=5"),               // no keyword
      QStringLiteral("keyword=x&count=one&update=5"),   // count not a number
      QStringLiteral("keyword=y&count=1&update=5.5"),   // time not an integer
      QStringLiteral("garbage"),
  });
  ASSERT_EQ(parsed.size(), 1);
  EXPECT_EQ(parsed.entries()[0], (SearchHistoryEntry{QStringLiteral("700"), 4, 9}));
}

TEST(SearchHistoryTest, BoundedAndNewestFirst) {
  SearchHistory h;
  for (int i = 0; i < 150; ++i) h.record(QStringLiteral("k%1").arg(i), 1000 + i);
  ASSERT_EQ(h.size(), SearchHistory::kMaxStored);
  EXPECT_EQ(h.find(QStringLiteral("k49")), nullptr);  // the least recently updated went
  EXPECT_NE(h.find(QStringLiteral("k50")), nullptr);
  // An old keyword recorded again becomes the newest and survives the next drop.
  h.record(QStringLiteral("k50"), 5000);
  h.record(QStringLiteral("new"), 5001);
  EXPECT_NE(h.find(QStringLiteral("k50")), nullptr);
  EXPECT_EQ(h.find(QStringLiteral("k51")), nullptr);
  const QList<SearchHistoryEntry> newest = h.newestFirst();
  EXPECT_EQ(newest.front().keyword, QStringLiteral("new"));
  EXPECT_EQ(h.entries().front().keyword, QStringLiteral("k50"));  // stored order unchanged
}

class SearchHistoryBoxTest : public ::testing::Test {
protected:
  SearchHistoryBoxTest()
      : _store(*storage::Store::open(_dir.file("user_data.db"))),
        _user([this] { return storage::Result<std::shared_ptr<storage::Store>>(_store); }, config::Env::prod) {
    SearchHistoryShared::registerInMainWindow(_user);
    SearchHistoryShared::setCacheForTesting(&_user);
  }
  ~SearchHistoryBoxTest() override {
    window::MainWindowMethodGroup::unregisterMethod(SearchHistoryShared::kMethod);
    SearchHistoryShared::setCacheForTesting(nullptr);
  }
  Json call(Json data) { return async::blockingWait(_group.onCall(3, SearchHistoryShared::kMethod, std::move(data))); }
  void signIn(const QString& uid) { ASSERT_TRUE(async::blockingWait(_user.setupWithUserID(uid)).ok()); }

  qorvi::test::TempDir _dir;
  std::shared_ptr<storage::Store> _store;
  cache::UserCache _user;
  window::MainWindowMethodGroup _group;
};

TEST_F(SearchHistoryBoxTest, EachUserHasTheirOwnHistory) {
  clock::FakeClock clock;
  clock::ScopedDefaultClock useClock(clock);
  signIn(QStringLiteral("A"));
  (void)async::blockingWait(SearchHistoryShared::record(false, QStringLiteral("700")));
  (void)async::blockingWait(SearchHistoryShared::record(true, QStringLiteral("warrant")));
  ASSERT_TRUE(async::blockingWait(_user.logout()).ok());
  EXPECT_TRUE(async::blockingWait(SearchHistoryShared::getHistory(false)).isEmpty());
  signIn(QStringLiteral("B"));
  EXPECT_TRUE(async::blockingWait(SearchHistoryShared::getHistory(false)).isEmpty());
  signIn(QStringLiteral("A"));
  const SearchHistory a = async::blockingWait(SearchHistoryShared::getHistory(false));
  ASSERT_EQ(a.size(), 1);
  EXPECT_EQ(a.entries()[0].keyword, QStringLiteral("700"));
  EXPECT_EQ(a.entries()[0].update, clock.msSinceEpoch() * 1000);
  EXPECT_EQ(async::blockingWait(SearchHistoryShared::getHistory(true)).size(), 1);
  async::blockingWait(SearchHistoryShared::clearHistory(false));
  EXPECT_TRUE(async::blockingWait(SearchHistoryShared::getHistory(false)).isEmpty());
  EXPECT_FALSE(_user.getStringList(SearchHistoryShared::kHistoryKey)->has_value());  // the key is gone
  EXPECT_EQ(async::blockingWait(SearchHistoryShared::getHistory(true)).size(), 1);
}

class ScreenSearchRecordsHistory final : public view_model::BaseState {
protected:
  void rebuild() override {}
};

TEST_F(SearchHistoryBoxTest, AModelAliveAcrossAUserChangeShowsTheNewUsersHistory) {
  signIn(QStringLiteral("A"));
  (void)async::blockingWait(SearchHistoryShared::record(false, QStringLiteral("700")));
  ScreenSearchRecordsHistory screen;
  SearchModel model;
  model.initSetState(screen);
  async::blockingWait(model.initModelState(std::nullopt));
  ASSERT_NE(model.state().history.value().find(QStringLiteral("700")), nullptr);
  signIn(QStringLiteral("B"));
  providers::UserManager::shared().notifyListeners();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return model.state().history.value().isEmpty(); }));
  signIn(QStringLiteral("A"));
  providers::UserManager::shared().notifyListeners();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return model.state().history.value().find(QStringLiteral("700")) != nullptr; }));
}

TEST(SearchModelHistory, ABoxThatCannotBeWrittenLosesNoRecordOnScreen) {
  cache::UserCache broken([] { return storage::Error{storage::Error::Code::Io, QStringLiteral("cannot open"), {}}; },
                          config::Env::prod);
  SearchHistoryShared::setCacheForTesting(&broken);
  clock::FakeClock clock;
  clock::ScopedDefaultClock useClock(clock);
  ScreenSearchRecordsHistory screen;
  SearchModel model;
  model.initSetState(screen);
  async::blockingWait(model.initModelState(std::nullopt));
  for (int i = 0; i < 3; ++i) {
    clock.advance(std::chrono::seconds(1));
    model.addHistory(QStringLiteral("700"));
    qorvi::test::drainEvents();
  }
  const SearchHistoryEntry* entry = model.state().history.value().find(QStringLiteral("700"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->count, 3);
  EXPECT_EQ(entry->update, clock.msSinceEpoch() * 1000);
  SearchHistoryShared::setCacheForTesting(nullptr);
}

TEST(SearchModelWarrantJump, TakesAWarrantEventOnceAndLeavesOtherEventsAlone) {
  auto& jumps = controller::PageJumpController::shared();
  ScreenSearchRecordsHistory screen;
  // Another kind of event is neither taken nor cleared.
  jumps.publishEvent(std::make_shared<controller::FundQuotePageEvent>());
  QStringList heard;
  {
    SearchModel model;
    model.initSetState(screen);
    model.addWarrantJumpListener([&](const QString& symbol) { heard << symbol; });
    qorvi::test::drainEvents();
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_NE(jumps.current()->as<controller::FundQuotePageEvent>(), nullptr);
    // A warrant event: the keyword becomes the symbol and the cached name, then the event is consumed.
    jumps.publishEvent(std::make_shared<controller::WarrantPageEvent>(QStringLiteral("00700.hk")));
    qorvi::test::drainEvents();
    EXPECT_EQ(heard, QStringList{QStringLiteral("00700.hk")});
    EXPECT_TRUE(model.state().keyword.value().startsWith(QStringLiteral("00700.hk ")));
    EXPECT_EQ(jumps.current()->as<controller::WarrantPageEvent>(), nullptr);
    // An empty symbol calls nobody but is consumed too.
    jumps.publishEvent(std::make_shared<controller::WarrantPageEvent>(QString()));
    qorvi::test::drainEvents();
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(jumps.current()->as<controller::WarrantPageEvent>(), nullptr);
  }
  // A listener of a model gone hears nothing.
  jumps.publishEvent(std::make_shared<controller::WarrantPageEvent>(QStringLiteral("09988.hk")));
  qorvi::test::drainEvents();
  EXPECT_EQ(heard.size(), 1);
  jumps.clearPageEvent();
}

TEST_F(SearchHistoryBoxTest, TheMainWindowMethodRecordsAsOneStep) {
  signIn(QStringLiteral("A"));
  // A sub-window's record and the main window's own, one after the other as
  // the loop delivers them: both stay.
  call(Json{{"op", "record"}, {"isWarrant", false}, {"keyword", "00700"}});
  (void)async::blockingWait(SearchHistoryShared::record(false, QStringLiteral("09988")));
  const Json got = call(Json{{"op", "get"}, {"isWarrant", false}});
  ASSERT_TRUE(got.is_array());
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(call(Json{{"op", "clear"}, {"isWarrant", false}}), Json::array());
  EXPECT_TRUE(call(Json{{"op", "get"}, {"isWarrant", false}}).empty());
  EXPECT_FALSE(_user.getStringList(SearchHistoryShared::kHistoryKey)->has_value());
  EXPECT_ANY_THROW(call(Json{{"op", "drop"}}));
}

}  // namespace
}  // namespace qorvi::module::search
