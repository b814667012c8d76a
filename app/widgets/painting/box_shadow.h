// Soft drop shadows and the box decoration of panels: the colour, corner
// radius, border, shadows and gradient a panel is painted with.
#pragma once

#include "app_theme/box_shadow_style.h"

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::painting {

// The style tables give shadows; the painting code draws them.
using BoxShadow = theme::BoxShadow;

enum class BoxShape { rectangle, circle };

struct BoxDecoration {
  std::optional<QColor> color;
  std::optional<qreal> radius;
  // A border of this colour and width, when the width is above 0.
  QColor borderColor;
  qreal borderWidth = 0;
  std::vector<BoxShadow> shadows;
  // Painted over the colour when set.
  std::optional<QBrush> gradient;
  BoxShape shape = BoxShape::rectangle;
};

// The blur radius as the standard deviation of the Gaussian it means.
[[nodiscard]] qreal blurSigma(qreal blurRadius);

// Paints the shadow of a rounded box `box` (its own rectangle, before offset
// and spread). The blurred image is cached per size, radius, colour and blur.
void paintBoxShadow(QPainter& painter, const QRectF& box, qreal radius, const BoxShadow& shadow);

// Paints shadows, `fill` (the box colour the caller resolved, often the
// decoration's), gradient and border of a box.
void paintBoxDecoration(QPainter& painter, const QRectF& box, const BoxDecoration& decoration, const QColor& fill);

}  // namespace qorvi::painting
