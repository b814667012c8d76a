// One deal (fill) of an order, as the broker's deal list gives it and as it
// crosses windows.
#pragma once

#include "json/json.h"

#include <QString>
#include <vector>

namespace qorvi::module::tables {

struct DealItem {
  // The date as eight digits, year first, then the time.
  QString dateTime = QStringLiteral("--");
  double filledQty = 0.0;
  double price = 0.0;
  QString corrBroker = QStringLiteral("--");

  // Absent or unreadable keys keep their defaults.
  [[nodiscard]] static DealItem fromJson(const Json& json);
  // "dateTime", "filledQty", "price", "corrBroker", in this order.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const DealItem&, const DealItem&) = default;
};

// The JSON text of the list ("[]" without deals), and back; a text that is
// not a list of objects reads as no deals.
[[nodiscard]] QString dealListText(const std::vector<DealItem>& deals);
[[nodiscard]] std::vector<DealItem> dealListFromText(const QString& text);

}  // namespace qorvi::module::tables
