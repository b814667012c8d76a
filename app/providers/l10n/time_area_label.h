// The label of a market clock's zone, as the bottom bar and the clock card
// show it: "北京 CN", "美东 US", "美中 US" in the locale's words.
#pragma once

#include "app/core/enums/component_enums.h"

#include <QString>

namespace qorvi::l10n {

class L10n;

[[nodiscard]] QString timeAreaPrefix(core::TimeArea area, const L10n& l10n);

}  // namespace qorvi::l10n
