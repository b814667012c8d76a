// One row of today's deals summary: a security and side with the filled
// quantity, average price and amount as the broker sums them.
#pragma once

#include "json/json.h"
#include "utils/enum_support.h"

#include <QString>

class QWidget;

namespace qorvi::module::tables {

QORVI_ENUM(SummaryDirection, all, buy, sell);

namespace SummaryDirectionExt {
// "全部方向", "买入", "卖出".
[[nodiscard]] QString getTitle(SummaryDirection direction, const QWidget* context = nullptr);
// The side of a text compared in small letters; anything else is buy.
[[nodiscard]] SummaryDirection fromSide(const QString& text);
}  // namespace SummaryDirectionExt

struct OrderSummaryModel {
  double filledAmount = 0;
  qint64 filledQty = 0;
  double averagePrice = 0;
  SummaryDirection orderSide = SummaryDirection::buy;
  QString stockCode;
  QString stockName;
  QString ccy;

  [[nodiscard]] static OrderSummaryModel fromJson(const Json& json);
  // The seven keys in this order, the side by its name.
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] QString toString() const;
  // The localised name of the code, else the row's own name.
  [[nodiscard]] QString getDisplayName(QWidget* context) const;

  friend bool operator==(const OrderSummaryModel&, const OrderSummaryModel&) = default;
};

}  // namespace qorvi::module::tables
