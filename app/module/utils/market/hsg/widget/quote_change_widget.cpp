#include "app/module/utils/market/hsg/widget/quote_change_widget.h"

#include "app/module/utils/market/hsg/widget/quote_change_mode.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/fonts.h"
#include "app_theme/market_chart_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace qorvi::module::market::hsg {

namespace {

QStaticText staticText(const QString& text, const QFont& font) {
  QStaticText t(text);
  t.setTextFormat(Qt::PlainText);
  t.prepare(QTransform(), font);
  return t;
}

QFont fontOf(int pixelSize, std::optional<int> weight, const QFont& base) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = pixelSize, .weight = weight}).font(base);
}

}  // namespace

QPainterPath slantedPiece(QRectF rect, bool leftSlant, bool rightSlant, qreal slant) {
  const qreal w = rect.width();
  const qreal h = rect.height();
  const qreal a = w > slant ? slant : w / 2;
  QPainterPath path;
  path.moveTo(0, h);
  path.lineTo(rightSlant ? w - a : w, h);
  path.lineTo(w, 0);
  path.lineTo(leftSlant ? a : 0, 0);
  path.closeSubpath();
  path.translate(rect.topLeft());
  return path;
}

QuoteChangeWidget::QuoteChangeWidget(bool showLimit, MarketStatisticsBean statistics, QWidget* parent)
    : QWidget(parent),
      _showLimit(showLimit),
      _statistics(std::move(statistics)),
      _levelCount(int(QuoteChangeMode::values(_statistics, showLimit).size())) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _layoutValid = false;
    update();
  });
}

void QuoteChangeWidget::setStatistics(MarketStatisticsBean statistics) {
  if (statistics == _statistics) return;
  _statistics = std::move(statistics);
  _layoutValid = false;
  update();
}

const QuoteChangeLayout& QuoteChangeWidget::layout() const {
  if (!_layoutValid) buildLayout();
  return _layout;
}

