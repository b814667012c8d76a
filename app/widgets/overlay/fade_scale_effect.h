// Draws a widget (and its children) at an opacity and a scale about an origin,
// for the grow-and-fade of opening panels. While neither differs from 1 the
// widget paints as it is.
#pragma once

#include <QGraphicsEffect>
#include <QPointF>

namespace qorvi::overlay {

class FadeScaleEffect final : public QGraphicsEffect {
  Q_OBJECT

public:
  explicit FadeScaleEffect(QObject* parent = nullptr);

  // `origin` in the widget's own coordinates.
  void setProgress(qreal opacity, qreal scale, QPointF origin);
  [[nodiscard]] qreal opacity() const { return _opacity; }
  [[nodiscard]] qreal scale() const { return _scale; }
  [[nodiscard]] QPointF origin() const { return _origin; }

protected:
  void draw(QPainter* painter) override;

private:
  qreal _opacity = 1.0;
  qreal _scale = 1.0;
  QPointF _origin;
};

// Draws `widget` at `opacity` and `scale` about `origin` (its own
// coordinates) through a FadeScaleEffect, which is dropped again once both
// are 1 so a settled panel paints directly.
void applyFadeScale(QWidget* widget, qreal opacity, qreal scale, QPointF origin);

// The factor of a panel growing with an animation value t in 0..1: 0.5 at
// the start, 1.0 at the end, linear in between.
[[nodiscard]] constexpr qreal growScale(qreal t) { return 0.5 + 0.5 * t; }

}  // namespace qorvi::overlay
