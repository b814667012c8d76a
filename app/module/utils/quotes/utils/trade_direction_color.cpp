#include "app/module/utils/quotes/utils/trade_direction_color.h"

#include "app_theme/app_theme.h"

namespace qorvi::module::quotes {

namespace TradeDirectionColor {

QColor color(quote::TradeDirection direction, const theme::AppTheme& theme) {
  switch (direction) {
    case quote::TradeDirection::buy: return ValueTypeColor::color(ValueType::rise, theme);
    case quote::TradeDirection::sell: return ValueTypeColor::color(ValueType::fall, theme);
    case quote::TradeDirection::neutral:
    case quote::TradeDirection::none: break;
  }
  return theme.color().flat;
}

QColor animationColor(quote::TradeDirection direction, const theme::AppTheme& theme) {
  QColor c = color(direction, theme);
  c.setAlpha(kAnimationAlpha);
  return c;
}

}  // namespace TradeDirectionColor

QColor listRowColor(ValueType type, const theme::AppTheme& theme) {
  return type == ValueType::normal ? QColor(Qt::transparent) : ValueTypeColor::color(type, theme);
}

}  // namespace qorvi::module::quotes
