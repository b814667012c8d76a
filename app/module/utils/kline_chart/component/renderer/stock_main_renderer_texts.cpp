// The main area's legend band, the time-sharing x axis and the labels of the
// highest and lowest price.
#include "app/module/utils/kline_chart/component/setting/kline_metrics.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"

#include <QPainter>
#include <cmath>

namespace qorvi::kline {

namespace {

// A legend value: "--" for none, 0 or NaN; else three decimals.
QString legendValue(const KLineMultiLang& lang, double value, bool zeroIsMissing) {
  if (std::isnan(value) || (zeroIsMissing && value == 0)) return QStringLiteral("--");
  return formatNum(lang, value, {.maxUnit = 0, .noSuffix = true, .point = 3});
}

QString adjustmentText(const KLineMultiLang& lang, CandleMode mode) {
  switch (mode) {
    case CandleMode::forward:
      return lang.text(QStringLiteral("前复权"), QStringLiteral("前複權"));
    case CandleMode::backward:
      return lang.text(QStringLiteral("后复权"), QStringLiteral("後複權"));
    case CandleMode::none:
      break;
  }
  return lang.text(QStringLiteral("不复权"), QStringLiteral("不複權"));
}

}  // namespace

void StockMainRenderer::renderTopText(QPainter& painter, QSizeF size) {
  if (!_painter.config().mainTopTextVisible) return;
  const double w = _painter.yAxisWidth();
  const double canvasWidth = size.width() + 2 * w;
  painter.translate(-w, 0);
  painter.fillRect(QRectF(0, 0, canvasWidth, metrics::legendBand), _painter.theme().headerTextColor);
  if (_painter.isTrend()) {
    const TopTextRenderDepends depends{canvasWidth, klineTypeName(_painter.klineType())};
    RenderCacheManager* manager = _painter.renderCacheManager();
    if (!replayCache<TopTextCache>(manager, RenderCacheType::topText, {}, depends, painter)) {
      const KLineTheme& theme = _painter.theme();
      TextPainter title = TextPainter::layout(QStringLiteral("分时走势"), theme.valueTextColor,
                                              {.fontSize = theme.headerTextSize, .minWidth = canvasWidth});
      auto paint = std::make_shared<TextPaint>(title, QPointF(metrics::legendLeft, (metrics::legendBand - title.height()) / 2));
      paint->paint(painter);
      if (manager) {
        manager->saveCache(RenderCacheType::topText, std::make_unique<TopTextCache>(depends, TopTextRenderData{{paint}}));
      }
    }
  } else {
    renderKLineLegend(painter, canvasWidth);
  }
  painter.translate(w, 0);
}

void StockMainRenderer::renderKLineLegend(QPainter& painter, double canvasWidth) {
  const KlineVO* point = _painter.legendVo();
  const bool values = !_painter.visibleData().empty() && point && _mainIndicator != MainIndicator::NONE;
  _painter.drawKeptPiece(painter, {KeptPieceKind::mainLegend, 0, values ? point : nullptr, false},
                         [&] { return kLineLegend(canvasWidth); });
}

StockCandlePainter::PieceDrawing StockMainRenderer::kLineLegend(double canvasWidth) const {
  const KLineTheme& theme = _painter.theme();
  const KLineMultiLang& lang = _painter.multiLang();
  QString heading = adjustmentText(lang, _painter.inputs().candleMode) + QStringLiteral("  ");
  if (_mainIndicator != MainIndicator::NONE) heading += nameOf(_mainIndicator);
  const TextLayoutOptions headingOptions{.fontSize = theme.headerTextSize,
                                         .minWidth = canvasWidth - metrics::legendLeft,
                                         .maxWidth = canvasWidth - metrics::legendLeft,
                                         .maxLines = 2};
  RenderCacheManager* manager = _painter.renderCacheManager();
  const TextPainter first = keptLayout(manager, heading, theme.valueTextColor, headingOptions);
  const QPointF firstAt(metrics::legendLeft, (metrics::legendBand - first.height()) / 2);
  StockCandlePainter::PieceDrawing drawing;
  drawing.paint = [first, firstAt](QPainter& p) { first.paint(p, firstAt); };
  drawing.marks = keptTextMarks(first, firstAt);
  const QRectF band(0, 0, canvasWidth, metrics::legendBand);
  drawing.ground = [band, color = theme.headerTextColor](QPainter& p) { p.fillRect(band, color); };

  const KlineVO* point = _painter.legendVo();
  if (_painter.visibleData().empty() || !point) return drawing;
  std::vector<TextSpan> spans;
  switch (_mainIndicator) {
    case MainIndicator::MA:
      for (std::size_t i = 0; i < _maPeriods.size(); ++i) {
        const int p = _maPeriods[i];
        spans.push_back({QStringLiteral("MA%1:").arg(p) + legendValue(lang, point->ma.valueOr(p, kNaN), true) + QLatin1Char(' '),
                         maColor(i)});
      }
      break;
    case MainIndicator::EMA:
      for (std::size_t i = 0; i < _emaPeriods.size(); ++i) {
        const int p = _emaPeriods[i];
        spans.push_back(
            {QStringLiteral("EMA%1:").arg(p) + legendValue(lang, point->ema.valueOr(p, kNaN), true) + QLatin1Char(' '),
             emaColor(i)});
      }
      break;
    case MainIndicator::BOLL: {
      const auto part = [&](double BOLL::*field) { return point->boll ? (*point->boll).*field : kNaN; };
      spans.push_back({QStringLiteral("MID:") + legendValue(lang, part(&BOLL::mid), false) + QStringLiteral("  "),
                       maColor(0)});
      spans.push_back({QStringLiteral("UPPER:") + legendValue(lang, part(&BOLL::upper), false) + QStringLiteral("  "),
                       maColor(1)});
      spans.push_back({QStringLiteral("LOWER:") + legendValue(lang, part(&BOLL::lower), false) + QStringLiteral("  "),
                       maColor(2)});
      break;
    }
    case MainIndicator::SAR: {
      const double sar = point->sar ? point->sar->sar : kNaN;
      spans.push_back({QStringLiteral("BB:") + legendValue(lang, sar, false) + QStringLiteral("  "), maColor(3)});
      break;
    }
    case MainIndicator::NONE:
      return drawing;
  }
  const double x = first.naturalWidth() + metrics::legendGap;
  const TextPainter values = keptLayout(
      manager, spans, {.fontSize = theme.headerTextSize, .minWidth = canvasWidth - x, .maxWidth = canvasWidth - x, .maxLines = 2});
  const QPointF valuesAt(x, (metrics::legendBand - values.height()) / 2);
  drawing.paint = [first, firstAt, values, valuesAt](QPainter& p) {
    first.paint(p, firstAt);
    values.paint(p, valuesAt);
  };
  drawing.marks |= keptTextMarks(values, valuesAt);
  return drawing;
}

void StockMainRenderer::placeTimeLabel(QPainter& painter, QSizeF size, int hour, int minute, const QString& text,
                                       ElementPaints& out) {
  const int index = firstIndexAt(hour, minute);
  if (index <= 0) return;
  _renderXAxisText(painter, size, text,
                   QPointF(_painter.yAxisWidth() + index * _painter.elementWidth(), _painter.xAxisTextTop()), 0, out);
}

void StockMainRenderer::renderXAxis(QPainter& painter, QSizeF size) {
  const auto visible = _painter.visibleData();
  if (visible.empty() || !_painter.isTrend() || !visible.front() || !visible.back()) return;
  const auto& in = _painter.inputs();
  const double top = _painter.xAxisTextTop();
  const XAxisRenderDepends depends{klineTypeName(in.klineType), top, size.width(), visible.front()->time,
                                   visible.back()->time};
  RenderCacheManager* manager = _painter.renderCacheManager();
  if (replayCache<XAxisCache>(manager, RenderCacheType::xAxis, {}, depends, painter)) return;

  const double w = _painter.yAxisWidth();
  const double slot = _painter.elementWidth();
  const bool compact = _painter.config().compactTimeAxis;
  const bool oneDay = in.klineType == KlineType::trend;
  const bool halfDay = in.tradeDayType == TradeDayType::half;
  XAxisRenderData data;
  const QString firstFormat = oneDay && !compact ? timeFormat : monthDayFormat;
  _renderXAxisText(painter, size, visible.front()->time.toString(firstFormat), QPointF(w, top), 1, data.texts);
  if (oneDay) {
    switch (in.market) {
      case KlineMarket::sh:
      case KlineMarket::sz:
        placeTimeLabel(painter, size, 11, 30, compact ? QStringLiteral("11:30") : QStringLiteral("11:30/13:00"),
                       data.texts);
        break;
      case KlineMarket::us:
        if (in.tradeSession == TradeSession::all && !_painter.isIndex() && !_painter.isPlate()) {
          placeTimeLabel(painter, size, 9, 30, QStringLiteral("09:30"), data.texts);
          if (halfDay) {
            placeTimeLabel(painter, size, 13, 0, QStringLiteral("13:00"), data.texts);
          } else {
            placeTimeLabel(painter, size, 16, 0, QStringLiteral("16:00"), data.texts);
          }
        } else if (compact && !halfDay) {
          placeTimeLabel(painter, size, 12, 0, QStringLiteral("12:00"), data.texts);
        }
        break;
      case KlineMarket::hk:
        if (!halfDay) {
          placeTimeLabel(painter, size, 12, 0, compact ? QStringLiteral("12:00") : QStringLiteral("12:00/13:00"),
                         data.texts);
        }
        break;
    }
    const double end = w + double(_painter.klineData().size()) * slot;
    _renderXAxisText(painter, size, visible.back()->time.toString(timeFormat), QPointF(end, top), -1, data.texts);
  } else {
    for (std::size_t i = 1; i < visible.size(); ++i) {
      if (!visible[i] || !visible[i - 1]) continue;
      if (visible[i]->time.date().day() == visible[i - 1]->time.date().day()) continue;
      _renderXAxisText(painter, size, visible[i]->time.toString(monthDayFormat), QPointF(w + double(i) * slot, top), 0,
                       data.texts);
    }
  }
  if (manager) manager->saveCache(RenderCacheType::xAxis, std::make_unique<XAxisCache>(depends, std::move(data)));
}

void StockMainRenderer::renderMaxText(QPainter& painter, QSizeF size) { drawExtremeLabel(painter, size, true); }

void StockMainRenderer::renderMinText(QPainter& painter, QSizeF size) { drawExtremeLabel(painter, size, false); }

int StockMainRenderer::extremeIndex(bool highest) const {
  const double extreme = highest ? _maxValue : _minValue;
  const auto visible = _painter.visibleData();
  const ElementStyle style = _painter.elementStyle();
  const bool lines = style == ElementStyle::line || style == ElementStyle::mountain;
  const bool trend5 = _painter.klineType() == KlineType::trend5;
  for (int i = int(visible.size()) - 1; i >= 0; --i) {
    const KlineVOPtr& p = visible[std::size_t(i)];
    if (!p) continue;
    const double v = trend5 ? p->price : lines ? p->close : highest ? p->high : p->low;
    if (v == extreme) return i;
  }
  return -1;
}

void StockMainRenderer::drawExtremeLabel(QPainter& painter, QSizeF size, bool highest) {
  const auto& in = _painter.inputs();
  if (!in.showMaxMinValue || in.klineType == KlineType::trend) return;
  const double extreme = highest ? _maxValue : _minValue;
  const double y = toCanvasY(extreme);
  if (std::isnan(extreme) || !std::isfinite(y)) return;
  const int index = extremeIndex(highest);
  if (index < 0) return;
  const KLineTheme& theme = _painter.theme();
  const double x = _painter.elementCenter(index);
  const TextPainter text = TextPainter::layout(_painter.formatPrice(extreme), theme.valueTextColor, {.fontSize = 13});
  const double plotWidth = size.width();
  const double rise = highest ? -4 : 5;
  const double textY = highest ? y - 11 : y - 1;
  const double textX = highest ? x + 16 : x + 15;
  const bool flip = textX + text.width() > plotWidth;
  QPen pen(theme.dateTextColor);
  pen.setWidthF(0.6);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(pen);
  painter.drawLine(QPointF(x, y), QPointF(flip ? x - 15 : x + 15, y + rise));
  text.paint(painter, QPointF(flip ? x - 15 - text.width() : textX, textY));
}

}  // namespace qorvi::kline
