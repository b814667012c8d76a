// The application configuration manager against the simulated broker: the
// getters' fallbacks, an answer read whole before anything changes, the
// stored forms across a restart, overlapping fetches and the hand-overs
// (splash list, trade state's quote mode).
#include "../../module/utils/broker_sim_fixture.h"
#include "app/config/statistic/click_events.h"
#include "app/core/storage/app_storage.h"
#include "app/providers/dynamic_config/default_app_config.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/trade_manager.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "simulator/app_config_book.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using l10n::AppLocale;

Json tab(const char* id, const char* title = nullptr) {
  Json t{{"tabId", id}};
  if (title) t["title"] = title;
  return t;
}

Json cellJson(const char* route) { return Json{{"action", "jumpRouter"}, {"route", route}, {"titleCn", route}}; }

// A full answer touching every instance.
Json fullAnswer() {
  return Json{
      {"hkFastEntranceConfig", Json::array({Json::array({cellJson("/a"), cellJson("/b")})})},
      {"tradeFastEntranceConfig", Json::array({Json::array({cellJson("/t")}), Json::array()})},
      {"hsStockTabsConfig", Json::array({tab("news"), tab("finance")})},
      {"ipoCenterTopBannaer",
       Json::array({Json{{"img", "https://x/y.png"}, {"width", 750}, {"length", 200}, {"route", "/ipo"}}})},
      {"profileFastEntranceConfig", Json::array({Json::array({cellJson("/p")})})},
      {"splashConfig", Json::array({Json{{"operateTime", 17}, {"width", 1280}}})},
      {"appServiceAgreement", Json{{"content", "<p>terms</p>"}, {"contentMd", "terms"}}},
      {"ipoAgreement", Json{{"content", "ipo"}, {"contentMd", nullptr}}},
      {"hkStockTopListTabsConfigNew", Json::array({tab("amount", "额"), tab("changeRate")})},
      {"hsStockHsgtRankListTabsConfigNew", Json::array({tab("turnover")})},
  };
}

QStringList ids(const QList<TabConfig>& tabs) {
  QStringList out;
  for (const TabConfig& t : tabs) out << t.tabId;
  return out;
}

// The reader the server's answers and the stored texts share.
TEST(JsonUtilsTest, ShapesByDepthAndRefusesScalarsWhereItemsAreDue) {
  const ItemReader<TabConfig> reader = [](const Json& o) { return TabConfig::fromJson(o); };
  const Json news = tab("news");
  const std::string newsText = json::dump(news);
  struct Row {
    const char* name;
    int depth;
    Json value;
    int items;  // -1: a format error
  };
  const Row rows[] = {
      {"object", 0, news, 1},
      {"object as text", 0, Json(newsText), 1},
      {"list at depth 0", 0, Json::array({news}), -1},
      {"list with texts and a nested list", 1, Json::array({news, newsText, Json::array({news})}), 2},
      {"whole list as text", 1, Json(json::dump(Json::array({news}))), 1},
      {"object where a list is due", 1, news, -1},
      {"number in a list", 1, Json::array({news, 1}), -1},
      {"null in a list", 1, Json::array({nullptr}), -1},
      {"text that is not JSON", 1, Json::array({"{"}), -1},
      {"bad item inside a dropped nested list", 1, Json::array({Json::array({Json{{"title", "x"}}})}), -1},
      {"pages", 2, Json::array({Json::array({news, news}), Json::array()}), 2},
      {"object where a page is due", 2, Json::array({news}), -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int items = -1;
    try {
      if (row.depth == 0) {
        (void)JsonUtils::createFromJson<TabConfig, 0>(row.value, reader);
        items = 1;
      } else if (row.depth == 1) {
        items = static_cast<int>(JsonUtils::createFromJson<TabConfig, 1>(row.value, reader).size());
      } else {
        items = static_cast<int>(JsonUtils::createFromJson<TabConfig, 2>(row.value, reader).size());
      }
    } catch (const ConfigFormatError&) {
      items = -1;
    }
    EXPECT_EQ(items, row.items);
  }
}

TEST(JsonUtilsTest, IntegersMustBeWholeAndInRange) {
  const Json banner{{"width", 5.0}, {"length", 1e30}, {"title", "x"}};
  EXPECT_EQ(JsonUtils::optionalInt(banner, "width"), 5);
  EXPECT_THROW((void)JsonUtils::optionalInt(banner, "length"), ConfigFormatError);
  EXPECT_THROW((void)JsonUtils::optionalInt(Json{{"width", 5.5}}, "width"), ConfigFormatError);
  EXPECT_THROW((void)JsonUtils::optionalInt(banner, "title"), ConfigFormatError);
  EXPECT_FALSE(JsonUtils::optionalInt(Json{{"width", nullptr}}, "width").has_value());
}

class AppConfigSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(dir.path());
    // Shares to other windows fail here (no window channel); only the configuration's own reports count.
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) {
      if (r.typeName().contains(QLatin1String("ConfigFormatError"))) reports << r.message();
    });
    DynamicConfigManager::setSplashConfigHandler([this](const QList<Json>& list) { splashLists.push_back(list); });
    manager = makeManager();
  }
  void TearDown() override {
    if (manager) manager->dispose();
    manager.reset();
    DynamicConfigManager::setSplashConfigHandler({});
    ErrorGuard::instance().clearReporter();
    BrokerSimFixture::TearDown();
  }

  std::unique_ptr<DynamicConfigManager> makeManager() {
    auto m = std::make_unique<DynamicConfigManager>();
    m->listen(m.get(), [this] { ++notified; });
    async::blockingWait(m->initFromSharedPreferences());
    notified = 0;
    return m;
  }

  void fetch(const Json& configs) {
    sim->appConfig().setAppConfig(configs);
    async::blockingWait(manager->fetchAppConfig());
  }

  [[nodiscard]] std::optional<QString> stored(const QString& key) const {
    return core::AppStorage::instance().preferences().value()->getString(QStringLiteral("dynamic_config_") + key);
  }

  test::TempDir dir;
  std::unique_ptr<DynamicConfigManager> manager;
  QStringList reports;
  std::vector<QList<Json>> splashLists;
  int notified = 0;
};

