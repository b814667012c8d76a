// The background grid of a canvas: lines every cell width and height,
// anchored at the canvas origin. Only the lines that cross the painted area
// are drawn, so a card moved far away (the content rectangle only grows) costs
// no more lines than the window shows.
#pragma once

#include <QColor>
#include <QImage>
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

// One line of each direction, drawn as small images: the raster engine blends
// a translucent pen one span at a time (a vertical line is a thousand spans),
// while an image is blended a scan line at once.
class CCGridStrips {
public:
  // A vertical strip of at least `length` and a horizontal one, for `config`.
  const QImage& vertical(const CCGridConfig& config, int length);
  const QImage& horizontal(const CCGridConfig& config, int length);

private:
  const QImage& strip(QImage& cache, const CCGridConfig& config, QSize size);
  QColor _color;
  QImage _vertical;
  QImage _horizontal;
};

// Paints the lines, each spanning `content` clipped to `painted`.
void paintGrid(QPainter& painter, const CCGridConfig& config, const QRectF& content, const QRectF& painted,
               CCGridStrips& strips);

}  // namespace qorvi::ccview
