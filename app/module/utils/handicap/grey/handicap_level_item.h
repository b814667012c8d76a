// One side of a grey-market level as its two halves show it: the price with
// three decimals tinted against the reference (the offer price), and the
// volume in K/M/G with the order count in brackets. The texts are the market
// book's (handicap::HandicapLevelItem); the tint and the press colours are
// the grey book's own.
#pragma once

#include "app/quote/models/order_model.h"
#include "app/quote/models/trade_direction.h"

#include <QColor>
#include <QString>
#include <optional>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::handicap::grey {

struct HandicapLevelItem {
  static constexpr int kPriceDigits = 3;

  std::optional<double> price;
  quote::TradeDirection side = quote::TradeDirection::buy;
  double referencePrice = 0;
  std::optional<qint64> volume;
  std::optional<qint64> number;

  [[nodiscard]] static HandicapLevelItem of(const quote::OrderListElement& level, quote::TradeDirection side,
                                            double referencePrice);

  [[nodiscard]] QString priceText() const;
  [[nodiscard]] QString volumeText() const;
  [[nodiscard]] QString countText() const;
  [[nodiscard]] QColor priceColor(const theme::AppTheme& theme) const { return tintPrice(theme, price, referencePrice); }
  // What a pressed half fades in to: the accent colour on the buy side, the
  // sell highlight on the sell side (before the press opacity).
  [[nodiscard]] QColor highlightColor(const theme::AppTheme& theme) const;

  // The rise colour above the reference, the fall colour below (swapped by
  // the user's reversal); the default text colour when equal, missing or
  // not a number.
  [[nodiscard]] static QColor tintPrice(const theme::AppTheme& theme, std::optional<double> price,
                                        double referencePrice);
};

}  // namespace qorvi::module::handicap::grey
