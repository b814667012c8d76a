// The published online state on a fake clock, fed by a test connectivity
// platform, the two socket detectors and the lifecycle adapter.
#include "app/module/utils/base/connectivity_detector_via_socket.h"

#include "app/core/utils/socket_status_detector.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "native_bridge/connectivity_platform.h"
#include "native_bridge/reachbility_manager.h"

#include <gtest/gtest.h>

#include <variant>

namespace qorvi::module {
namespace {

using app_lifecycle::AppLifecycleState;
using native_bridge::ConnectivityType;
using native_bridge::PlatformResult;
using native_bridge::ReachabilityReport;

class TestPlatform final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<PlatformResult<ReachabilityReport>> checkConnectivity() override {
    // A copy: GCC 12 moves a member named in co_return.
    ReachabilityReport now = kinds;
    co_return now;
  }
  streams::Stream<PlatformResult<ReachabilityReport>> onConnectivityChanged() override { return changes.stream(); }
  void set(ReachabilityReport now) {
    kinds = now;
    changes.add(PlatformResult<ReachabilityReport>(now));
  }

  ReachabilityReport kinds{ConnectivityType::wifi};
  streams::PublishSubject<PlatformResult<ReachabilityReport>> changes;
};

struct Kinds {
  ReachabilityReport kinds;
};
struct Sockets {
  bool ok;
};
struct Push {
  bool ok;
};
struct State {
  AppLifecycleState state;
};
struct Wait {
  int ms;
};
using Step = std::variant<Kinds, Sockets, Push, State, Wait>;

struct Published {
  qint64 atMs;
  bool online;
  friend bool operator==(const Published&, const Published&) = default;
};

struct Row {
  const char* name;
  std::vector<Step> steps;
  // Changes of the published state after the start value (true at 0).
  std::vector<Published> changes;
  QStringList reports;
};

const QString kOn = QString::fromUtf8(ConnectivityDetectorViaSocket::kOnlineEvent);
const QString kOff = QString::fromUtf8(ConnectivityDetectorViaSocket::kOfflineEvent);

class ConnectivityTable : public ::testing::TestWithParam<Row> {
protected:
  void SetUp() override {
    core::SocketStatusDetector::instance().postStream(true);
    core::MqttStatusDetector::instance().postStream(true);
    app_lifecycle::AppLifecycle::shared().setState(AppLifecycleState::resumed);
  }
  void TearDown() override { SetUp(); }
};

TEST_P(ConnectivityTable, PublishesAsExpected) {
  const Row& row = GetParam();
  auto platform = std::make_shared<TestPlatform>();
  native_bridge::ReachbilityManager reachability(platform);
  clock::FakeClock clock;
  QStringList reports;
  ConnectivityDetectorViaSocket detector({&reachability, &app_lifecycle::AppLifecycle::shared(), &clock,
                                          [&reports](const QString& name) { reports << name; }});
  detector.init();
  std::vector<Published> changes;
  std::optional<bool> last;
  auto sub = detector.stream().listen([&](const bool& online) {
    if (last != online) changes.push_back({clock.monotonicMs(), online});
    last = online;
  });
  changes.clear();  // the replayed start value

  for (const Step& step : row.steps) {
    std::visit(
        [&](const auto& s) {
          using S = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<S, Kinds>) platform->set(s.kinds);
          if constexpr (std::is_same_v<S, Sockets>) core::SocketStatusDetector::instance().postStream(s.ok);
          if constexpr (std::is_same_v<S, Push>) core::MqttStatusDetector::instance().postStream(s.ok);
          if constexpr (std::is_same_v<S, State>) app_lifecycle::AppLifecycle::shared().setState(s.state);
          if constexpr (std::is_same_v<S, Wait>) clock.advance(std::chrono::milliseconds(s.ms));
        },
        step);
  }
  EXPECT_EQ(changes, row.changes);
  EXPECT_EQ(reports, row.reports);
}

const ReachabilityReport kNone{ConnectivityType::none};
const ReachabilityReport kWifi{ConnectivityType::wifi};
const ReachabilityReport kMobile{ConnectivityType::mobile};
const ReachabilityReport kVpn{ConnectivityType::vpn};