void QuoteChangeWidget::buildLayout() const {
  ++_layoutCount;
  _layoutValid = true;
  const theme::QuoteChangeStyle style = theme::MarketChartStyles::of(this).quoteChange;
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  const QColor& fallColor = palette.raiseFall(-1.0);
  const QColor& riseColor = palette.raiseFall(1.0);
  const QColor& flatColor = palette.raiseFall(0.0);

  QuoteChangeLayout& l = _layout;
  l.countFont = fontOf(style.countPixelSize, style.countWeight, font());
  l.titleFont = fontOf(style.titlePixelSize, std::nullopt, font());
  l.rowFont = fontOf(style.rowPixelSize, std::nullopt, font());
  l.rowCountFont = fontOf(style.rowPixelSize, style.countWeight, font());

  const qreal width = this->width();
  const qreal titleHeight = style.titlePixelSize;  // line height 1.0
  const qreal levelHeight =
      std::max<qreal>(0, height() - style.rowHeight - style.sectionGap - titleHeight - style.sectionGap);
  l.levelArea = QRectF(0, 0, width, levelHeight);

  const std::vector<int> values = QuoteChangeMode::values(_statistics, _showLimit);
  const QStringList titles = QuoteChangeMode::titles(_showLimit);
  const int n = int(values.size());
  const int b = *std::max_element(values.begin(), values.end());
  const qreal column = n > 0 ? width / n : 0;
  const QFontMetricsF countMetrics(l.countFont);
  const QFontMetricsF titleMetrics(l.titleFont);
  const qreal titleTop = levelHeight + style.sectionGap;
  l.levels.assign(std::size_t(n), {});
  for (int i = 0; i < n; ++i) {
    QuoteChangeLayout::Level& level = l.levels[std::size_t(i)];
    const int count = values[std::size_t(i)];
    // Every level empty: no largest count to scale by, each bar a 1-px line.
    const qreal barHeight =
        b > 0 ? (levelHeight - style.countBand - 1) * qreal(count) / qreal(b) + 1 : 1;
    const qreal left = column * i;
    level.bar = QRectF(left + (column - style.barWidth) / 2, levelHeight - barHeight, style.barWidth, barHeight);
    if (count == 0) level.color = style.muted;
    else if (i < n / 2) level.color = fallColor;
    else if (i > n / 2) level.color = riseColor;
    else level.color = flatColor;
    level.countColor = count == 0 ? style.muted : style.countText;
    const QString countText = QString::number(count);
    level.count = staticText(countText, l.countFont);
    level.countAt = QPointF(left + (column - countMetrics.horizontalAdvance(countText)) / 2,
                            level.bar.top() - style.countBand);
    const QString& title = titles.at(i);
    level.title = staticText(title, l.titleFont);
    level.titleAt = QPointF(left + (column - titleMetrics.horizontalAdvance(title)) / 2,
                            titleTop + (titleHeight - titleMetrics.height()) / 2);
  }

  // The rise-versus-fall row: labels and real counts at both ends, the bar of
  // weights between.
  const qreal rowTop = titleTop + titleHeight + style.sectionGap;
  const QFontMetricsF rowMetrics(l.rowFont);
  const QFontMetricsF rowCountMetrics(l.rowCountFont);
  const qreal textTop = rowTop + (style.rowHeight - rowMetrics.height()) / 2;
  const l10n::L10n& texts = l10n::L10nHelper::l10n();
  const QString fallLabel = texts.marketTab_fall();
  const QString riseLabel = texts.marketTab_rises();
  const QString fallCount = QString::number(_statistics.fall);
  const QString riseCount = QString::number(_statistics.rise);
  qreal x = 0;
  l.labels[0] = {staticText(fallLabel, l.rowFont), QPointF(x, textTop), style.rowText};
  x += rowMetrics.horizontalAdvance(fallLabel) + style.rowLabelGap;
  l.labels[1] = {staticText(fallCount, l.rowCountFont), QPointF(x, textTop), fallColor};
  x += rowCountMetrics.horizontalAdvance(fallCount) + style.rowBarGap;
  const qreal barLeft = x;
  qreal right = width - rowCountMetrics.horizontalAdvance(riseCount);
  l.labels[3] = {staticText(riseCount, l.rowCountFont), QPointF(right, textTop), riseColor};
  right -= style.rowLabelGap + rowMetrics.horizontalAdvance(riseLabel);
  l.labels[2] = {staticText(riseLabel, l.rowFont), QPointF(right, textTop), style.rowText};
  const qreal barRight = right - style.rowBarGap;

  const std::array<int, 3> weights = QuoteChangeMode::weights(_statistics.fall, _statistics.flat, _statistics.rise);
  const std::array<QColor, 3> colors{fallColor, flatColor, riseColor};
  const int shown = int(std::count_if(weights.begin(), weights.end(), [](int w) { return w > 0; }));
  const double sum = double(weights[0]) + weights[1] + weights[2];
  // Gaps only between pieces that take width.
  const qreal share = std::max<qreal>(0, barRight - barLeft - style.pieceGap * std::max(0, shown - 1));
  const qreal pieceTop = rowTop + (style.rowHeight - style.pieceHeight) / 2;
  qreal px = barLeft;
  for (std::size_t i = 0; i < 3; ++i) {
    QuoteChangeLayout::Piece& piece = l.pieces[i];
    piece.color = colors[i];
    if (weights[i] <= 0 || sum <= 0) {
      piece.rect = QRectF();
      piece.shape = QPainterPath();
      continue;
    }
    const qreal w = share * weights[i] / sum;
    piece.rect = QRectF(px, pieceTop, w, style.pieceHeight);
    piece.shape = slantedPiece(piece.rect, i != 0, i != 2, style.slant);
    px += w + style.pieceGap;
  }
}

void QuoteChangeWidget::paintEvent(QPaintEvent*) {
  const QuoteChangeLayout& l = layout();
  const theme::QuoteChangeStyle style = theme::MarketChartStyles::of(this).quoteChange;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (const QuoteChangeLayout::Level& level : l.levels) p.fillRect(level.bar, level.color);
  p.setPen(QPen(style.divider, style.borderWidth));
  const qreal border = l.levelArea.bottom() - style.borderWidth / 2;
  p.drawLine(QPointF(0, border), QPointF(l.levelArea.right(), border));
  p.setFont(l.countFont);
  for (const QuoteChangeLayout::Level& level : l.levels) {
    p.setPen(level.countColor);
    p.drawStaticText(level.countAt, level.count);
  }
  p.setFont(l.titleFont);
  p.setPen(style.titleText);
  for (const QuoteChangeLayout::Level& level : l.levels) p.drawStaticText(level.titleAt, level.title);
  for (std::size_t i = 0; i < l.labels.size(); ++i) {
    p.setFont(i % 2 == 0 ? l.rowFont : l.rowCountFont);
    p.setPen(l.labels[i].color);
    p.drawStaticText(l.labels[i].at, l.labels[i].text);
  }
  p.setPen(Qt::NoPen);
  for (const QuoteChangeLayout::Piece& piece : l.pieces) {
    if (!piece.shape.isEmpty()) p.fillPath(piece.shape, piece.color);
  }
}

void QuoteChangeWidget::resizeEvent(QResizeEvent* event) {
  _layoutValid = false;
  QWidget::resizeEvent(event);
}

void QuoteChangeWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LanguageChange) _layoutValid = false;
  QWidget::changeEvent(event);
}

QSize QuoteChangeWidget::sizeHint() const { return {343, 160}; }

QSize QuoteChangeWidget::minimumSizeHint() const { return {200, 80}; }

}  // namespace qorvi::module::market::hsg
