// The selection mark of the house tab bar: a short line of fixed length
// centred under the selected tab, whatever the label's width, instead of a
// line across the whole tab.
#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>
#include <Qt>

class QPainter;

namespace qorvi::ui {

struct BorderSide {
  QColor color{Qt::white};
  qreal width = 2;

  friend bool operator==(const BorderSide&, const BorderSide&) = default;
};

// Insets that may follow the text direction: with `directional`, `left`
// means the start side and `right` the end side.
struct IndicatorInsets {
  QMarginsF margins;
  bool directional = false;

  [[nodiscard]] QMarginsF resolve(Qt::LayoutDirection direction) const;

  friend bool operator==(const IndicatorInsets&, const IndicatorInsets&) = default;
};

struct MyUnderlineTabIndicator {
  static constexpr qreal kDefaultWidth = 15;

  BorderSide borderSide;
  IndicatorInsets insets;
  qreal width = kDefaultWidth;

  // The line's box for a tab's box: centred, `width` long, as thick as the
  // border side and resting on the bottom edge.
  [[nodiscard]] QRectF indicatorRect(const QRectF& tabRect, Qt::LayoutDirection direction) const;
  [[nodiscard]] QPainterPath clipPath(const QRectF& tabRect, Qt::LayoutDirection direction) const;
  // Strokes the line with round caps, its box first shrunk by half the
  // thickness so the caps stay inside it.
  void paint(QPainter& painter, const QRectF& tabRect, Qt::LayoutDirection direction) const;

  // Between two indicators: the border sides and the insets are
  // interpolated; the result has the default width, whatever a and b had
  // (the line length never animates).
  [[nodiscard]] static MyUnderlineTabIndicator lerp(const MyUnderlineTabIndicator& a,
                                                    const MyUnderlineTabIndicator& b, qreal t);

  friend bool operator==(const MyUnderlineTabIndicator&, const MyUnderlineTabIndicator&) = default;
};

}  // namespace qorvi::ui
