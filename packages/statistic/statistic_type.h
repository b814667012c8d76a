// Record kinds, severities and upload priorities. Records carry the wire
// names; the text forms ("StatisticType.click") are for debug output.
#pragma once

#include <QString>

namespace qorvi::statistic {

// In wire-table order: "qr_scan" is index 7.
enum class StatisticType { exception, page, network, socket, click, crash, event, qrScan, bridge, environment, performance, unknown };

enum class StatisticLevel { info, warning, error };

enum class StatisticPriority { anytime, immediately };

[[nodiscard]] QString wireName(StatisticType type);
[[nodiscard]] QString wireName(StatisticLevel level);
[[nodiscard]] QString textForm(StatisticType type);
[[nodiscard]] QString textForm(StatisticLevel level);
[[nodiscard]] QString textForm(StatisticPriority priority);

struct StatisticTypeHelper {
  // Exact wire names only; anything else (case differs, empty) is unknown.
  [[nodiscard]] static StatisticType fromString(const QString& text);
};

}  // namespace qorvi::statistic
