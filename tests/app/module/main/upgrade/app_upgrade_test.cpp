// The offer's wire form, the decision table over the global cache and the
// day, and the check's flows (done flag, cache, delay, forced dialogs), with
// the request against the simulated broker where it matters.
#include "app/module/main/upgrade/app_upgrade.h"

#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "simulator/upgrade_routes.h"
#include "../../utils/broker_sim_fixture.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QHash>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::upgrade;

namespace {

AppUpgradeModel offer(const char* version, std::optional<UpgradeType> way, bool upgrade = true) {
  AppUpgradeModel m;
  m.upgrade = upgrade;
  m.versionNo = QString::fromLatin1(version);
  m.upgradeWay = way;
  m.downloadUrl = QStringLiteral("https://example.invalid/qorvi_1376.deb");
  return m;
}

TEST(AppUpgradeModelTest, ReadsWritesAndRefusesUnknownWays) {
  const Json wire = {{"downloadUrl", "https://h/x.deb"}, {"remark", nullptr}, {"name", "n"},
                     {"versionName", "4.24.0"},          {"versionNo", "1376"}, {"upgrade", true},
                     {"upgradeWay", 2}};
  const AppUpgradeModel m = AppUpgradeModel::fromJson(wire);
  EXPECT_EQ(m.upgradeWay, UpgradeType::weak);
  EXPECT_TRUE(m.isReminderUpgrade());
  EXPECT_EQ(m.toJson(), wire) << "all seven keys, nulls included";
  EXPECT_EQ(AppUpgradeModel::fromJson(Json::object()).toJson().size(), 7u);

  try {
    (void)AppUpgradeModel::fromJson({{"upgradeWay", 3}});
    FAIL() << "way 3 accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "`3` is not one of the supported values: 0, 1, 2");
  }
  EXPECT_THROW((void)AppUpgradeModel::fromJson({{"versionNo", 1376}}), std::invalid_argument);
  EXPECT_THROW((void)AppUpgradeModel::fromJson({{"upgrade", "yes"}}), std::invalid_argument);
}

class AppUpgradeDecisionTest : public ::testing::Test {
protected:
  void SetUp() override {
    up.setClock(&clock);
    up.hooks().cacheInt = [this](const QString& key) { return cache.value(key, 0); };
  }
  // Local noon of the clock's day, in ms.
  qint64 todayMs() const { return clock.nowUtc().toMSecsSinceEpoch(); }

  clock::FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(4, 0), Qt::UTC)};
  QHash<QString, qint64> cache;
  AppUpgrade up;
};

TEST_F(AppUpgradeDecisionTest, Table) {
  struct Case {
    const char* what;
    AppUpgradeModel offer;
    QHash<QString, qint64> cache;
    qint64 advanceDays;
    bool manual;
    bool expected;
  };
  const qint64 now = todayMs();
  const QHash<QString, qint64> ignored1376{{kLatestIgnoreVersionCode, 1376}};
  const QHash<QString, qint64> remindedToday{{kUpgradeCoolDownStart, now}, {kUpgradeCoolDownVersionCode, 1376}};
  const Case cases[] = {
      {"weak, skipped: automatic", offer("1376", UpgradeType::weak), ignored1376, 0, false, false},
      {"weak, skipped: manual", offer("1376", UpgradeType::weak), ignored1376, 0, true, true},
      {"weak, an older one skipped", offer("1377", UpgradeType::weak), ignored1376, 0, false, true},
      {"strong, reminded today", offer("1376", UpgradeType::strong), remindedToday, 0, false, false},
      {"strong, reminded yesterday", offer("1376", UpgradeType::strong), remindedToday, 1, false, true},
      {"strong, a newer version", offer("1377", UpgradeType::strong), remindedToday, 0, false, true},
      {"force", offer("1376", UpgradeType::force), {}, 0, false, true},
      {"no way", offer("1376", std::nullopt), {}, 0, false, true},
      {"same version", offer("1375", UpgradeType::force), {}, 0, false, false},
      {"older version", offer("1200", UpgradeType::strong), {}, 0, false, false},
      {"not a number", offer("abc", UpgradeType::force), {}, 0, false, false},
      {"upgrade false", offer("1376", UpgradeType::force, false), {}, 0, false, false},
      {"upgrade false, manual", offer("1376", UpgradeType::force, false), {}, 0, true, true},
  };
  for (const Case& c : cases) {
    cache = c.cache;
    clock::FakeClock dayClock(clock.nowUtc().addDays(c.advanceDays));
    up.setClock(&dayClock);
    EXPECT_EQ(up.canUpgrade(c.manual, c.offer), c.expected) << c.what;
  }
}

