// Quote permissions against the simulated broker's quotation rule: the levels
// handed to the market-data service, the area-change toast, a bad answer, the
// stored record across a restart, the 120-s poll, answers in reverse order,
// the BMP usage report, the queries and the change detector.
#include "../../module/utils/broker_sim_fixture.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/root/quotes/permission_manager_binding.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/permission/permission_change_detector.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "simulator/quote_rule_routes.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using core::MarketType;
using core::QuoteLevel;
using Levels = sim::QuoteRuleBook::Levels;
using test::waitUntil;

QuoteRights rights(QuoteLevel hk, QuoteLevel us, QuoteLevel hs) {
  return {{MarketType::hk, hk}, {MarketType::us, us}, {MarketType::sz, hs}, {MarketType::sh, hs}};
}

class PermissionSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    core::AppStorage::instance().setFolder(dir.path());
    rules = std::make_unique<sim::QuoteRuleBook>(*sim);
    PermissionManager::setHooks({.syncQuoteRights = [this](const QuoteRights& r) { pushed.push_back(r); },
                                 .showToast = [this](const QString& text) { shownToasts.push_back(text); }});
  }
  void TearDown() override {
    if (manager) manager->dispose();
    manager.reset();
    PermissionManager::setHooks({});
    rules.reset();
    BrokerSimFixture::TearDown();
  }

  // A main-window manager: its start-up fetch is answered before this returns.
  PermissionManager& start() {
    const int before = sim->hits(QString::fromLatin1(sim::kQuotationRulePath));
    manager = std::make_unique<PermissionManager>();
    EXPECT_TRUE(waitUntil([&] { return manager->previousPermissionV2().has_value(); }));
    EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kQuotationRulePath)), before + 1);
    return *manager;
  }
  bool fetch() { return async::blockingWait(manager->fetchPermission()); }

  test::TempDir dir;
  std::unique_ptr<sim::QuoteRuleBook> rules;
  std::unique_ptr<PermissionManager> manager;
  std::vector<QuoteRights> pushed;
  std::vector<QString> shownToasts;
};

TEST_F(PermissionSim, PushedLevelsFollowTheCurrentAreasRecord) {
  struct Row {
    const char* name;
    Json rule;
    QuoteRights expected;
  };
  const Row rows[] = {
      {"default rule", sim::QuoteRuleBook::rule({}, {}), rights(QuoteLevel::delay, QuoteLevel::delay, QuoteLevel::delay)},
      {"LV2 outside the mainland", sim::QuoteRuleBook::rule({}, {.hk = "LV2"}, "2"),
       rights(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::delay)},
      {"LV2 in the mainland", sim::QuoteRuleBook::rule({.hk = "LV2"}, {}, "1"),
       rights(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::delay)},
      {"US and A-share LV2 are delayed", sim::QuoteRuleBook::rule({.hk = "LV1", .us = "LV2", .hs = "LV2"}, {}),
       rights(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::delay)},
      {"no A-share level", sim::QuoteRuleBook::rule({.hk = "BMP", .us = "LV1", .hs = ""}, {}),
       rights(QuoteLevel::bmp, QuoteLevel::realtime, QuoteLevel::delay)},
      {"A-share level 1 for both exchanges", sim::QuoteRuleBook::rule({.hs = "LV1"}, {}),
       rights(QuoteLevel::delay, QuoteLevel::delay, QuoteLevel::realtime)},
      {"an unknown user type is the mainland", sim::QuoteRuleBook::rule({.hk = "LV1"}, {.hk = "LV0"}, "7"),
       rights(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::delay)},
      {"a numeric user type", sim::QuoteRuleBook::rule({}, {.us = "LV1"}, 2),
       rights(QuoteLevel::delay, QuoteLevel::realtime, QuoteLevel::delay)},
  };
  start();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rules->setDefaultRule(row.rule);
    ASSERT_TRUE(fetch());
    ASSERT_FALSE(pushed.empty());
    EXPECT_EQ(pushed.back(), row.expected);
  }
}

