// The asset ring: an open circle with a gap centred below it, drawn
// clockwise from the gap's left end over the top in segments of a percent of
// the sweep each. Which segments it draws follows the first case that applies:
// nothing held (the empty colour over the whole sweep), not signed in (the
// whole sweep in the dollar colour), the kind shares, or the currency
// shares. The ring is centred across the paint area; its box starts at the
// style's top offset.
#pragma once

#include "app/module/utils/trade/assets/fan_shape_model.h"
#include "app_theme/trade_asset_detail_style.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QStringView>
#include <vector>

class QPainter;

namespace qorvi::module::trade {

// One piece of the ring: a percent of the sweep in one colour.
struct FanShapeSegment {
  double value = 0;
  QColor color;
  bool operator==(const FanShapeSegment&) const = default;
};

// A piece as drawn: degrees clockwise from the gap's left end.
struct FanShapeArc {
  qreal start = 0;
  qreal sweep = 0;
  QColor color;
};

// What the ring is drawn from.
struct FanShapeContent {
  FanShapeView view = FanShapeView::kind;
  // The ratio list as the currency view orders it (the kind view reads it
  // only to tell an empty chart).
  std::vector<providers::AssetRatio> ratios;
  providers::TradeMainAssets mainAssets;
  bool loggedIn = false;
};

class FanShapePainter final {
public:
  FanShapePainter(const theme::FanShapeStyle& style, const FanShapeContent& content);

  // The paint for a ring key: "USD", "现金" and no key the dollar colour;
  // "HKD", "股票" the Hong Kong dollar's; "CNY", "基金" the yuan's; any other
  // the colour of other assets.
  [[nodiscard]] static const QColor& getPaint(const theme::FanShapeStyle& style, QStringView key);
  // Half the gap, in radians: arccos((height − radius) / radius).
  [[nodiscard]] static qreal gapHalfAngle(const theme::FanShapeStyle& style);
  // The ring's sweep, in degrees: 360 less the gap.
  [[nodiscard]] static qreal sweepDegrees(const theme::FanShapeStyle& style);
  // The ring's centre in a paint area of `size`.
  [[nodiscard]] static QPointF centre(const theme::FanShapeStyle& style, QSizeF size);

  [[nodiscard]] const std::vector<FanShapeSegment>& segments() const { return _segments; }
  // The segments laid along the sweep; none runs past its end.
  [[nodiscard]] std::vector<FanShapeArc> arcs() const;

  void paint(QPainter& painter, QSizeF size) const;

private:
  theme::FanShapeStyle _style;
  std::vector<FanShapeSegment> _segments;
};

}  // namespace qorvi::module::trade
