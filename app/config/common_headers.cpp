#include "app/config/common_headers.h"

#include "app/config/settings.h"
#include "native_bridge/device_info_api.h"

namespace qorvi::config {

QCoro::Task<native_bridge::PlatformResult<CommonHeaders>> getCommonHeaders() {
  co_return co_await getCommonHeaders(native_bridge::DeviceInfoAPI::shared());
}

QCoro::Task<native_bridge::PlatformResult<CommonHeaders>> getCommonHeaders(native_bridge::DeviceInfoAPI& api) {
  const native_bridge::PlatformResult<native_bridge::DeviceInfo> fetched = co_await api.fetch();
  if (!fetched) {
    co_return fetched.error();
  }
  const native_bridge::DeviceInfo& d = *fetched;
  co_return CommonHeaders{
      {QStringLiteral("X-Device-Code"), d.uniqueIdentifier},
      {QStringLiteral("X-Hardware-ID"), d.deviceCode},
      {QStringLiteral("X-Device-Type"), d.deviceType},
      {QStringLiteral("X-App-Version"), d.appVersion},
      {QStringLiteral("X-App-Version-Code"), d.appVersionCode},
      {QStringLiteral("X-App-Type"), d.appType},
      {QStringLiteral("X-Device-Model"), d.deviceModel},
      {QStringLiteral("X-Os-Type"), d.osType},
      {QStringLiteral("X-Os-Version"), d.osVersion},
      {QStringLiteral("X-ENV-Type"), envName(Settings::env())},
  };
}

}  // namespace qorvi::config