TEST_F(PermissionSim, FirstStartPushesTheDefaultLevelsBeforeTheAnswer) {
  rules->setRule(QString(), sim::QuoteRuleBook::rule({.hk = "LV1"}, {}), 600);
  manager = std::make_unique<PermissionManager>();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed[0], rights(QuoteLevel::delay, QuoteLevel::delay, QuoteLevel::delay));
  EXPECT_EQ(manager->permission().hk, QuotePermission::level0);
  EXPECT_FALSE(manager->permission().hs.has_value());
  ASSERT_TRUE(waitUntil([&] { return pushed.size() == 2; }));
  EXPECT_EQ(pushed[1], rights(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::delay));
  // The same answer again changes nothing in the market-data service's terms.
  ASSERT_TRUE(fetch());
  EXPECT_EQ(pushed.back(), pushed[1]);
}

TEST_F(PermissionSim, AnUnreadableAnswerKeepsThePreviousState) {
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV1"}, {}));
  start();
  auto prefs = core::AppStorage::instance().preferences().value();
  const std::optional<QString> stored = prefs->getString(PermissionManager::kPreferenceKey);
  ASSERT_TRUE(stored.has_value());
  int notified = 0;
  QObject::connect(manager.get(), &state::ChangeNotifier::changed, [&] { ++notified; });
  const std::size_t pushes = pushed.size();
  const Json bad[] = {
      sim::QuoteRuleBook::rule({.hk = "LV1", .us = "LV3"}, {}),
      Json{{"mainland", Json{{"levelHK", 1}}}, {"userType", "1"}},
      Json{{"mainland", Json{{"levelHK", "LV1"}, {"endDateHK", 20991231}}}},
      Json{{"mainland", "LV1"}},
      Json{{"mainland", Json::object()}, {"userType", Json::array()}},
  };
  for (const Json& answer : bad) {
    SCOPED_TRACE(json::dump(answer));
    rules->setDefaultRule(answer);
    EXPECT_FALSE(fetch());
  }
  EXPECT_EQ(manager->permission().hk, QuotePermission::level1);
  EXPECT_EQ(pushed.size(), pushes);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(prefs->getString(PermissionManager::kPreferenceKey), stored);
  EXPECT_TRUE(shownToasts.empty());
}

TEST_F(PermissionSim, ARestartBeginsWithTheStoredRecord) {
  rules->setDefaultRule(sim::QuoteRuleBook::rule({}, {.hk = "LV2", .us = "LV1"}, "2"));
  start();
  const QuotePermissionArea fetched = manager->permissionV2();
  manager->dispose();
  manager.reset();
  pushed.clear();

  // The next answer is late: until then the stored levels hold.
  rules->setRule(QString(), sim::QuoteRuleBook::rule({}, {}), 800);
  manager = std::make_unique<PermissionManager>();
  EXPECT_EQ(manager->permissionV2(), fetched);
  ASSERT_FALSE(pushed.empty());
  EXPECT_EQ(pushed[0], rights(QuoteLevel::realtime, QuoteLevel::realtime, QuoteLevel::delay));
  EXPECT_TRUE(waitUntil([&] { return manager->previousPermissionV2().has_value(); }));
  manager->dispose();
  manager.reset();

  // A damaged stored text starts from the default record.
  auto prefs = core::AppStorage::instance().preferences().value();
  ASSERT_TRUE(prefs->setString(PermissionManager::kPreferenceKey, QStringLiteral("{\"mainland\":")).ok());
  manager = std::make_unique<PermissionManager>();
  EXPECT_EQ(manager->permissionV2(), QuotePermissionArea());
}

