#include "app/widgets/status/skeleton.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <cmath>

namespace qorvi::ui {

Skeleton::Skeleton(int count, bool withImage, qreal width, QWidget* parent)
    : QWidget(parent), _count(std::max(0, count)), _withImage(withImage), _width(width) {
  setObjectName(QStringLiteral("skeleton"));
  theme::AppTheme::repaintOnChange(this);
}

namespace {

const theme::SkeletonStyle& skeletonStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().skeleton;
}

// The three text bars of a row, one over the other.
qreal barsHeight(const theme::SkeletonStyle& st) { return 3 * st.barHeight + 2 * st.barGap; }

}  // namespace

qreal Skeleton::barWidth() const {
  const theme::SkeletonStyle& st = skeletonStyle(this);
  return std::max<qreal>(0, _width - (_withImage ? st.barInsetWithBlock : st.barInset));
}

qreal Skeleton::rowHeight() const {
  const theme::SkeletonStyle& st = skeletonStyle(this);
  const qreal bars = barsHeight(st);
  return 2 * st.marginV + (_withImage ? std::max(bars, st.block.height()) : bars);
}

std::vector<QRectF> Skeleton::shapes() const {
  const theme::SkeletonStyle& st = skeletonStyle(this);
  std::vector<QRectF> out;
  const qreal b = barWidth();
  const qreal bars = barsHeight(st);
  const qreal inner = rowHeight() - 2 * st.marginV;
  for (int row = 0; row < _count; ++row) {
    const qreal top = row * rowHeight() + st.marginV;
    // The row's two ends sit apart; each is centred across the row.
    const qreal barsTop = top + (inner - bars) / 2;
    out.emplace_back(st.marginH, barsTop, b, st.barHeight);
    out.emplace_back(st.marginH, barsTop + st.barHeight + st.barGap, 0.8 * b, st.barHeight);
    out.emplace_back(st.marginH, barsTop + 2 * (st.barHeight + st.barGap), 0.6 * b, st.barHeight);
    if (_withImage) {
      out.emplace_back(QPointF(_width - st.marginH - st.block.width(), top + (inner - st.block.height()) / 2),
                       st.block);
    }
  }
  return out;
}

QSize Skeleton::sizeHint() const { return QSize(int(std::ceil(_width)), int(std::ceil(_count * rowHeight()))); }

void Skeleton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const theme::SkeletonStyle& st = skeletonStyle(this);
  painter.setBrush(st.fg);
  for (const QRectF& shape : shapes()) {
    if (shape.width() > 0) painter.drawRoundedRect(shape, st.radius, st.radius);
  }
}

}  // namespace qorvi::ui