class AppUpgradeFlowTest : public AppUpgradeDecisionTest {
protected:
  void SetUp() override {
    AppUpgradeDecisionTest::SetUp();
    up.hooks().macAddress = [](QString* error) {
      *error = QStringLiteral("no adapter");
      return QStringLiteral("ignored");
    };
    up.hooks().request = [this](Json body) -> QCoro::Task<std::optional<AppUpgradeModel>> {
      bodies.push_back(body);
      if (failNext) {
        failNext = false;
        co_return std::nullopt;
      }
      co_return answer;
    };
    up.hooks().showWindow = [this](const AppUpgradeModel& o) { windows.push_back(o); };
    up.hooks().showDialog = [this](QWidget*, AppUpgradeModel) -> QCoro::Task<void> {
      ++dialogs;
      co_await qCoro(&closeDialog, &QObject::destroyed);
    };
  }
  std::vector<Json> bodies;
  std::vector<AppUpgradeModel> windows;
  int dialogs = 0;
  bool failNext = false;
  AppUpgradeModel answer = offer("1376", UpgradeType::strong);
  QObject closeDialog;
};

TEST_F(AppUpgradeFlowTest, AutomaticOnceAfterAnOfferManualAlwaysAsks) {
  failNext = true;
  async::blockingWait(up.checkAndHandleUpgrade(nullptr));
  EXPECT_FALSE(up.isDone()) << "a failed request leaves the flag unset";
  EXPECT_TRUE(windows.empty());

  async::blockingWait(up.checkAndHandleUpgrade(nullptr));
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies.back(), (Json{{"versionNo", "1375"}, {"mac", ""}})) << "mac error gives the empty text";
  EXPECT_TRUE(up.isDone());
  EXPECT_TRUE(windows.empty()) << "the automatic offer waits 500 ms";
  clock.advance(std::chrono::milliseconds(499));
  EXPECT_TRUE(windows.empty());
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(windows.size(), 1u);

  async::blockingWait(up.checkAndHandleUpgrade(nullptr));
  EXPECT_EQ(bodies.size(), 2u) << "a second automatic trigger makes no request";
  async::blockingWait(up.checkAndHandleUpgrade(nullptr, true));
  EXPECT_EQ(bodies.size(), 3u) << "a manual check drops the cache";
  EXPECT_EQ(windows.size(), 2u) << "and shows at once";
}

TEST_F(AppUpgradeFlowTest, ForcedOffersShowOneDialog) {
  answer = offer("1376", UpgradeType::force);
  async::blockingWait(up.checkAndHandleUpgrade(nullptr, true));
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(up.forcedDialogOpen()) << "the check completed while the dialog is up";
  async::blockingWait(up.checkAndHandleUpgrade(nullptr, true));
  EXPECT_EQ(dialogs, 1) << "a second forced offer does not stack";
  EXPECT_TRUE(windows.empty());
}

class AppUpgradeSimulatorTest : public module::test::BrokerSimFixture {};

TEST_F(AppUpgradeSimulatorTest, RequestAndMalformedOffer) {
  AppUpgrade up;
  up.hooks().macAddress = [](QString*) { return QStringLiteral("aa:bb:cc:dd:ee:ff"); };
  sim->upgrade().setOffer({{"upgrade", true}, {"versionNo", "1376"}, {"upgradeWay", 0}});
  auto got = async::blockingWait(up.checkHasUpgrade());
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->upgradeWay, UpgradeType::force);
  const auto sent = sim->requests(QString::fromLatin1(sim::kUpgradeCheckPath));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].json(), (Json{{"versionNo", "1375"}, {"mac", "aa:bb:cc:dd:ee:ff"}}));

  AppUpgrade fresh;
  sim->upgrade().setOffer({{"upgrade", true}, {"upgradeWay", 3}});
  EXPECT_FALSE(async::blockingWait(fresh.checkHasUpgrade()).has_value()) << "way 3 makes the offer unreadable";
  EXPECT_FALSE(fresh.cachedOffer().has_value());
}

}  // namespace
