// The totals of one day's trade statistics: average price, number of trades
// and the total, bought, sold and neutral volumes. The keys are the service's.
#pragma once

#include "json/json.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qorvi::module::ticks {

struct StatisticsOverview {
  std::optional<QString> symbol;
  std::optional<QDate> date;
  std::optional<double> avgPrice;
  std::optional<double> totalNum;
  std::optional<double> totalVolume;
  std::optional<double> totalBuyVolume;
  std::optional<double> totalSellVolume;
  std::optional<double> totalNeutralVolume;

  // An absent or unreadable "date" stays absent.
  [[nodiscard]] static StatisticsOverview fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  // What a day without data shows: the day and zeros.
  [[nodiscard]] static StatisticsOverview zeros(const QString& symbol, QDate date);

  friend bool operator==(const StatisticsOverview&, const StatisticsOverview&) = default;
};

}  // namespace qorvi::module::ticks
