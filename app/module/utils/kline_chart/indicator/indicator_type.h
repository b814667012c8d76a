// The kinds of indicator a computation can be asked for, and how the chart
// settings' indices map onto them.
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "utils/enum_support.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::kline::indicator {

// `ma`, `ema` and `mavol` each stand for the six periods 5, 10, 20, 30, 60 and
// 120; `rsi` yields its 6-, 12- and 24-bar values together.
QORVI_ENUM(IndicatorType, ma, boll, ema, sar, macd, kdj, rsi, dmi, wr, obv, mavol);

inline constexpr int kIndicatorTypeCount = 11;

// "IndicatorType.ma".
[[nodiscard]] QString toString(IndicatorType type);

// The type a settings index computes; nothing for `amount`, which only
// chooses how the volume pane is drawn.
[[nodiscard]] std::optional<IndicatorType> indicatorTypeOf(profile::ChartIndex index);
// Each index mapped, those without a type dropped; order and repeats kept.
[[nodiscard]] std::vector<IndicatorType> indicatorTypesOf(const std::vector<profile::ChartIndex>& indices);

}  // namespace qorvi::kline::indicator
