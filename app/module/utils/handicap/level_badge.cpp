#include "app/module/utils/handicap/level_badge.h"

#include <QPainter>
#include <cmath>

namespace qorvi::module::handicap {

BadgeElement::BadgeElement(int level, Look look) : _text(QString::number(level + 1)), _look(std::move(look)) {}

void BadgeElement::paint(QPainter& p, const QRectF& rect, const table::CellPaintState&) const {
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  if (_picture.isNull() || _picture.devicePixelRatio() != dpr) draw(dpr);
  const QPointF at(rect.center().x() - _look.size / 2, rect.center().y() - _look.size / 2);
  p.drawPixmap(QPointF(std::round(at.x()), std::round(at.y())), _picture);
}

void BadgeElement::draw(qreal dpr) const {
  const int side = static_cast<int>(std::ceil(_look.size * dpr));
  _picture = QPixmap(side, side);
  _picture.setDevicePixelRatio(dpr);
  _picture.fill(Qt::transparent);
  QPainter p(&_picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(_look.fill);
  const QRectF box(0, 0, _look.size, _look.size);
  p.drawRoundedRect(box, _look.radius, _look.radius);
  QFont f = p.font();
  f.setPixelSize(_look.pixelSize);
  p.setFont(f);
  p.setPen(_look.text);
  p.drawText(box, Qt::AlignCenter, _text);
}

std::shared_ptr<const BadgeElement> BadgeCache::badge(int level, const BadgeElement::Look& look) const {
  if (level < 0) return {};
  const auto i = static_cast<std::size_t>(level);
  if (_badges.size() <= i) _badges.resize(i + 1);
  auto& kept = _badges[i];
  if (!kept || kept->look() != look) kept = std::make_shared<const BadgeElement>(level, look);
  return kept;
}

}  // namespace qorvi::module::handicap