TEST_F(AppConfigSim, FetchPostsTheEmptyTypeAndCodeAndAppliesEveryEntryWithOneNotification) {
  fetch(fullAnswer());
  const auto requests = sim->requests(QLatin1String(sim::kAppConfigPath));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].json(), (Json{{"type", ""}, {"code", ""}}));

  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(reports.isEmpty()) << reports.join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(manager->hkStockFastEntrance().size(), 1);
  EXPECT_EQ(manager->hkStockFastEntrance()[0].size(), 2);
  EXPECT_EQ(manager->hkStockFastEntrance()[0][1].route, QStringLiteral("/b"));
  EXPECT_EQ(ids(manager->hsStockDetailTabs()), (QStringList{"news", "finance"}));
  EXPECT_EQ(ids(manager->hkRankListTabs()), (QStringList{"amount", "changeRate"}));
  EXPECT_EQ(ids(manager->hsMarketStockTabs()), (QStringList{"turnover"}));
  ASSERT_EQ(manager->ipoTopBanners().size(), 1);
  EXPECT_EQ(manager->ipoTopBanners()[0].width, 750);
  EXPECT_EQ(manager->serviceAgreement().content, QStringLiteral("<p>terms</p>"));
  ASSERT_EQ(splashLists.size(), 1u);
  ASSERT_EQ(splashLists[0].size(), 1);
  EXPECT_EQ(splashLists[0][0]["operateTime"], 17);
  const auto splash = manager->configWithType<Json, 1>(QStringLiteral("splashConfig"));
  ASSERT_TRUE(splash.has_value());
  EXPECT_EQ(splash->size(), 1);
  EXPECT_FALSE((manager->configWithType<Json, 1>(QStringLiteral("hkStockFastEntrance")).has_value()));

  // The profile grid is the built-in one whatever the server sent.
  EXPECT_EQ(manager->profileFastEntranceConfig().value()[0][0].route, QStringLiteral("/p"));
  EXPECT_EQ(manager->profileFastEntrance(), default_app_config::profileFastEntrance());
}

