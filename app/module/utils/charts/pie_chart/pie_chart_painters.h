// The drawing steps of a ring pie: one step per series (sectors and leader
// lines in a layer of their own, the hole cleared out of it), and the label
// step over all series, which pushes overlapping labels apart along a circle.
// Both centre their drawing in the size they are given.
#pragma once

#include "app/module/utils/charts/pie_chart/pie_chart_serie.h"

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::charts {

class PieChartSeriePainter final {
public:
  explicit PieChartSeriePainter(const PieChartSerieBase& serie) : _serie(serie) {}

  // Into `p` over a box of `size`, centred: the sectors outside the hole and
  // their leader lines laid over what is there.
  void paint(QPainter& p, QSizeF size) const;
  // The layer alone, at `dpr` device pixels per logical pixel.
  [[nodiscard]] QImage layer(QSizeF size, qreal dpr) const;
  // The same into `image` (cleared first), reusing its pixels.
  void paintLayer(QImage& image) const;
  // The ring straight into `p` (origin at the centre, antialiasing on):
  // the sectors outside the hole, the leader lines, or the empty ring.
  void paintRing(QPainter& p) const;
  // One sector and its leader line; the origin at the centre.
  void paintSector(QPainter& p, SectorRange range, size_t index) const;

private:
  const PieChartSerieBase& _serie;
};

// The hole every ring has, whatever its style says.
inline constexpr double kPieHoleRadius = 40;

class AutoLayoutLabelPainter final {
public:
  // One label while it is laid out; a value, moved by building a copy.
  struct LabelLayoutEntry {
    QString key;
    QString text;
    theme::TextStyle style;
    QSizeF textSize;
    double theta = 0;
    QMarginsF padding;
    double lineLength = 0;
    double radius = 0;

    [[nodiscard]] QPointF anchor() const;
    [[nodiscard]] QSizeF extendSize() const;
    [[nodiscard]] QRectF innerRect() const;
    // Where the text goes: the inner box less the padding, moved out by the line length.
    [[nodiscard]] QRectF outerRect() const;
    [[nodiscard]] bool rightSide() const;
    // |cos theta| against the other's, smaller first.
    [[nodiscard]] int compareTo(const LabelLayoutEntry& other) const;
    [[nodiscard]] LabelLayoutEntry copyWith(double newTheta) const;
  };

  // The labels placed so far on one side: the lowest of those stacked from
  // the top and the highest of those stacked from the bottom.
  struct Bounds {
    std::optional<LabelLayoutEntry> upper;
    std::optional<LabelLayoutEntry> lower;
    // Moves `entry` clear of the bounds along its circle and returns it.
    LabelLayoutEntry bound(LabelLayoutEntry entry);
  };

  struct Sides {
    std::vector<LabelLayoutEntry> left;
    std::vector<LabelLayoutEntry> right;
  };

  explicit AutoLayoutLabelPainter(const PieChartSeries& series) : _series(series) {}

  void paint(QPainter& p, QSizeF size) const;
  // The labels where they will be painted, origin at the centre.
  [[nodiscard]] Sides laidOut() const;

  [[nodiscard]] static std::vector<LabelLayoutEntry> _serieEntries(const PieChartSeries& series, double radius);
  [[nodiscard]] static Sides _splitSide(std::vector<LabelLayoutEntry> entries);
  [[nodiscard]] static std::vector<LabelLayoutEntry> _layout(const std::vector<LabelLayoutEntry>& side);

private:
  const PieChartSeries& _series;
};

}  // namespace qorvi::charts
