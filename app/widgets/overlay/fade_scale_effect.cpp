#include "app/widgets/overlay/fade_scale_effect.h"

#include <QPainter>
#include <QWidget>

namespace qorvi::overlay {

FadeScaleEffect::FadeScaleEffect(QObject* parent) : QGraphicsEffect(parent) {}

void FadeScaleEffect::setProgress(qreal opacity, qreal scale, QPointF origin) {
  if (opacity == _opacity && scale == _scale && origin == _origin) return;
  _opacity = opacity;
  _scale = scale;
  _origin = origin;
  update();
}

void FadeScaleEffect::draw(QPainter* painter) {
  if (_opacity >= 1.0 && _scale == 1.0) {
    drawSource(painter);
    return;
  }
  if (_opacity <= 0.0) return;
  QPoint offset;
  const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
  if (pixmap.isNull()) return;
  painter->save();
  // The source pixmap is in device coordinates; the transform is applied
  // about the origin mapped the same way.
  const QTransform world = painter->worldTransform();
  const QPointF origin = world.map(_origin);
  painter->setWorldTransform(QTransform());
  painter->setOpacity(_opacity);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  QTransform grow;
  grow.translate(origin.x(), origin.y());
  grow.scale(_scale, _scale);
  grow.translate(-origin.x(), -origin.y());
  painter->setTransform(grow);
  painter->drawPixmap(offset, pixmap);
  painter->restore();
}

void applyFadeScale(QWidget* widget, qreal opacity, qreal scale, QPointF origin) {
  if (!widget) return;
  auto* effect = qobject_cast<FadeScaleEffect*>(widget->graphicsEffect());
  if (opacity >= 1.0 && scale == 1.0) {
    if (effect) widget->setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new FadeScaleEffect(widget);
    widget->setGraphicsEffect(effect);
  }
  effect->setProgress(opacity, scale, origin);
}

}  // namespace qorvi::overlay
