#include "app/module/utils/watchlist/lists/watchlist_tile.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"
#include "app_theme/app_theme.h"
#include "app_theme/mini_chart_style.h"
#include "app_theme/svg_icon.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qorvi::module::watchlist {

using S = WatchlistTileStyle;

bool RowFlash::step(double price, qint64 now) {
  const double previous = lastPrice;
  lastPrice = price;
  if (price == previous || previous == 0) return false;
  lastMove = price - previous;
  until = now + S::kFlashMs;
  return true;
}

TileLayout TileLayout::of(const QRectF& row, bool chartShown) {
  TileLayout l;
  const qreal left = row.left() + S::kSidePadding;
  const qreal right = row.right() - S::kSidePadding;
  const qreal midY = row.center().y();
  l.change = QRectF(right - S::kChangeWidth, midY - S::kChangeHeight / 2, S::kChangeWidth, S::kChangeHeight);
  l.price = QRectF(l.change.left() - S::kPriceWidth, row.top(), S::kPriceWidth, row.height());
  qreal nameRight = l.price.left();
  if (chartShown) {
    l.chart = QRectF(l.price.left() - S::kChartWidth, midY - S::kChartHeight / 2, S::kChartWidth, S::kChartHeight);
    nameRight = l.chart.left() - S::kChartGap;
  }
  const qreal nameH = std::ceil(S::kNamePixelSize * 1.3);
  const qreal lineH = 14;
  const qreal top = midY - (nameH + S::kLineGap + lineH) / 2;
  l.name = QRectF(left, top, std::max<qreal>(0, nameRight - left), nameH);
  l.secondLine = QRectF(left, top + nameH + S::kLineGap, l.name.width(), lineH);
  return l;
}

namespace {

QFont pixelFont(const table::CellPaintState& state, qreal px, int weight) {
  QFont f = state.font ? state.font->secondaryContent().font() : QFont();
  f.setPixelSize(static_cast<int>(px));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// A single-line name: a centred vertical position, cut with an ellipsis.
void paintLine(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& color) {
  const QFontMetricsF m(font);
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(text, Qt::ElideRight, box.width()));
}

void paintCurrencyTag(QPainter& p, QPointF topLeft, const QString& currency, const table::CellPaintState& state) {
  if (currency.isEmpty()) return;
  QFont f = pixelFont(state, 9, 500);
  const QFontMetricsF m(f);
  const QRectF box(topLeft, QSizeF(m.horizontalAdvance(currency.toUpper()) + 4, 12));
  const QColor c = state.palette ? state.palette->secondary : QColor(0xFF2F6FED);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(c, 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box.adjusted(0.4, 0.4, -0.4, -0.4), 2, 2);
  p.setFont(f);
  p.drawText(box, Qt::AlignCenter, currency.toUpper());
  p.restore();
}

}  // namespace

void paintFittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, const QColor& color,
                     Qt::Alignment alignment) {
  if (text.isEmpty() || box.width() <= 0) return;
  // Shrunk to fit one line, as far as 60 % of its size.
  const int base = font.pixelSize() > 0 ? font.pixelSize() : 13;
  for (int px = base; px >= std::max(6, base * 6 / 10); --px) {
    font.setPixelSize(px);
    if (QFontMetricsF(font).horizontalAdvance(text) <= box.width()) break;
  }
  p.setFont(font);
  p.setPen(color);
  const QFontMetricsF m(font);
  p.drawText(box, alignment | Qt::AlignVCenter, m.elidedText(text, Qt::ElideRight, box.width()));
}

bool WatchlistTile::nameIsCut(const QRectF& rect) const {
  const TileLayout l = TileLayout::of(rect, _c.chartShown);
  QFont f;
  f.setPixelSize(static_cast<int>(S::kNamePixelSize));
  return QFontMetricsF(f).horizontalAdvance(_c.name) > l.name.width();
}

