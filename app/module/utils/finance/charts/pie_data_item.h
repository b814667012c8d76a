// One slice of the composition pie, and the list the pie draws from the
// slices it is given. (The finance chart's period is the other DataItem.)
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::finance::pie {

struct DataItem {
  QString name;
  // Share of the whole in percent, 0 to 100.
  std::optional<double> ratio;
  std::optional<double> value;
  // None: the pie's palette by position.
  std::optional<QColor> color;
  // The sector's sweep in radians, set by filterList.
  std::optional<double> angle;

  bool operator==(const DataItem&) const = default;
};

// The slices to draw, each with its angle. A list with no negative value is
// drawn as given; otherwise only the slices with a value of 0 or more are kept,
// their ratios recomputed from the values. Nothing is drawn when what is kept
// sums to 0 or less. A ratio that is missing or not finite gives angle 0.
[[nodiscard]] std::vector<DataItem> filterList(std::vector<DataItem> data);

}  // namespace qorvi::module::finance::pie
