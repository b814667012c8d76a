// One point of a sparkline: a time (may be missing) and a value, with the
// order the intraday series are kept in.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::charts {

struct DataModel {
  std::optional<QDateTime> time;
  double value = 0;

  // −1, 0 or 1. Points without a time compare equal to each other and sort
  // before every timed point, so this is a strict weak order a sort may rely
  // on (treating "no time" as equal to everything is not).
  [[nodiscard]] int compare(const DataModel& other) const;
  // "DataModel >>> <time>  >>> <value>".
  [[nodiscard]] QString toString() const;

  friend bool operator==(const DataModel&, const DataModel&) = default;
};

// Sorts by `compare`, keeping the given order among equal points.
void sortPoints(std::vector<DataModel>& points);

}  // namespace qorvi::charts
