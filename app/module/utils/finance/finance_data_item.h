// One period of a bar-line chart: its x-axis label and one value per series.
// A value that is missing, NaN or infinite is kept as missing: it plots as 0,
// shows as "--" and compares equal to any other missing value, so a feed that
// turns a null into NaN neither misplaces the axes nor restarts the chart.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::finance {

class DataItem final {
public:
  DataItem(QString label, std::vector<std::optional<double>> values);

  [[nodiscard]] const QString& label() const { return _label; }
  // One per series, in series order; missing as nullopt.
  [[nodiscard]] const std::vector<std::optional<double>>& values() const { return _values; }
  // `values` with every missing value as 0.
  [[nodiscard]] const std::vector<double>& plotValues() const { return _plotValues; }

  // Labels equal and values equal element by element.
  friend bool operator==(const DataItem& a, const DataItem& b) {
    return a._label == b._label && a._values == b._values;
  }

  // The label, ": " and the plot values.
  [[nodiscard]] QString toString() const;

private:
  QString _label;
  std::vector<std::optional<double>> _values;
  std::vector<double> _plotValues;
};

[[nodiscard]] std::size_t qHash(const DataItem& item, std::size_t seed = 0);

}  // namespace qorvi::module::finance
