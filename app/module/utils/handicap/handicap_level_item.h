// One side of an order-book level as its cells show it: the price with the
// digits of its security, the volume shortened to K/M/G and, in Hong Kong,
// the order count in brackets. The separate-borders rule decides whether a
// change of volume and count flashes as one joined box or as two boxes.
#pragma once

#include "app/quote/models/order_model.h"

#include <QString>
#include <optional>

namespace qorvi::module::handicap {

struct HandicapLevelItem {
  std::optional<double> price;
  std::optional<qint64> volume;
  std::optional<qint64> count;
  bool separateBorders = false;

  [[nodiscard]] static HandicapLevelItem of(const quote::OrderListElement* entry, bool separateBorders);

  // The digits of the symbol's prices: 2 for a Shanghai or Shenzhen security
  // other than an ETF or a Shanghai B share, else 3 (kind from the cached quote).
  [[nodiscard]] static int priceDigits(const QString& symbol);
  // "--" when absent.
  [[nodiscard]] static QString priceText(int digits, std::optional<double> price);
  // 12,340 → "12.34K", 1,200,000 → "1.2M", 999 → "999"; "--" when absent.
  [[nodiscard]] static QString volumeText(std::optional<qint64> volume);
  // "(" + the count or "--", padded on the left with blanks to 3 characters, + ")".
  [[nodiscard]] static QString countText(std::optional<qint64> count);
};

namespace OrderHandicapLevelItemAdapter {

// The separate-borders flag after the entry at one position went from `old`
// to `fresh` (absent entries and values count 0): outside Hong Kong always
// true; in Hong Kong kept when neither volume nor count changed, true when
// only one changed or they moved opposite ways, false when both moved the
// same way.
[[nodiscard]] bool separateBorders(bool previous, bool hongKong, const quote::OrderListElement* old,
                                   const quote::OrderListElement* fresh);

}  // namespace OrderHandicapLevelItemAdapter

}  // namespace qorvi::module::handicap
