// One kind of active network connection, and a reachability report: the kinds
// active at one moment. A report of `none` alone means no network.
#pragma once

#include "json/json.h"
#include "native_bridge/platform_error.h"

#include <QList>
#include <QString>
#include <optional>

namespace qorvi::native_bridge {

enum class ConnectivityType { none, wifi, ethernet, mobile, bluetooth, vpn, other };

using ReachabilityReport = QList<ConnectivityType>;

// "wifi", "ethernet", ... as the platform names them.
[[nodiscard]] QString connectivityTypeName(ConnectivityType type);
[[nodiscard]] std::optional<ConnectivityType> connectivityTypeFromName(QStringView name);

// A JSON list of kind names; an unknown name reads as `other`, anything but a
// list of texts is an error.
[[nodiscard]] PlatformResult<ReachabilityReport> reportFromJson(const Json& list);

// True unless the report is empty or holds only `none`.
[[nodiscard]] bool hasNetwork(const ReachabilityReport& report);

}  // namespace qorvi::native_bridge
