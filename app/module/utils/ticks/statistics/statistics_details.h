// One price level of a day's trade statistics: how much of the day's volume
// traded at the price, split into actively bought, actively sold and neutral,
// and the level's share of the day in percent. The keys are the service's.
#pragma once

#include "json/json.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qorvi::module::ticks {

struct StatisticsDetails {
  std::optional<QString> symbol;
  QDate date;
  std::optional<double> price;
  std::optional<double> buyVolume;
  std::optional<double> sellVolume;
  std::optional<double> neutralVolume;
  std::optional<double> volume;
  std::optional<double> buyPercent;
  std::optional<double> sellPercent;
  std::optional<double> neutralPercent;
  std::optional<double> totalPercent;

  // "date" must be a "yyyy-MM-dd" text: std::invalid_argument otherwise (the
  // answer holding it fails). Numbers are read as they come, whole or not.
  [[nodiscard]] static StatisticsDetails fromJson(const Json& map);
  // The same keys; "date" as "yyyy-MM-dd", whole numbers written whole.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const StatisticsDetails&, const StatisticsDetails&) = default;
};

// "yyyy-MM-dd" with the year padded to four digits.
[[nodiscard]] QString statisticsDateText(QDate date);
// A number as JSON: whole values as integers, others as reals, absent as null.
[[nodiscard]] Json statisticsNumber(const std::optional<double>& value);
// A number member read leniently (absent, null or not a number: none).
[[nodiscard]] std::optional<double> statisticsNumberOf(const Json& map, const char* key);

}  // namespace qorvi::module::ticks
