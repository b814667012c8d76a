// One frame of the composition pie: a filled sector per slice, clockwise from
// twelve o'clock, the selected one on a larger circle while it pops out.
#pragma once

#include "app/module/utils/finance/charts/pie_data_item.h"

#include <QColor>
#include <QSizeF>
#include <vector>

class QPainter;

namespace qorvi::module::finance::pie {

class PieChartPainter final {
public:
  // `poppedDiameter`: the selected sector's circle; `fallbackColors` colour
  // the slices that have no colour when `colors` is empty.
  PieChartPainter(const std::vector<DataItem>& tempData, const std::vector<QColor>& colors,
                  const std::vector<QColor>& fallbackColors, qreal poppedDiameter, int selectedIndex);

  void paint(QPainter& p, QSizeF size) const;
  [[nodiscard]] QColor colorOf(std::size_t index) const;

private:
  const std::vector<DataItem>& _data;
  const std::vector<QColor>& _colors;
  const std::vector<QColor>& _fallbackColors;
  qreal _poppedDiameter;
  int _selectedIndex;
};

}  // namespace qorvi::module::finance::pie
