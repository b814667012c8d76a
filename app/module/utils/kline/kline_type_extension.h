// The period values as the period bar shows them: the short label, the label
// in the bar's menus, the statistics event of a tap, and the successor the
// next-period hot key steps to.
#pragma once

#include "app/config/statistic/event_table.h"
#include "app/core/profile/kline_setting_model.h"

#include <QString>

namespace qorvi::module::kline {

namespace KLineTypeExtension {
// "分时" for `timeSharing`, "全部" when the security has trading phases (the
// whole day is then one of four choices).
[[nodiscard]] QString description(profile::KLineType type, bool hasPhase = false);
// The time-sharing family reads "盘前分时" … "全部分时"; the rest as their
// short label.
[[nodiscard]] QString optionDescription(profile::KLineType type);
// The next period in declaration order that is not a time-sharing type,
// wrapping from `minute240` to `fiveDay`; a time-sharing type gives `fiveDay`.
[[nodiscard]] profile::KLineType nextKlineType(profile::KLineType type);
}  // namespace KLineTypeExtension

namespace TrackEventExtension {
// What a tap on the period in the bar reports.
[[nodiscard]] const config::statistic::ClickEventMessage& eventMsg(profile::KLineType type);
}  // namespace TrackEventExtension

}  // namespace qorvi::module::kline