TEST_F(AppConfigSim, GettersFallBackOnlyWhenTheRemoteValueIsEmpty) {
  // Unknown ids leave an empty list, not the default; a nested list is dropped.
  fetch(Json{{"hsStockTabsConfig", Json::array({tab("unknown"), Json::array({tab("news")})})},
             {"hkStockTopListTabsConfigNew", Json::array({tab("turnover"), tab("bogus")})},
             {"hsStockHsgtRankListTabsConfigNew", Json::array({Json::array({tab("turnover")}), tab("fallRate")})},
             {"tradeFastEntranceConfig", Json::array({Json::array(), Json::array()})},
             {"hkFastEntranceConfig", Json::array({Json::array()})}});
  EXPECT_TRUE(manager->hsStockDetailTabs().isEmpty());
  EXPECT_TRUE(manager->hkRankListTabs().isEmpty());
  EXPECT_EQ(ids(manager->hsMarketStockTabs()), (QStringList{"fallRate"}));
  EXPECT_EQ(manager->tradeFastEntrance(), default_app_config::tradeFastEntrance());
  // One empty page is a grid with a page: returned as it is.
  ASSERT_EQ(manager->hkStockFastEntrance().size(), 1);
  EXPECT_TRUE(manager->hkStockFastEntrance()[0].isEmpty());

  // Empty lists (and absent entries) give the default tables; no banners.
  fetch(Json::object());
  EXPECT_EQ(manager->hsStockDetailTabs(), default_app_config::hsStockDetailTabs());
  EXPECT_EQ(manager->hkRankListTabs(), default_app_config::hkRankListTabs());
  EXPECT_EQ(manager->hsMarketStockTabs(), default_app_config::hsMarketStockTabs());
  EXPECT_EQ(manager->hkStockFastEntrance(), default_app_config::hkStockFastEntrance());
  EXPECT_EQ(manager->tradeFastEntrance(), default_app_config::tradeFastEntrance());
  EXPECT_TRUE(manager->ipoTopBanners().isEmpty());
  EXPECT_FALSE(manager->serviceAgreement().content.has_value());
}

TEST_F(AppConfigSim, DefaultTablesCarryTheirIconsTitlesAndTracking) {
  const auto& hk = default_app_config::hkStockFastEntrance();
  ASSERT_EQ(hk.size(), 1);
  ASSERT_EQ(hk[0].size(), 4);
  EXPECT_EQ(hk[0][0].img, QStringLiteral("assets/images/[theme]/market_entry_utils.png"));
  EXPECT_EQ(hk[0][0].functionId, QStringLiteral("all_hk_stock"));
  EXPECT_FALSE(hk[0][1].functionId.has_value());
  EXPECT_FALSE(hk[0][0].defaultTitle.has_value());
  ASSERT_TRUE(hk[0][3].trackInfo.has_value());
  EXPECT_EQ((*hk[0][3].trackInfo)["key"], config::statistic::ClickEvents::lunZhengStatistics().toMap()["key"]);

  const auto& trade = default_app_config::tradeFastEntrance();
  ASSERT_EQ(trade.size(), 2);
  for (const auto& page : trade) {
    ASSERT_EQ(page.size(), 4);
    for (const FastEntrance& c : page) {
      EXPECT_EQ(c.action, QStringLiteral("callFunction"));
      EXPECT_EQ(c.route, c.functionId);
    }
  }
  EXPECT_EQ(trade[1][3].title(AppLocale::zhHK()), QStringLiteral("更多功能"));
  const auto& profile = default_app_config::profileFastEntrance()[0];
  EXPECT_FALSE(profile[0].route.has_value());
  EXPECT_EQ(profile[3].functionId, QStringLiteral("profile_invite_register"));

  const TabConfig& handicap = default_app_config::hsStockDetailTabs()[0];
  EXPECT_EQ(handicap.defaultTitle, QStringLiteral("盘口"));
  EXPECT_TRUE(handicap.trackInfo.has_value());
  EXPECT_FALSE(default_app_config::hkRankListTabs()[0].trackInfo.has_value());
  EXPECT_EQ(ids(default_app_config::hkRankListTabs()),
            (QStringList{"changeRate", "fallRate", "amount", "turnoverRate", "min5ChangeRate", "yearChangeRate"}));
}

