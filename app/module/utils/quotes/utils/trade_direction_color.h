// The rise/fall colours of the detail page's lists: a trade's side (buys in
// the rise colour, sells in the fall colour, the rest flat) with the fainter
// colour of its row flash, and the tint of a list row by its value type.
// Rise and fall swap with the user's reversal.
#pragma once

#include "app/module/utils/quotes/utils/models.h"
#include "app/quote/models/trade_direction.h"

#include <QColor>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::quotes {

namespace TradeDirectionColor {

// The alpha (of 255) of a row flash's colour.
inline constexpr int kAnimationAlpha = 68;

// `buy` rise, `sell` fall, `neutral` and `none` flat.
[[nodiscard]] QColor color(quote::TradeDirection direction, const theme::AppTheme& theme);
// color() at alpha 68.
[[nodiscard]] QColor animationColor(quote::TradeDirection direction, const theme::AppTheme& theme);

}  // namespace TradeDirectionColor

// A list row's tint: rise and fall colours, transparent for `normal`.
[[nodiscard]] QColor listRowColor(ValueType type, const theme::AppTheme& theme);

}  // namespace qorvi::module::quotes