TEST_F(PermissionSim, PollsEvery120SecondsAndRefetchesOnUserAndFetchEvents) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  const QString path = QString::fromLatin1(sim::kQuotationRulePath);
  start();
  EXPECT_EQ(sim->hits(path), 1);
  fake.advance(std::chrono::seconds(119));
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(sim->hits(path), 1);
  fake.advance(std::chrono::seconds(1));
  EXPECT_TRUE(waitUntil([&] { return sim->hits(path) == 2; }));
  fake.advance(std::chrono::seconds(120));
  EXPECT_TRUE(waitUntil([&] { return sim->hits(path) == 3; }));

  AppUtils::instance().eventBus().fire(events::PermissionFetchEvent{});
  EXPECT_TRUE(waitUntil([&] { return sim->hits(path) == 4; }));
  AppUtils::instance().eventBus().fire(events::UserLogoutEvent{});
  EXPECT_TRUE(waitUntil([&] { return sim->hits(path) == 5; }));

  manager->dispose();
  fake.advance(std::chrono::seconds(240));
  AppUtils::instance().eventBus().fire(events::PermissionFetchEvent{});
  waitUntil([] { return false; }, 300);
  EXPECT_EQ(sim->hits(path), 5);
}

TEST_F(PermissionSim, AnOlderAnswerArrivingLastDoesNotRollBackANewerOne) {
  start();
  const QString path = QString::fromLatin1(sim::kQuotationRulePath);
  rules->setRule(QString(), sim::QuoteRuleBook::rule({.hk = "LV0"}, {}), 1000);
  const int before = sim->hits(path);
  auto older = manager->fetchPermission();
  bool olderResult = false;
  async::spawn([&]() -> QCoro::Task<void> { olderResult = co_await std::move(older); });
  ASSERT_TRUE(waitUntil([&] { return sim->hits(path) == before + 1; }));
  rules->setRule(QString(), sim::QuoteRuleBook::rule({.hk = "LV2"}, {}));
  ASSERT_TRUE(fetch());
  EXPECT_EQ(manager->permission().hk, QuotePermission::level2);
  const QuotePermissionArea previous = *manager->previousPermissionV2();
  ASSERT_TRUE(waitUntil([&] { return olderResult; }, 5000));
  EXPECT_EQ(manager->permission().hk, QuotePermission::level2);
  EXPECT_EQ(pushed.back(), rights(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::delay));
  EXPECT_EQ(*manager->previousPermissionV2(), previous);
  auto prefs = core::AppStorage::instance().preferences().value();
  EXPECT_TRUE(prefs->getString(PermissionManager::kPreferenceKey)->contains(QStringLiteral("\"LV2\"")));
}

TEST_F(PermissionSim, AChangeOfAreaToastsOnceAfterTheFetch) {
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV0"}, {.hk = "LV2"}, "2"));
  start();
  EXPECT_TRUE(shownToasts.empty());
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV0"}, {.hk = "LV2"}, "1"));
  ASSERT_TRUE(fetch());
  ASSERT_EQ(shownToasts.size(), 1u);
  EXPECT_EQ(shownToasts[0], QStringLiteral("您正处于内地，暂无实时行情权限。行情为延时15分钟行情。"));
  ASSERT_TRUE(fetch());
  EXPECT_EQ(shownToasts.size(), 1u);
}