INSTANTIATE_TEST_SUITE_P(
    Connectivity, ConnectivityTable,
    ::testing::Values(
        Row{"StartAllGood", {Wait{20000}}, {}, {kOn}},
        Row{"WifiBackWithinFiveSeconds", {Kinds{kNone}, Wait{3000}, Kinds{kWifi}, Wait{10000}}, {}, {kOn}},
        Row{"WifiGoneFiveSeconds", {Kinds{kNone}, Wait{4999}, Wait{1}, Kinds{kWifi}}, {{5000, false}, {5000, true}},
            {kOn, kOff, kOn}},
        Row{"SocketsAndPushDownWithWifiUp", {Sockets{false}, Push{false}, Wait{4999}, Wait{1}}, {{5000, false}},
            {kOn, kOff}},
        Row{"OnlyTheSocketsDownIsStillOnline", {Sockets{false}, Wait{10000}}, {}, {kOn}},
        Row{"OneSocketMessageBringsOnlineBack",
            {Sockets{false}, Push{false}, Wait{6000}, Sockets{true}},
            {{5000, false}, {6000, true}},
            {kOn, kOff, kOn}},
        Row{"OsWifiWhileSocketsDownIsOnline",
            {Sockets{false}, Push{false}, Wait{6000}, Kinds{kNone}, Kinds{kWifi}},
            {{5000, false}, {6000, true}},
            {kOn, kOff, kOn}},
        // Another window has the focus: the main engine is only inactive.
        Row{"InactiveStillPublishes",
            {State{AppLifecycleState::inactive}, Sockets{false}, Push{false}, Wait{5000}},
            {{5000, false}},
            {kOn, kOff}},
        Row{"HiddenDuringTheFiveSeconds",
            {Sockets{false}, Push{false}, Wait{2000}, State{AppLifecycleState::hidden}, Wait{10000}},
            {},
            {kOn}},
        Row{"SuspendedBeforeTheLoss", {State{AppLifecycleState::paused}, Kinds{kNone}, Wait{10000}}, {}, {kOn}},
        // The timer fired while hidden and is forgotten: offline 5 s after the return.
        Row{"OfflineFiveSecondsAfterReturning",
            {Sockets{false}, Push{false}, Wait{1000}, State{AppLifecycleState::hidden}, Wait{9000},
             State{AppLifecycleState::resumed}, Wait{4999}, Wait{1}},
            {{15000, false}},
            {kOn, kOff}},
        Row{"MobileOnlyIsOnline", {Kinds{kMobile}, Sockets{false}, Sockets{true}, Wait{10000}}, {}, {kOn}},
        Row{"VpnOnlyIsOnline", {Kinds{kVpn}, Wait{10000}}, {}, {kOn}},
        Row{"TwoEqualValuesOneReport",
            {Kinds{kNone}, Wait{5000}, Kinds{kMobile}, Kinds{kWifi}, Kinds{kVpn}},
            {{5000, false}, {5000, true}},
            {kOn, kOff, kOn}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(ConnectivityDetector, HardwareStatusFromTheKinds) {
  auto platform = std::make_shared<TestPlatform>();
  native_bridge::ReachbilityManager reachability(platform);
  clock::FakeClock clock;
  ConnectivityDetectorViaSocket detector({&reachability, &app_lifecycle::AppLifecycle::shared(), &clock,
                                          [](const QString&) {}});
  const std::vector<std::pair<ReachabilityReport, bool>> rows{
      {{ConnectivityType::wifi}, true},   {{ConnectivityType::ethernet}, true},
      {{ConnectivityType::mobile}, true}, {{ConnectivityType::other}, true},
      {{ConnectivityType::none}, false},  {{}, false}};
  for (const auto& [kinds, connected] : rows) {
    platform->kinds = kinds;
    EXPECT_EQ(async::blockingWait(detector.getHardwareConnectedStatus()), connected);
  }
}

TEST(ConnectivityDetector, UnknownKindsCountAsConnected) {
  class Failing final : public native_bridge::ConnectivityPlatform {
  public:
    QCoro::Task<PlatformResult<ReachabilityReport>> checkConnectivity() override {
      co_return PlatformResult<ReachabilityReport>(native_bridge::PlatformError{QStringLiteral("x"), QStringLiteral("no backend")});
    }
    streams::Stream<PlatformResult<ReachabilityReport>> onConnectivityChanged() override { return changes.stream(); }
    streams::PublishSubject<PlatformResult<ReachabilityReport>> changes;
  };
  native_bridge::ReachbilityManager reachability(std::make_shared<Failing>());
  clock::FakeClock clock;
  ConnectivityDetectorViaSocket detector({&reachability, &app_lifecycle::AppLifecycle::shared(), &clock,
                                          [](const QString&) {}});
  detector.init();
  // With a platform that cannot tell, losing the sockets still goes offline.
  core::SocketStatusDetector::instance().postStream(false);
  core::MqttStatusDetector::instance().postStream(false);
  clock.advance(ConnectivityDetectorViaSocket::kOfflineDelay);
  EXPECT_FALSE(detector.isOnline());
  core::SocketStatusDetector::instance().postStream(true);
  EXPECT_TRUE(detector.isOnline());
  core::MqttStatusDetector::instance().postStream(true);
}

}  // namespace
}  // namespace qorvi::module
