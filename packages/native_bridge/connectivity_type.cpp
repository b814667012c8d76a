#include "native_bridge/connectivity_type.h"

#include <algorithm>
#include <array>

namespace qorvi::native_bridge {

namespace {
constexpr std::array<const char*, 7> kNames = {"none", "wifi", "ethernet", "mobile", "bluetooth", "vpn", "other"};
}  // namespace

QString connectivityTypeName(ConnectivityType type) {
  return QString::fromLatin1(kNames[static_cast<std::size_t>(type)]);
}

std::optional<ConnectivityType> connectivityTypeFromName(QStringView name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == QLatin1String(kNames[i])) {
      return static_cast<ConnectivityType>(i);
    }
  }
  return std::nullopt;
}

PlatformResult<ReachabilityReport> reportFromJson(const Json& list) {
  if (!list.is_array()) {
    return PlatformError{QStringLiteral("bad_answer"), QStringLiteral("a connectivity report must be a list")};
  }
  ReachabilityReport report;
  for (const Json& item : list) {
    if (!item.is_string()) {
      return PlatformError{QStringLiteral("bad_answer"),
                           QStringLiteral("a connectivity report lists kind names only")};
    }
    report.append(connectivityTypeFromName(json::qstr(item)).value_or(ConnectivityType::other));
  }
  return report;
}

bool hasNetwork(const ReachabilityReport& report) {
  return std::any_of(report.begin(), report.end(), [](ConnectivityType t) { return t != ConnectivityType::none; });
}

}  // namespace qorvi::native_bridge
