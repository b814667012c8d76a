// The device description: what fetch builds from the platform, the stored
// device identifier, and the launcher channels behind the default platform.
#include "async/blocking_wait.h"
#include "engine_channels.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/method_channel.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::native_bridge;

class FakeDevicePlatform final : public DevicePlatform {
public:
  QCoro::Task<PlatformResult<PackageInfo>> packageInfo() override {
    ++asked;
    if (failPackage) co_return PlatformError{QStringLiteral("boom"), QStringLiteral("package")};
    co_return PackageInfo{QStringLiteral("1.4.2"), QStringLiteral("87")};
  }
  QCoro::Task<PlatformResult<ComputerInfo>> computerInfo() override {
    ++asked;
    if (failComputer) co_return PlatformError{QStringLiteral("boom"), QStringLiteral("computer")};
    co_return computer;
  }
  QCoro::Task<PlatformResult<QString>> localeName() override {
    ++asked;
    co_return locale;
  }

  ComputerInfo computer{QStringLiteral("ThinkPad X1"), QStringLiteral("trader-desk"), 12, 4};
  QString locale = QStringLiteral("zh_HK");
  bool failPackage = false;
  bool failComputer = false;
  int asked = 0;
};

const QRegularExpression kUuidV4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

class DeviceInfoApiTest : public ::testing::Test {
protected:
  std::shared_ptr<storage::Preferences> openPrefs() {
    return storage::Preferences::open(dir.file(QStringLiteral("prefs.db"))).value();
  }

  test::TempDir dir;
  std::shared_ptr<FakeDevicePlatform> platform = std::make_shared<FakeDevicePlatform>();
};

TEST_F(DeviceInfoApiTest, SharedInstanceHoldsNoDescriptionBeforeTheFirstFetch) {
  EXPECT_FALSE(DeviceInfoAPI::shared().deviceInfo().has_value());
}

TEST_F(DeviceInfoApiTest, FetchBuildsTheDescriptionAndKeepsIt) {
  DeviceInfoAPI api(openPrefs(), platform);
  EXPECT_FALSE(api.deviceInfo().has_value());

  const PlatformResult<DeviceInfo> info = async::blockingWait(api.fetch());
  ASSERT_TRUE(info.ok()) << info.error().message.toStdString();
  EXPECT_EQ(info->appType, "50");
  EXPECT_EQ(info->deviceType, "0");
  EXPECT_EQ(info->osType, "4");
  EXPECT_EQ(info->deviceModel, "ThinkPad X1");
  EXPECT_EQ(info->osVersion, "12.4");
  EXPECT_EQ(info->deviceName, "trader-desk");
  EXPECT_EQ(info->appVersion, "1.4.2");
  EXPECT_EQ(info->appVersionCode, "87");
  EXPECT_EQ(info->language, "zh_HK");
  EXPECT_TRUE(kUuidV4.match(info->deviceCode).hasMatch()) << info->deviceCode.toStdString();
  EXPECT_EQ(info->uniqueIdentifier, info->deviceCode);
  EXPECT_EQ(api.deviceInfo(), *info);
  EXPECT_EQ(platform->asked, 3);

  // Every fetch asks again: a changed computer name shows at once.
  platform->computer.computerName = QStringLiteral("renamed");
  EXPECT_EQ(async::blockingWait(api.fetch())->deviceName, "renamed");
  EXPECT_EQ(api.deviceInfo()->deviceName, "renamed");
  EXPECT_EQ(platform->asked, 6);
}

TEST_F(DeviceInfoApiTest, ToJsonHasExactlyTheKeysInOrder) {
  DeviceInfo info;
  info.deviceModel = QStringLiteral("m");
  info.osVersion = QStringLiteral("12.0");
  info.deviceName = QStringLiteral("n");
  info.deviceCode = info.uniqueIdentifier = QStringLiteral("id");
  info.appVersion = QStringLiteral("1.0.0");
  info.appVersionCode = QStringLiteral("1");
  info.language = QStringLiteral("zh_CN");
  EXPECT_EQ(json::dump(info.toJson()),
            R"({"appType":"50","deviceModel":"m","osType":"4","deviceType":"0","osVersion":"12.0",)"
            R"("deviceName":"n","deviceCode":"id","uniqueIdentifier":"id","appVersion":"1.0.0",)"
            R"("appVersionCode":"1","language":"zh_CN"})");
}

TEST_F(DeviceInfoApiTest, IdentifierIsMadeOnceAndOutlivesTheEngine) {
  QString first;
  {
    DeviceInfoAPI api(openPrefs(), platform);
    first = async::blockingWait(api.fetch())->deviceCode;
    EXPECT_EQ(async::blockingWait(api.fetch())->deviceCode, first);
    EXPECT_EQ(*async::blockingWait(api.getUUID()), first);
  }
  // A later run: a fresh instance over the same preferences file.
  DeviceInfoAPI later(openPrefs(), platform);
  const DeviceInfo info = *async::blockingWait(later.fetch());
  EXPECT_EQ(info.deviceCode, first);
  EXPECT_EQ(info.uniqueIdentifier, first);
  EXPECT_EQ(openPrefs()->getString(QString::fromLatin1(DeviceInfoAPI::kUuidKey)), first);
}

TEST_F(DeviceInfoApiTest, StoredIdentifierIsUsedAndAnEmptyOneReplaced) {
  const QString key = QString::fromLatin1(DeviceInfoAPI::kUuidKey);
  auto prefs = openPrefs();
  ASSERT_TRUE(prefs->setString(key, QStringLiteral("5d1f0c0e-1111-4222-8333-444455556666")).ok());
  DeviceInfoAPI api(prefs, platform);
  EXPECT_EQ(*async::blockingWait(api.getUUID()), "5d1f0c0e-1111-4222-8333-444455556666");

  ASSERT_TRUE(prefs->setString(key, QString()).ok());
  const QString made = *async::blockingWait(api.getUUID());
  EXPECT_TRUE(kUuidV4.match(made).hasMatch());
  EXPECT_EQ(prefs->getString(key), made);
}