TEST_F(AppConfigSim, TitlesFollowTheLocaleCountryAndFallBackToTheDefaultTitle) {
  const TabConfig t = TabConfig::fromJson(Json{{"tabId", "news"}, {"title", "T"}, {"titleCn", "简"}, {"titleHk", nullptr},
                                               {"titleUs", "EN"}});
  const FastEntrance untitled = FastEntrance::fromJson(Json{{"titleHk", "繁"}});
  struct Row {
    AppLocale locale;
    const char* tabTitle;
    const char* cellTitle;
  };
  const Row rows[] = {
      {AppLocale::zhCN(), "简", ""},
      {AppLocale::zhHK(), "T", "繁"},  // a null traditional title shows the default one
      {AppLocale::enUS(), "EN", ""},
      {AppLocale{QStringLiteral("zh"), QStringLiteral("TW")}, "T", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(t.title(row.locale), QString::fromUtf8(row.tabTitle)) << row.locale.name().toStdString();
    EXPECT_EQ(untitled.title(row.locale), QString::fromUtf8(row.cellTitle)) << row.locale.name().toStdString();
  }
}

TEST_F(AppConfigSim, AMalformedEntryAppliesNothingStoresNothingAndIsReportedOnce) {
  fetch(fullAnswer());
  const auto before = manager->hkStockFastEntranceConfig().value();
  const auto storedBefore = stored(QStringLiteral("hkStockFastEntrance"));
  ASSERT_TRUE(storedBefore.has_value());
  notified = 0;
  splashLists.clear();

  struct Row {
    const char* entry;
    Json value;
  };
  const Row rows[] = {
      {"hkStockTopListTabsConfigNew", Json::array({Json{{"title", "no id"}}})},
      {"hsStockTabsConfig", Json{{"tabId", "news"}}},  // an object where a list is due
      {"hsStockHsgtRankListTabsConfigNew", Json::array({tab("turnover"), 3})},
      {"ipoCenterTopBannaer", Json::array({true})},
      {"appServiceAgreement", Json{{"content", 5}}},
      {"ipoAgreement", Json{{"contentMd", Json::array()}}},
      {"tradeFastEntranceConfig", Json::array({cellJson("/not-a-page")})},
      {"splashConfig", Json::array({"not json"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry);
    reports.clear();
    Json answer = fullAnswer();
    answer["hkFastEntranceConfig"] = Json::array({Json::array({cellJson("/changed")})});
    answer[row.entry] = row.value;
    fetch(answer);
    EXPECT_EQ(manager->hkStockFastEntranceConfig().value(), before);
    EXPECT_EQ(stored(QStringLiteral("hkStockFastEntrance")), storedBefore);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(splashLists.empty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QLatin1String(row.entry))) << reports[0].toStdString();
  }
}

TEST_F(AppConfigSim, StoredFormsReadBackAfterARestartWithoutNetwork) {
  fetch(fullAnswer());
  // A grid: an array of JSON texts, each the text of an array of JSON texts.
  const std::optional<Json> grid = json::parse(stored(QStringLiteral("hkStockFastEntrance")).value_or(QString()).toUtf8());
  ASSERT_TRUE(grid && grid->is_array() && grid->size() == 1 && (*grid)[0].is_string());
  const std::optional<Json> page = json::parse((*grid)[0].get<std::string>());
  ASSERT_TRUE(page && page->is_array() && page->size() == 2 && (*page)[0].is_string());
  const std::optional<Json> cell = json::parse((*page)[1].get<std::string>());
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ((*cell)["route"], "/b");
  EXPECT_TRUE(cell->contains("functionId") && (*cell)["functionId"].is_null());

  const DynamicConfigManager& first = *manager;
  core::AppStorage::instance().preferences().value()->flush();
  sim->setFallback([](const sim::RecordedRequest&) { return sim::HttpReply::drop(); });
  auto restarted = makeManager();
  EXPECT_EQ(restarted->hkStockFastEntranceConfig().value(), first.hkStockFastEntranceConfig().value());
  EXPECT_EQ(restarted->tradeFastEntranceConfig().value(), first.tradeFastEntranceConfig().value());
  EXPECT_EQ(restarted->profileFastEntranceConfig().value(), first.profileFastEntranceConfig().value());
  EXPECT_EQ(restarted->hsStockDetailTabsConfig().value(), first.hsStockDetailTabsConfig().value());
  EXPECT_EQ(restarted->hkRankListTabsConfig().value(), first.hkRankListTabsConfig().value());
  EXPECT_EQ(restarted->hsMarketStockTabsConfig().value(), first.hsMarketStockTabsConfig().value());
  EXPECT_EQ(restarted->ipoTopBanners(), first.ipoTopBanners());
  EXPECT_EQ(restarted->splashConfig().value(), first.splashConfig().value());
  EXPECT_EQ(restarted->hkRankListTabsConfig().value()[0].defaultTitle, QStringLiteral("额"));
  restarted->dispose();

  // Unreadable stored text keeps the default.
  core::AppStorage::instance().preferences().value()->setString(QStringLiteral("dynamic_config_hsStockDetailTabs"),
                                                                QStringLiteral("[\"{broken"));
  auto damaged = makeManager();
  EXPECT_TRUE(damaged->hsStockDetailTabsConfig().value().isEmpty());
  damaged->dispose();
}

TEST_F(AppConfigSim, AnswerWithoutSplashConfigClearsTheStoredList) {
  fetch(fullAnswer());
  Json answer = fullAnswer();
  answer.erase("splashConfig");
  fetch(answer);
  EXPECT_TRUE(manager->splashConfig().value().isEmpty());
  EXPECT_EQ(stored(QStringLiteral("splashConfig")), QStringLiteral("[]"));
  ASSERT_EQ(splashLists.size(), 2u);
  EXPECT_TRUE(splashLists[1].isEmpty());
  // A null entry clears it too.
  answer["splashConfig"] = nullptr;
  fetch(answer);
  EXPECT_TRUE(splashLists.back().isEmpty());
}

TEST_F(AppConfigSim, FailedRequestsAndAnswersWithoutConfigsChangeNothing) {
  fetch(fullAnswer());
  notified = 0;
  const auto before = manager->hsStockDetailTabsConfig().value();
  sim->enqueue(QLatin1String(sim::kAppConfigPath), sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  async::blockingWait(manager->fetchAppConfig());
  EXPECT_FALSE(toasts.empty());  // the request client's own toast
  sim->enqueue(QLatin1String(sim::kAppConfigPath), sim::HttpReply::success(Json{{"configs", Json::array()}}));
  async::blockingWait(manager->fetchAppConfig());
  EXPECT_EQ(manager->hsStockDetailTabsConfig().value(), before);
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(AppConfigSim, OnlyTheLatestOfOverlappingFetchesApplies) {
  Json older = fullAnswer();
  older["hsStockTabsConfig"] = Json::array({tab("notice")});
  Json newer = fullAnswer();
  newer["hsStockTabsConfig"] = Json::array({tab("report")});
  sim->enqueue(QLatin1String(sim::kAppConfigPath), sim::HttpReply::success(Json{{"configs", older}}).after(400));
  sim->enqueue(QLatin1String(sim::kAppConfigPath), sim::HttpReply::success(Json{{"configs", newer}}));
  bool firstDone = false;
  async::spawn([&]() -> QCoro::Task<void> {
    co_await manager->fetchAppConfig();
    firstDone = true;
  });
  async::blockingWait(manager->fetchAppConfig());
  EXPECT_EQ(ids(manager->hsStockDetailTabs()), (QStringList{"report"}));
  ASSERT_TRUE(test::waitUntil([&] { return firstDone; }));
  EXPECT_EQ(ids(manager->hsStockDetailTabs()), (QStringList{"report"}));
  EXPECT_EQ(notified, 1);
}

TEST_F(AppConfigSim, TradeAssetAnalyseModeSetsTheTradeStatesQuoteMode) {
  TradeManager& trade = TradeManager::shared();
  int tradeNotified = 0;
  QObject context;
  trade.listen(&context, [&] { ++tradeNotified; });
  Json answer = fullAnswer();
  answer["tradeAssetAnalyseMode"] = Json{{"contentMd", "TRADE_ASSET_MODE_BACKEND"}};
  fetch(answer);
  EXPECT_FALSE(trade.quoteMode());
  EXPECT_EQ(tradeNotified, 1);
  answer["tradeAssetAnalyseMode"] = Json{{"contentMd", "anything else"}};
  fetch(answer);
  EXPECT_TRUE(trade.quoteMode());
  // An unreadable mode is ignored; the rest applies.
  answer["tradeAssetAnalyseMode"] = 7;
  answer["hsStockTabsConfig"] = Json::array({tab("report")});
  fetch(answer);
  EXPECT_TRUE(trade.quoteMode());
  EXPECT_EQ(ids(manager->hsStockDetailTabs()), (QStringList{"report"}));
  EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
}  // namespace qorvi::providers
