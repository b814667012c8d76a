#include "app/config/common_headers.h"
#include "app/config/settings.h"
#include "async/blocking_wait.h"
#include "native_bridge/device_info_api.h"
#include "native_bridge/device_platform.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::config;
using namespace qorvi::native_bridge;

class FakeDevicePlatform final : public DevicePlatform {
public:
  QCoro::Task<PlatformResult<PackageInfo>> packageInfo() override {
    co_return PackageInfo{QStringLiteral("1.0.0"), QStringLiteral("12")};
  }
  QCoro::Task<PlatformResult<ComputerInfo>> computerInfo() override {
    ++fetches;
    if (fail) co_return PlatformError{QStringLiteral("gone"), QStringLiteral("no device service")};
    co_return ComputerInfo{QStringLiteral("OptiPlex"), QStringLiteral("desk"), 12, 1};
  }
  QCoro::Task<PlatformResult<QString>> localeName() override { co_return QStringLiteral("zh_CN"); }
  bool fail = false;
  int fetches = 0;
};

TEST(CommonHeadersTest, TenHeadersInOrderFromAFreshDescription) {
  test::TempDir dir;
  auto prefs = storage::Preferences::open(dir.file(QStringLiteral("p.db"))).value();
  ASSERT_TRUE(prefs->setString(QString::fromLatin1(DeviceInfoAPI::kUuidKey),
                               QStringLiteral("0b7c1e9a-5d1e-4a55-9c3b-2f6f6d3f1a20"))
                  .ok());
  auto platform = std::make_shared<FakeDevicePlatform>();
  DeviceInfoAPI api(prefs, platform);
  Settings::setEnv(Env::sit);

  const auto headers = async::blockingWait(getCommonHeaders(api));
  ASSERT_TRUE(headers.ok());
  const QString id = QStringLiteral("0b7c1e9a-5d1e-4a55-9c3b-2f6f6d3f1a20");
  const CommonHeaders expected = {
      {"X-Device-Code", id},     {"X-Hardware-ID", id},     {"X-Device-Type", "0"},      {"X-App-Version", "1.0.0"},
      {"X-App-Version-Code", "12"}, {"X-App-Type", "50"},    {"X-Device-Model", "OptiPlex"}, {"X-Os-Type", "4"},
      {"X-Os-Version", "12.1"},  {"X-ENV-Type", "sit"},
  };
  EXPECT_EQ(*headers, expected);
  EXPECT_EQ(platform->fetches, 1);
  EXPECT_TRUE(api.deviceInfo().has_value());

  // Built again on every call, with the environment of the moment.
  Settings::setEnv(Env::dev);
  EXPECT_EQ(async::blockingWait(getCommonHeaders(api))->back().second, "dev");
  EXPECT_EQ(platform->fetches, 2);

  platform->fail = true;
  const auto failed = async::blockingWait(getCommonHeaders(api));
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().code, "gone");
  Settings::setEnv(CURRENT_ENV);
}

}  // namespace