TEST(PermissionAreaToast, FirstLostMarketInOrderHongKongAsharesUS) {
  const auto area = [](Permission mainland, Permission nonMainland, const char* userType) {
    return QuotePermissionArea{std::move(mainland), std::move(nonMainland), QString::fromLatin1(userType)};
  };
  const auto levels = [](std::optional<QuotePermission> hk, std::optional<QuotePermission> us,
                         std::optional<QuotePermission> hs) {
    Permission p = Permission::empty();
    p.hk = hk;
    p.us = us;
    p.hs = hs;
    return p;
  };
  using QP = QuotePermission;
  const Permission rt = levels(QP::level1, QP::level1, QP::level1);
  const QString delayHk = QStringLiteral("，暂无实时行情权限。行情为延时15分钟行情。");
  struct Row {
    const char* name;
    const char* previousType;
    QuotePermissionArea next;
    QString expected;
  };
  const Row rows[] = {
      {"into the mainland, HK delayed", "2", area(levels(QP::level0, QP::level0, QP::level0), rt, "1"),
       QStringLiteral("您正处于内地") + delayHk},
      {"into the mainland, HK BMP", "2", area(levels(QP::bmp, std::nullopt, std::nullopt), rt, "1"),
       QStringLiteral("您正处于内地，暂无实时行情权限。实时报价需手动刷新获取，此报价仅供参考。")},
      {"abroad, US BMP", "1", area(levels(QP::level1, QP::level1, QP::level1), levels(QP::level1, QP::bmp, QP::level1), "2"),
       QStringLiteral("您正处于海外，暂无实时行情权限。美股实时报价需手动刷新获取，此报价仅供参考。")},
      {"A shares before US", "1", area(rt, levels(QP::level2, QP::level0, QP::level0), "2"),
       QStringLiteral("您正处于海外，暂无实时行情权限。沪深行情为延时15分钟行情。")},
      {"an absent HK level passes on to A shares", "2", area(levels(std::nullopt, QP::level0, QP::level2), rt, "1"),
       QStringLiteral("您正处于内地，暂无实时行情权限。沪深行情为延时15分钟行情。")},
      {"LV2 is not real-time loss for A shares", "2", area(levels(QP::level1, QP::level1, QP::level2), levels(QP::level2, QP::level1, QP::level2), "1"), QString()},
      {"same area", "1", area(levels(QP::level0, QP::level0, QP::level0), rt, "1"), QString()},
      {"unknown area", "1", area(levels(QP::level0, QP::level0, QP::level0), rt, "3"), QString()},
      {"nothing lost", "2", area(rt, rt, "1"), QString()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuotePermissionArea previous;
    previous.userType = QString::fromLatin1(row.previousType);
    EXPECT_EQ(PermissionManager::areaChangeText(previous, row.next), row.expected);
  }
  EXPECT_EQ(PermissionManager::areaChangeText(std::nullopt, rows[0].next), QString());

  // The catalogues without a BMP ending for Hong Kong fall back to the simplified text.
  QuotePermissionArea abroad;
  abroad.userType = QStringLiteral("2");
  const QuotePermissionArea intoMainlandBmp = rows[1].next;
  const QString bmpEnding = QStringLiteral("，暂无实时行情权限。实时报价需手动刷新获取，此报价仅供参考。");
  l10n::L10n::load(QStringLiteral("en_US"));
  EXPECT_EQ(PermissionManager::areaChangeText(abroad, intoMainlandBmp), QStringLiteral("You are inmainland") + bmpEnding);
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  EXPECT_EQ(PermissionManager::areaChangeText(abroad, intoMainlandBmp), QStringLiteral("您正處於内地") + bmpEnding);
  EXPECT_EQ(PermissionManager::areaChangeText(abroad, rows[0].next),
            QStringLiteral("您正處於内地，暂无实时行情权限。行情為延時15分鐘行情。"));
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
}

TEST(PermissionRecords, ReadStrictlyAndWriteAllNineKeysInOrder) {
  const Json in = Json::parse(R"({"mainland": {"levelHK": "LV2", "levelUS": null, "endDateHK": "2099-01-01"},
                                  "userType": true})");
  const QuotePermissionArea area = QuotePermissionArea::fromJson(in);
  EXPECT_EQ(area.mainland.hk, QuotePermission::level2);
  EXPECT_FALSE(area.mainland.us.has_value());
  EXPECT_EQ(area.nonMainland, Permission::empty());
  EXPECT_EQ(area.userType, QStringLiteral("true"));
  EXPECT_EQ(json::dump(area.mainland.toJson()),
            R"({"levelHK":"LV2","levelUS":null,"levelHS":null,"endDateHK":"2099-01-01","endDateUS":null,)"
            R"("endDateHS":null,"leftTimeHK":null,"leftTimeUS":null,"leftTimeHS":null})");
  EXPECT_EQ(QuotePermissionArea::fromJson(area.toJson()), area);
  EXPECT_EQ(QuotePermissionArea::fromJson(Json::object()).userType, QStringLiteral("1"));
  try {
    (void)Permission::fromJson(Json{{"levelUS", "LV9"}});
    FAIL() << "an unknown level was read";
  } catch (const PermissionFormatError& e) {
    EXPECT_NE(std::string(e.what()).find("LV9"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("BMP"), std::string::npos);
  }
  // The default record: HK and US delayed, A shares absent.
  const Permission defaults;
  EXPECT_EQ(defaults.hk, QuotePermission::level0);
  EXPECT_EQ(defaults.us, QuotePermission::level0);
  EXPECT_FALSE(defaults.hs.has_value());
}

TEST_F(PermissionSim, QueriesReadTheCurrentAreasRecord) {
  using QP = QuotePermission;
  start();
  PermissionManager& pm = *manager;
  // The default record.
  pm.setPermissionV2(std::nullopt);
  for (MarketType m : {MarketType::hk, MarketType::us, MarketType::sh}) {
    EXPECT_FALSE(pm.isDynamicQuoteEnable(m));
    EXPECT_EQ(pm.quoteDescription(m), QStringLiteral("延时行情"));
  }
  EXPECT_TRUE(pm.isDelayQuote(MarketType::hk));
  EXPECT_TRUE(pm.isDelayQuote(MarketType::us));
  EXPECT_FALSE(pm.isDelayQuote(MarketType::sh));
  EXPECT_TRUE(pm.isDynamicQuoteEnable(MarketType::unknown));
  for (const char* symbol : {"00700.HK", "AAPL.US", "600000.SH", "000001.SZ"}) {
    EXPECT_FALSE(pm.getHandicapLevel(QString::fromLatin1(symbol)).has_value()) << symbol;
  }

  struct Row {
    const char* name;
    Permission record;
    const char* userType;
    std::optional<profile::Level> hkDepth;
    std::optional<QString> hkLabel;
  };
  Permission hk2;
  hk2.hk = QP::level2;
  Permission hk1;
  hk1.hk = QP::level1;
  const Row rows[] = {
      {"HK LV2 in the mainland", hk2, "1", profile::Level::ten, QStringLiteral("LV2 高级行情")},
      {"HK LV2 abroad", hk2, "2", profile::Level::ten, QStringLiteral("LV2 高级行情")},
      {"HK LV1 abroad", hk1, "2", profile::Level::one, QStringLiteral("LV1 高级行情")},
      {"HK LV1 in the mainland", hk1, "1", profile::Level::ten, QStringLiteral("LV1 高级行情")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QuotePermissionArea area;
    area.mainland = row.record;
    area.nonMainland = row.record;
    area.userType = QString::fromLatin1(row.userType);
    pm.setPermissionV2(area);
    EXPECT_EQ(pm.getHandicapLevel(QStringLiteral("00700.HK")), row.hkDepth);
    // A symbol without a known suffix is a Hong Kong one.
    EXPECT_EQ(pm.getHandicapLevel(QStringLiteral("XYZ")), row.hkDepth);
    EXPECT_EQ(pm.quoteDescription(MarketType::hk), row.hkLabel);
    EXPECT_EQ(pm.isLevel2(MarketType::hk), row.record.hk == QP::level2);
    EXPECT_EQ(pm.isLevel1(MarketType::hk), row.record.hk == QP::level1);
    EXPECT_TRUE(pm.isDynamicQuoteEnable(MarketType::hk));
  }

  QuotePermissionArea us2;
  us2.mainland.us = QP::level2;
  us2.mainland.hs = QP::bmp;
  pm.setPermissionV2(us2);
  EXPECT_EQ(pm.quoteDescription(MarketType::us), QStringLiteral("延时行情"));
  EXPECT_FALSE(pm.isDynamicQuoteEnable(MarketType::us));
  EXPECT_FALSE(pm.isLevel2(MarketType::us));
  EXPECT_FALSE(pm.getHandicapLevel(QStringLiteral("AAPL.US")).has_value());
  EXPECT_TRUE(pm.isBMP(MarketType::sz));
  EXPECT_EQ(pm.quoteDescription(MarketType::sh), QStringLiteral("BMP 基础行情"));
  EXPECT_FALSE(pm.quoteDescription(MarketType::unknown).has_value());
}

TEST_F(PermissionSim, EveryBMPUseIsCountedAndOtherMarketsSendNothing) {
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "BMP", .us = "LV1", .hs = "BMP"}, {}));
  start();
  const QString path = QString::fromLatin1(sim::kQuotationUsagePath);
  EXPECT_TRUE(async::blockingWait(manager->statisticBMP(MarketType::hk)));
  waitUntil([] { return false; }, 1000);
  EXPECT_TRUE(async::blockingWait(manager->statisticBMP(MarketType::hk)));
  EXPECT_EQ(rules->usageCount(QString(), QStringLiteral("HK")), 2);
  EXPECT_TRUE(async::blockingWait(manager->statisticBMP(MarketType::sz)));
  EXPECT_EQ(rules->usageCount(QString(), QStringLiteral("HS")), 1);
  const int sent = sim->hits(path);
  EXPECT_FALSE(async::blockingWait(manager->statisticBMP(MarketType::us)));
  EXPECT_FALSE(async::blockingWait(manager->statisticBMP(MarketType::unknown)));
  EXPECT_EQ(sim->hits(path), sent);
  const auto body = sim->requests(path).front().json();
  ASSERT_TRUE(body.has_value());
  EXPECT_EQ(json::dump(*body), R"({"type":"bmp","market":"HK"})");
}