void WatchlistTile::paintNameBlock(QPainter& p, const TileLayout& l, const table::CellPaintState& state) const {
  paintLine(p, l.name, _c.name, pixelFont(state, S::kNamePixelSize, 400), _c.nameColor);
  if (_c.delisted) return;
  qreal x = l.secondLine.left();
  const qreal right = l.secondLine.right();
  const QFont codeFont = pixelFont(state, S::kCodePixelSize, 500);
  if (_c.isFund) {
    const QFont tagFont = pixelFont(state, 9, 500);
    const qreal tagW = QFontMetricsF(tagFont).horizontalAdvance(_c.symbol.section(u'.', -1).toUpper()) + 4;
    paintCurrencyTag(p, QPointF(x, l.secondLine.center().y() - 6), _c.symbol.section(u'.', -1), state);
    x += tagW + S::kLineGap;
  } else {
    const QSizeF tag = core::SymbolUtils::marketTagSize(_c.symbol, codeFont);
    if (tag.width() > 0 && x + tag.width() <= right) {
      core::SymbolUtils::paintMarketTag(p, QPointF(x, l.secondLine.center().y() - tag.height() / 2), _c.symbol,
                                        codeFont);
      x += tag.width() + S::kLineGap;
    }
  }
  const QFontMetricsF m(codeFont);
  const qreal codeW = std::min(m.horizontalAdvance(_c.code), std::max<qreal>(0, right - x));
  p.setFont(codeFont);
  p.setPen(_c.codeColor);
  p.drawText(QRectF(x, l.secondLine.top(), codeW, l.secondLine.height()), Qt::AlignLeft | Qt::AlignVCenter,
             m.elidedText(_c.code, Qt::ElideRight, codeW));
  x += codeW + S::kLineGap;
  if (_c.delayMark && x + S::kDelayMarkHeight <= right) {
    theme::paintTintedSvg(p, QRectF(x, l.secondLine.center().y() - S::kDelayMarkHeight / 2, S::kDelayMarkHeight,
                                    S::kDelayMarkHeight),
                          S::kDelayPicture, QColor());
    x += S::kDelayMarkHeight + S::kLineGap;
  }
  if (_c.positionMark && x + S::kPositionMarkHeight <= right) {
    theme::paintTintedSvg(p, QRectF(x, l.secondLine.center().y() - S::kPositionMarkHeight / 2, S::kPositionMarkHeight,
                                    S::kPositionMarkHeight),
                          S::kPositionPicture, QColor());
  }
}

void WatchlistTile::paintPriceAndChange(QPainter& p, const TileLayout& l, const table::CellPaintState& state) const {
  paintFittedText(p, l.price.adjusted(S::kPricePadding, 0, -S::kPricePadding, 0), _c.price,
                  pixelFont(state, S::kPricePixelSize, 500), _c.priceColor, Qt::AlignRight);
  if (_c.changeBackground.alpha() > 0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_c.changeBackground);
    p.drawRoundedRect(l.change, S::kChangeRadius, S::kChangeRadius);
    p.restore();
  }
  paintFittedText(p, l.change.adjusted(S::kChangePadding, 0, -S::kChangePadding, 0), _c.change,
                  pixelFont(state, S::kChangePixelSize, 500), _c.changeColor,
                  _c.statusText ? Qt::AlignHCenter : Qt::AlignRight);
}

void WatchlistTile::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  p.save();
  if (_c.flash) {
    // Behind the content, across the whole row.
    QLinearGradient g(rect.topLeft(), rect.topRight());
    g.setColorAt(0, _c.flash->first);
    g.setColorAt(1, _c.flash->second);
    p.fillRect(rect, g);
  }
  const TileLayout l = TileLayout::of(rect, _c.chartShown);
  paintNameBlock(p, l, state);
  if (_c.chartShown && _c.series && !_c.series->points()->empty()) {
    theme::SparklineStyle style = state.palette ? theme::miniChartStyles(*state.palette).sparkline
                                                : theme::SparklineStyle{};
    if (_c.chartDash.isValid()) style.dash = _c.chartDash;
    charts::MiniChartCellPainter(style).paint(p, l.chart, *_c.series, _c.chartColor);
  }
  paintPriceAndChange(p, l, state);
  p.restore();
}

void WatchlistTile4Fund::paint(QPainter& p, const QRectF& rect, const table::CellPaintState& state) const {
  p.save();
  const TileLayout l = TileLayout::of(rect, false);
  paintNameBlock(p, l, state);
  paintPriceAndChange(p, l, state);
  p.restore();
}

}  // namespace qorvi::module::watchlist
