// The common connection headers of the market-data sockets, built from a
// fresh device description.
#pragma once

#include "native_bridge/platform_error.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <utility>

namespace qorvi::native_bridge {
class DeviceInfoAPI;
}  // namespace qorvi::native_bridge

namespace qorvi::config {

// Header name and value, in sending order.
using CommonHeaders = QList<std::pair<QString, QString>>;

// X-Device-Code, X-Hardware-ID, X-Device-Type, X-App-Version,
// X-App-Version-Code, X-App-Type, X-Device-Model, X-Os-Type, X-Os-Version,
// X-ENV-Type (the name of Settings::env()). Fails when the device
// description cannot be fetched.
[[nodiscard]] QCoro::Task<native_bridge::PlatformResult<CommonHeaders>> getCommonHeaders();
[[nodiscard]] QCoro::Task<native_bridge::PlatformResult<CommonHeaders>> getCommonHeaders(
    native_bridge::DeviceInfoAPI& api);

}  // namespace qorvi::config
