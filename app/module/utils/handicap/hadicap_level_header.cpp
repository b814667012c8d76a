#include "app/module/utils/handicap/hadicap_level_header.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::module::handicap {

HadicapLevelHeader::HadicapLevelHeader(bool compact, QWidget* parent) : QWidget(parent), _compact(compact) {
  setFixedHeight(qRound(heightFor(compact, theme::AppTheme::of(this))));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

void HadicapLevelHeader::setRatio(double ratio) {
  const double r = std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0.5;
  if (r == _ratio) return;
  _ratio = r;
  update();
}

void HadicapLevelHeader::setInset(std::optional<qreal> inset) {
  _inset = inset;
  update();
}

void HadicapLevelHeader::setTextPixelSize(std::optional<int> pixelSize) {
  _textPixelSize = pixelSize;
  update();
}

std::pair<QColor, QColor> HadicapLevelHeader::colors(const theme::AppTheme& theme) {
  const auto& s = theme.styles().handicapLevelHeader;
  const auto& c = theme.color();
  const bool light = theme.isLight();
  const bool swapped = theme.raiseFallReverseSetting().value_or(false);
  QColor ask = theme.raiseFall(c.raise, c.fall);
  QColor bid = theme.raiseFall(c.fall, c.raise);
  const int green = light ? s.askGreenLight : s.askGreenDark;
  const int red = light ? s.bidRedLight : s.bidRedDark;
  if (!swapped) {
    ask.setGreen(green);
    bid.setRed(red);
  } else {
    ask.setRed(red);
    bid.setGreen(green);
  }
  return {ask, bid};
}

std::pair<QString, QString> HadicapLevelHeader::labels(double ratio) {
  const auto& percent = core::PercentFormatter::percent();
  return {percent.format(ratio), percent.format(1 - ratio)};
}

qreal HadicapLevelHeader::heightFor(bool compact, const theme::AppTheme& theme) {
  const auto& s = theme.styles().handicapLevelHeader;
  return compact ? s.compactHeight : s.height;
}

QSize HadicapLevelHeader::sizeHint() const {
  return {120, qRound(heightFor(_compact, theme::AppTheme::of(this)))};
}

void HadicapLevelHeader::paint(QPainter& p, const QRectF& rect, double ratio, bool compact, const theme::AppTheme& theme,
                               std::optional<qreal> inset, std::optional<int> textPixelSize) {
  const auto& s = theme.styles().handicapLevelHeader;
  const auto [ask, bid] = colors(theme);
  p.fillRect(rect, ask);
  p.fillRect(QRectF(rect.left(), rect.top(), rect.width() * ratio, rect.height()), bid);
  const qreal room = inset.value_or(s.insetH);
  const QRectF text = rect.adjusted(room, 0, -room, 0);
  if (text.width() <= 0) return;
  QFont f = p.font();
  f.setPixelSize(textPixelSize.value_or(compact ? s.compactTextPixelSize : s.textPixelSize));
  const auto [left, right] = labels(ratio);
  // Each label shrinks to fit half of the bar rather than overlap the other.
  const QFontMetricsF metrics(f);
  const qreal widest = std::max(metrics.horizontalAdvance(left), metrics.horizontalAdvance(right));
  if (widest > text.width() / 2 && widest > 0) {
    f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * (text.width() / 2) / widest)));
  }
  p.setFont(f);
  p.setPen(s.textFg);
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, left);
  p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, right);
}

void HadicapLevelHeader::paintEvent(QPaintEvent*) {
  ++_paints;
  QPainter p(this);
  paint(p, QRectF(rect()), _ratio, _compact, theme::AppTheme::of(this), _inset, _textPixelSize);
}

}  // namespace qorvi::module::handicap
