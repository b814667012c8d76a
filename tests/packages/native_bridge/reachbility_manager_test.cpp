// Reachability: the current report, subscriptions to changes and their end,
// and the launcher's connectivity channels behind the default platform.
#include "async/blocking_wait.h"
#include "engine_channels.h"
#include "native_bridge/connectivity_platform.h"
#include "native_bridge/reachbility_manager.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::native_bridge;
using T = ConnectivityType;

class FakeConnectivity final : public ConnectivityPlatform {
public:
  QCoro::Task<PlatformResult<ReachabilityReport>> checkConnectivity() override { co_return current; }
  streams::Stream<PlatformResult<ReachabilityReport>> onConnectivityChanged() override { return changes.stream(); }

  PlatformResult<ReachabilityReport> current = ReachabilityReport{T::wifi, T::vpn};
  streams::PublishSubject<PlatformResult<ReachabilityReport>> changes;
};

TEST(ReachbilityManagerTest, StatusAnswersEveryActiveKind) {
  auto platform = std::make_shared<FakeConnectivity>();
  ReachbilityManager manager(platform);
  const auto report = async::blockingWait(manager.status());
  ASSERT_TRUE(report.ok());
  EXPECT_EQ(*report, (ReachabilityReport{T::wifi, T::vpn}));
  EXPECT_TRUE(hasNetwork(*report));

  platform->current = ReachabilityReport{T::none};
  EXPECT_FALSE(hasNetwork(*async::blockingWait(manager.status())));

  platform->current = PlatformError{QStringLiteral("x"), QStringLiteral("gone")};
  EXPECT_FALSE(async::blockingWait(manager.status()).ok());
}

TEST(ReachbilityManagerTest, SubscriptionLastsUntilCancelled) {
  auto platform = std::make_shared<FakeConnectivity>();
  ReachbilityManager manager(platform);
  std::vector<ReachabilityReport> heard;
  std::vector<ReachabilityReport> other;
  ReachbilityManager::Cancel cancel = manager.subscribe([&](const ReachabilityReport& r) { heard.push_back(r); });
  // A subscriber that drops its cancel function keeps listening.
  (void)manager.subscribe([&](const ReachabilityReport& r) { other.push_back(r); });

  platform->changes.add(ReachabilityReport{T::ethernet});
  cancel();
  cancel();
  platform->changes.add(ReachabilityReport{T::none});

  EXPECT_EQ(heard, (std::vector<ReachabilityReport>{{T::ethernet}}));
  EXPECT_EQ(other, (std::vector<ReachabilityReport>{{T::ethernet}, {T::none}}));
}

TEST(ReachbilityManagerTest, SubscriptionEndsAtTheFirstError) {
  auto platform = std::make_shared<FakeConnectivity>();
  ReachbilityManager manager(platform);
  std::vector<ReachabilityReport> heard;
  auto cancel = manager.subscribe([&](const ReachabilityReport& r) { heard.push_back(r); });

  platform->changes.add(ReachabilityReport{T::wifi});
  platform->changes.add(PlatformError{QStringLiteral("bad_answer"), QStringLiteral("garbled")});
  platform->changes.add(ReachabilityReport{T::ethernet});
  cancel();

  EXPECT_EQ(heard, (std::vector<ReachabilityReport>{{T::wifi}}));
  EXPECT_FALSE(platform->changes.hasListener());
}

TEST(ConnectivityTypeTest, ReportsReadFromTheChannelsLists) {
  EXPECT_EQ(*reportFromJson(Json::array({"wifi", "vpn"})), (ReachabilityReport{T::wifi, T::vpn}));
  EXPECT_EQ(*reportFromJson(Json::array({"satellite"})), ReachabilityReport{T::other});
  EXPECT_EQ(*reportFromJson(Json::array({"none"})), ReachabilityReport{T::none});
  EXPECT_FALSE(reportFromJson(Json("wifi")).ok());
  EXPECT_FALSE(reportFromJson(Json::array({1})).ok());
  EXPECT_FALSE(hasNetwork({}));
}

TEST(MethodChannelConnectivityTest, ChecksAndHearsTheLauncherPlugin) {
  ChannelEngine engine;
  host::MethodChannel check(engine.host.pluginSide(), QStringLiteral("connectivity"));
  check.setMethodCallHandler([](const host::MethodCall& call, const host::MethodResult& r) {
    if (call.method == u"check") {
      r.success(host::json::array({"ethernet"}));
    } else {
      r.notImplemented();
    }
  });
  auto platform = std::make_shared<MethodChannelConnectivity>(engine.app);
  ReachbilityManager manager(platform);
  EXPECT_EQ(*async::blockingWait(manager.status()), ReachabilityReport{T::ethernet});

  std::vector<ReachabilityReport> heard;
  auto cancel = manager.subscribe([&](const ReachabilityReport& r) { heard.push_back(r); });
  host::MethodChannel status(engine.host.pluginSide(), QStringLiteral("connectivity_status"));
  bool answered = false;
  status.invokeMethod(QStringLiteral("onChanged"), host::json::array({"wifi", "vpn"}),
                      [&](const host::MethodReply& reply) { answered = reply.isSuccess(); });
  ASSERT_TRUE(test::waitUntil([&] { return answered; }));
  EXPECT_EQ(heard, (std::vector<ReachabilityReport>{{T::wifi, T::vpn}}));
  cancel();
}

TEST(MethodChannelConnectivityTest, MissingPluginFailsTheStatus) {
  ChannelEngine engine;
  ReachbilityManager manager(std::make_shared<MethodChannelConnectivity>(engine.app));
  const auto report = async::blockingWait(manager.status());
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.error().code, "not_implemented");
}

}  // namespace
