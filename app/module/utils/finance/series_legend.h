// The legend row of a bar-line chart: for each series its mark (the line or
// the bar glyph of the house icon font) and its name, both in the series
// colour, each entry followed by a gap.
#pragma once

#include "app/module/utils/finance/serie_config.h"

#include <QWidget>
#include <vector>

namespace qorvi::module::finance {

class SeriesLegend final : public QWidget {
  Q_OBJECT

public:
  explicit SeriesLegend(std::vector<SerieConfig> series, QWidget* parent = nullptr);

  void setSeries(std::vector<SerieConfig> series);
  [[nodiscard]] const std::vector<SerieConfig>& series() const { return _series; }
  // The names in order, joined by " | " (tests).
  [[nodiscard]] QString text() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::vector<SerieConfig> _series;
};

}  // namespace qorvi::module::finance