TEST_F(PermissionSim, TheDetectorReportsOnlyTheGroupsThatChangedWithTheLastFetch) {
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV1"}, {.hk = "LV1"}));
  start();
  // The first fetch moved HK from the default LV0.
  EXPECT_EQ(manager->getPermissionChangedFlags(), (PermissionChangedFlags{.hk = true}));

  std::vector<PermissionChangedFlags> calls;
  auto* child = new QWidget;
  ui::PermissionChangeDetector detector(
      child,
      [&](PermissionChangedFlags flags) -> QCoro::Task<void> {
        calls.push_back(flags);
        co_return;
      },
      nullptr, manager.get());
  EXPECT_EQ(detector.child(), child);

  ASSERT_TRUE(fetch());  // the same answer
  EXPECT_TRUE(calls.empty());
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV1", .hs = "LV1"}, {.hk = "LV1"}));
  ASSERT_TRUE(fetch());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (PermissionChangedFlags{.hs = true}));
  // A change of area alone, both records unchanged, is no change.
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV1", .hs = "LV1"}, {.hk = "LV1"}, "2"));
  ASSERT_TRUE(fetch());
  EXPECT_EQ(calls.size(), 1u);
  // Another kind of area never reports.
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV0"}, {.hk = "LV0"}, "5"));
  ASSERT_TRUE(fetch());
  EXPECT_EQ(calls.size(), 1u);
}

