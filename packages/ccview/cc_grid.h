// The background grid of a canvas: lines every cell width and height,
// anchored at the canvas origin. Only the lines that cross the painted area
// are drawn, so a card moved far away (the content rectangle only grows) costs
// no more lines than the window shows.
#pragma once

#include <QColor>
#include <QRectF>
#include <vector>

class QPainter;

namespace qorvi::ccview {

struct CCGridConfig {
  bool show = false;
  double cellWidth = 42;
  double cellHeight = 42;
  double lineWidth = 1;
  QColor lineColor;

  friend bool operator==(const CCGridConfig&, const CCGridConfig&) = default;
};

struct CCGridLines {
  // The x of the vertical lines and the y of the horizontal ones, ascending.
  std::vector<double> vertical;
  std::vector<double> horizontal;
};

// The lines over `content` (x = 0 and y = 0, then every cell out from the
// origin while inside `content`) that lie within `painted`.
[[nodiscard]] CCGridLines gridLines(const CCGridConfig& config, const QRectF& content, const QRectF& painted);

// Paints the lines, each spanning `content` clipped to `painted`.
void paintGrid(QPainter& painter, const CCGridConfig& config, const QRectF& content, const QRectF& painted);

}  // namespace qorvi::ccview
