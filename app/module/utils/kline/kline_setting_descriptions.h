// The labels of the chart settings' values in the current locale, and the
// price adjustment that follows another in the adjustment hot key's cycle.
#pragma once

#include "app/core/profile/kline_setting_model.h"

#include <QString>

namespace qorvi::module::kline {

namespace KLineViewDescription {
[[nodiscard]] QString description(profile::KLineView view);
}

namespace RestorationDescription {
[[nodiscard]] QString description(profile::Restoration restoration);
// `pre` → `post` → `no` → `pre`.
[[nodiscard]] profile::Restoration nextRestoration(profile::Restoration restoration);
}  // namespace RestorationDescription

namespace CrossLineDescription {
[[nodiscard]] QString description(profile::CrossLine crossLine);
}

namespace LineTypeDescription {
[[nodiscard]] QString description(profile::LineType lineType);
}

namespace ChartIndexDescription {
// The indicator's short name; "成交量" (localised) for the volume bars.
[[nodiscard]] QString description(profile::ChartIndex index);
}

}  // namespace qorvi::module::kline