// Last in this file: it starts the engine's own manager, whose poll and
// event subscriptions would count in the tests above.
TEST_F(PermissionSim, TheBridgeCommandAnswersAtOnceAndRefetches) {
  webview::JsHandlers::resetForTest();
  bindPermissionHost();
  bindPermissionHost();  // a second engine start registers nothing twice
  PermissionManager::setHooks({});
  ASSERT_TRUE(webview::JsHandlers::isRegistered(QStringLiteral("quote_permission_update")));
  rules->setDefaultRule(sim::QuoteRuleBook::rule({.hk = "LV2"}, {}));
  PermissionManager& shared = PermissionManager::shared();
  const QString path = QString::fromLatin1(sim::kQuotationRulePath);
  ASSERT_TRUE(waitUntil([&] { return shared.previousPermissionV2().has_value(); }));
  const int before = sim->hits(path);
  rules->setRule(QString(), sim::QuoteRuleBook::rule({.hk = "BMP"}, {}), 500);

  auto page = webview::CefWebViewController::create(QStringLiteral("https://qorvigroup.test/"));
  webview::applyJsHandlers(page);
  QWidget root;
  const Json reply = async::blockingWait(
      page->scriptHandlers().at(QStringLiteral("quote_permission_update"))(&root, page, Json::array()));
  EXPECT_EQ(reply, (Json{{"status", 1}}));
  EXPECT_EQ(shared.permission().hk, QuotePermission::level2) << "answered before the server";
  EXPECT_TRUE(waitUntil([&] { return shared.permission().hk == QuotePermission::bmp; }));
  EXPECT_EQ(sim->hits(path), before + 1);
  shared.dispose();
  webview::JsHandlers::resetForTest();
}

}  // namespace
}  // namespace qorvi::providers
