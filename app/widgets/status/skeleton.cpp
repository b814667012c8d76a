#include "app/widgets/status/skeleton.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <cmath>

namespace qorvi::ui {

Skeleton::Skeleton(int count, bool withImage, qreal width, QWidget* parent)
    : QWidget(parent), _count(std::max(0, count)), _withImage(withImage), _width(width) {
  setObjectName(QStringLiteral("skeleton"));
  theme::AppTheme::repaintOnChange(this);
}

qreal Skeleton::barWidth() const { return std::max<qreal>(0, _width - (_withImage ? 180 : 32)); }

qreal Skeleton::rowHeight() const {
  const qreal bars = 3 * kBarHeight + 2 * kBarGap;
  return 2 * kVerticalMargin + (_withImage ? std::max(bars, kBlock.height()) : bars);
}

std::vector<QRectF> Skeleton::shapes() const {
  std::vector<QRectF> out;
  const qreal b = barWidth();
  const qreal bars = 3 * kBarHeight + 2 * kBarGap;
  const qreal inner = rowHeight() - 2 * kVerticalMargin;
  for (int row = 0; row < _count; ++row) {
    const qreal top = row * rowHeight() + kVerticalMargin;
    // The row's two ends sit apart; each is centred across the row.
    const qreal barsTop = top + (inner - bars) / 2;
    out.emplace_back(kHorizontalMargin, barsTop, b, kBarHeight);
    out.emplace_back(kHorizontalMargin, barsTop + kBarHeight + kBarGap, 0.8 * b, kBarHeight);
    out.emplace_back(kHorizontalMargin, barsTop + 2 * (kBarHeight + kBarGap), 0.6 * b, kBarHeight);
    if (_withImage) {
      out.emplace_back(QPointF(_width - kHorizontalMargin - kBlock.width(), top + (inner - kBlock.height()) / 2),
                       kBlock);
    }
  }
  return out;
}

QSize Skeleton::sizeHint() const { return QSize(int(std::ceil(_width)), int(std::ceil(_count * rowHeight()))); }

void Skeleton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme::AppTheme::of(this).color().extra12);
  for (const QRectF& shape : shapes()) {
    if (shape.width() > 0) painter.drawRoundedRect(shape, kRadius, kRadius);
  }
}

}  // namespace qorvi::ui
