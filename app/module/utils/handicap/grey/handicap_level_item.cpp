#include "app/module/utils/handicap/grey/handicap_level_item.h"

#include "app/module/utils/handicap/handicap_level_item.h"
#include "app_theme/app_theme.h"
#include "app_theme/grey_handicap_style.h"
#include "app_theme/styles.h"

#include <cmath>

namespace qorvi::module::handicap::grey {

HandicapLevelItem HandicapLevelItem::of(const quote::OrderListElement& level, quote::TradeDirection side,
                                        double referencePrice) {
  return {level.price, side, referencePrice, level.volume, level.number};
}

QString HandicapLevelItem::priceText() const { return handicap::HandicapLevelItem::priceText(kPriceDigits, price); }

QString HandicapLevelItem::volumeText() const { return handicap::HandicapLevelItem::volumeText(volume); }

QString HandicapLevelItem::countText() const { return handicap::HandicapLevelItem::countText(number); }

QColor HandicapLevelItem::highlightColor(const theme::AppTheme& theme) const {
  const auto colors = theme::GreyHandicapStyle::colors(theme.color());
  return side == quote::TradeDirection::buy ? colors.buyHighlight : colors.sellHighlight;
}

QColor HandicapLevelItem::tintPrice(const theme::AppTheme& theme, std::optional<double> price, double referencePrice) {
  const QColor neutral = theme::GreyHandicapStyle::colors(theme.color()).priceNeutral;
  if (!price) return neutral;
  const double d = *price - referencePrice;
  if (!std::isfinite(d) || d == 0) return neutral;
  const auto& c = theme.color();
  // raiseFall(reversed, normal): with the reversal a gain takes the fall colour.
  return d > 0 ? theme.raiseFall(c.fall, c.raise) : theme.raiseFall(c.raise, c.fall);
}

}  // namespace qorvi::module::handicap::grey