// Every request carries the identifier: it is read from the file once, then
// kept until the preference changes.
TEST_F(DeviceInfoApiTest, TheIdentifierIsReadOnceAndFollowsItsPreference) {
  const QString key = QString::fromLatin1(DeviceInfoAPI::kUuidKey);
  auto prefs = openPrefs();
  DeviceInfoAPI api(prefs, platform);
  const QString first = async::blockingWait(api.fetch())->deviceCode;

  // Another process writes the file: until the file tells of it (in the
  // loop), fetches keep what was read instead of reading again.
  auto otherProcess = openPrefs();
  ASSERT_TRUE(otherProcess->setString(key, QStringLiteral("5d1f0c0e-1111-4222-8333-444455556666")).ok());
  EXPECT_EQ(async::blockingWait(api.fetch())->deviceCode, first);
  EXPECT_TRUE(test::waitUntil(
      [&] { return async::blockingWait(api.fetch())->deviceCode == "5d1f0c0e-1111-4222-8333-444455556666"; }, 5000));

  // A write through the same store is heard at once; an emptied one is made anew.
  ASSERT_TRUE(prefs->setString(key, QStringLiteral("7a2e0c0e-1111-4222-8333-444455556666")).ok());
  EXPECT_EQ(async::blockingWait(api.fetch())->deviceCode, "7a2e0c0e-1111-4222-8333-444455556666");
  ASSERT_TRUE(prefs->setString(key, QString()).ok());
  const QString made = async::blockingWait(api.fetch())->deviceCode;
  EXPECT_TRUE(kUuidV4.match(made).hasMatch()) << made.toStdString();
  EXPECT_EQ(prefs->getString(key), made);
}

TEST_F(DeviceInfoApiTest, FailingQueryFailsTheFetchAndKeepsTheLastDescription) {
  DeviceInfoAPI api(openPrefs(), platform);
  const DeviceInfo good = *async::blockingWait(api.fetch());

  platform->failComputer = true;
  const PlatformResult<DeviceInfo> failed = async::blockingWait(api.fetch());
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "computer");
  EXPECT_EQ(api.deviceInfo(), good);

  platform->failComputer = false;
  platform->failPackage = true;
  EXPECT_EQ(async::blockingWait(api.fetch()).error().message, "package");
}

TEST_F(DeviceInfoApiTest, WithoutPreferencesTheFetchFails) {
  DeviceInfoAPI api({}, platform);
  const PlatformResult<DeviceInfo> info = async::blockingWait(api.fetch());
  ASSERT_FALSE(info.ok());
  EXPECT_EQ(info.error().code, "no_preferences");
  EXPECT_FALSE(api.deviceInfo().has_value());
}

TEST(MethodChannelDevicePlatformTest, ReadsTheLauncherPlugins) {
  ChannelEngine engine;
  int packageCalls = 0;
  host::MethodChannel package(engine.host.pluginSide(), QStringLiteral("package_info"));
  package.setMethodCallHandler([&](const host::MethodCall& call, const host::MethodResult& r) {
    ASSERT_EQ(call.method, "getAll");
    ++packageCalls;
    r.success({{"appName", "qorvi"}, {"version", "1.0.0"}, {"buildNumber", "7"}});
  });
  host::json device = {{"computerName", "desk"}, {"model", "OptiPlex 7090"}, {"majorVersion", 12},
                       {"minorVersion", 5},      {"kernelName", "linux"},    {"arch", "x86_64"}};
  host::MethodChannel deviceChannel(engine.host.pluginSide(), QStringLiteral("device_info"));
  deviceChannel.setMethodCallHandler([&](const host::MethodCall& call, const host::MethodResult& r) {
    ASSERT_EQ(call.method, "getDeviceInfo");
    r.success(device);
  });

  MethodChannelDevicePlatform platform(engine.app);
  const auto pkg = async::blockingWait(platform.packageInfo());
  ASSERT_TRUE(pkg.ok());
  EXPECT_EQ(pkg->version, "1.0.0");
  EXPECT_EQ(pkg->buildNumber, "7");
  (void)async::blockingWait(platform.packageInfo());
  EXPECT_EQ(packageCalls, 1);

  const auto computer = async::blockingWait(platform.computerInfo());
  ASSERT_TRUE(computer.ok());
  EXPECT_EQ(computer->model, "OptiPlex 7090");
  EXPECT_EQ(computer->computerName, "desk");
  EXPECT_EQ(computer->majorVersion, 12);
  EXPECT_EQ(computer->minorVersion, 5);

  // Firmware that names no model.
  device["model"] = "";
  EXPECT_EQ(async::blockingWait(platform.computerInfo())->model, "linux x86_64");

  device = "not a map";
  EXPECT_EQ(async::blockingWait(platform.computerInfo()).error().code, "bad_answer");

  EXPECT_FALSE(async::blockingWait(platform.localeName())->isEmpty());
}

TEST(MethodChannelDevicePlatformTest, MissingPluginFailsTheFetch) {
  ChannelEngine engine;
  test::TempDir dir;
  DeviceInfoAPI api(storage::Preferences::open(dir.file(QStringLiteral("p.db"))).value(),
                    std::make_shared<MethodChannelDevicePlatform>(engine.app));
  const PlatformResult<DeviceInfo> info = async::blockingWait(api.fetch());
  ASSERT_FALSE(info.ok());
  EXPECT_EQ(info.error().code, "not_implemented");
}

}  // namespace
