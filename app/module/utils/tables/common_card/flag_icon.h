// The round flag before a currency code: Hong Kong for HKD, China for CNY,
// the United States for USD, drawn from the house pictures at 14 x 14.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QPixmap>
#include <QString>

namespace qorvi::module {

inline constexpr qreal kFlagIconSize = 14;

// "assets/images/gangbi.svg", "renminbi.svg" or "meiyuan.svg".
[[nodiscard]] QString flagIconPath(core::CurrencyType currency);
// The flag at `size` logical pixels; null when the picture cannot be read.
[[nodiscard]] QPixmap buildFlagIcon(core::CurrencyType currency, qreal size = kFlagIconSize,
                                    qreal devicePixelRatio = 1.0);

}  // namespace qorvi::module
