// The main area's background, grid with its break lines and date labels, and
// the price axes on both sides.
#include "app/module/utils/kline_chart/component/setting/kline_metrics.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/kept_lines.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"

#include <QLineF>
#include <QPainter>
#include <QVarLengthArray>
#include <cmath>

namespace qorvi::kline {

namespace {

QPen gridPen(const KLineTheme& theme) {
  QPen pen(theme.gridColor);
  pen.setWidthF(0.5);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// How far ahead a later bar's month or year is.
struct Step {
  int years;
  int months;
};

Step stepBetween(const QDate& from, const QDate& to) { return {to.year() - from.year(), to.month() - from.month()}; }

}  // namespace

void StockMainRenderer::renderBackground(QPainter& painter, QSizeF size) {
  painter.fillRect(QRectF(0, 0, size.width(), _painter.mainHeight()), _painter.theme().backgroundColor);
}

void StockMainRenderer::renderGrid(QPainter& painter, QSizeF size) {
  const QPen pen = gridPen(_painter.theme());
  const double width = size.width();
  const double top = gridTopY();
  const double mainHeight = _painter.mainHeight();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(pen);
  RenderCacheManager* kept = _painter.renderCacheManager();
  const QLineF sides[] = {QLineF(0.5, top, 0.5, mainHeight), QLineF(width - 0.5, top, width - 0.5, mainHeight)};
  drawKeptHorizontalLine(painter, kept, QLineF(0, top, width, top));
  painter.drawLines(sides, 2);
  drawKeptHorizontalLine(painter, kept, QLineF(0, mainHeight, width, mainHeight));
  renderGridY(painter, size, pen, top, mainHeight, true);
  const double count = std::floor(mainHeight / metrics::tickSpacing);
  if (!(count >= 1) || !std::isfinite(count)) return;
  painter.setPen(pen);
  const double step = gridHeight() / count;
  for (int i = 1; i < int(count); ++i) {
    drawKeptHorizontalLine(painter, kept, QLineF(0, top + i * step, width, top + i * step));
  }
}

void StockMainRenderer::renderGridY(QPainter& painter, QSizeF size, const QPen& pen, double top, double bottom,
                                    bool renderAxisText) {
  const KlineType type = _painter.klineType();
  const auto visible = _painter.visibleData();
  if (type == KlineType::trend) renderGridYTimeSharing(painter, size, pen, top, bottom);
  if (type == KlineType::trend5 && !visible.empty() && visible.front() && visible.front()->isTrendPoint) {
    painter.setPen(pen);
    int separatorDay = visible.front()->time.date().day();
    for (std::size_t i = 0; i < visible.size(); ++i) {
      if (!visible[i]) continue;
      const int day = visible[i]->time.date().day();
      if (day == separatorDay) continue;
      separatorDay = day;
      const double x = _painter.elementCenter(int(i));
      painter.drawLine(QLineF(x, top, x, bottom));
    }
    const double x = _painter.elementCenter(int(visible.size()) - 1);
    painter.drawLine(QLineF(x, top, x, bottom));
  }
  if (visible.empty() || _painter.isTrend()) return;
  const bool periodic = (type == KlineType::day || type == KlineType::week || type == KlineType::month ||
                         type == KlineType::quarter) &&
                        visible.size() <= 180;
  if (periodic) {
    renderGridYPeriodic(painter, size, pen, top, bottom, renderAxisText);
  } else {
    renderGridYThreeLabels(painter, size, pen, top, bottom, renderAxisText);
  }
}

int StockMainRenderer::firstIndexAt(int hour, int minute) const {
  const KlineBars& data = _painter.klineData();
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (!data[i]) continue;
    const QTime t = data[i]->time.time();
    if (t.hour() == hour && t.minute() == minute) return int(i);
  }
  return -1;
}

void StockMainRenderer::renderGridYTimeSharing(QPainter& painter, QSizeF size, const QPen& pen, double top,
                                               double bottom) {
  const auto& in = _painter.inputs();
  const int count = int(_painter.klineData().size());
  const auto breakLine = [&](int index) {
    if (index < 0 || index == count - 1) return;
    const double x = _painter.elementCenter(index);
    painter.setPen(pen);
    painter.drawLine(QLineF(x, top, x, bottom));
  };
  switch (in.market) {
    case KlineMarket::sh:
    case KlineMarket::sz:
      breakLine(firstIndexAt(11, 30));
      return;
    case KlineMarket::hk:
      breakLine(firstIndexAt(12, 0));
      return;
    case KlineMarket::us:
      if (_painter.isIndex() || _painter.isPlate()) {
        breakLine(firstIndexAt(12, 0));
        return;
      }
      if (in.tradeSession != TradeSession::all) return;
      // Shade the pre-market and the after-hours parts of the day.
      const QColor shade = _painter.theme().extendedHoursColor;
      if (const int open = firstIndexAt(9, 30); open >= 0) {
        painter.fillRect(QRectF(QPointF(0, top), QPointF(_painter.elementCenter(open), bottom)), shade);
      }
      const int close = in.tradeDayType == TradeDayType::half ? firstIndexAt(13, 0) : firstIndexAt(16, 0);
      if (close >= 0) {
        painter.fillRect(QRectF(QPointF(_painter.elementCenter(close), top), QPointF(size.width(), bottom)), shade);
      }
      return;
  }
}

void StockMainRenderer::drawDateLabel(QPainter& painter, const QString& text, double x) {
  const TextPainter laid = TextPainter::layout(text, _painter.theme().dateTextColor, {.fontSize = metrics::axisLabelSize});
  const double y = _painter.xAxisTextTop() + (_painter.config().xAxisHeight - laid.height()) / 2;
  laid.paint(painter, QPointF(x, y));
}

void StockMainRenderer::drawDateLabelRightAligned(QPainter& painter, QSizeF size, const QString& text) {
  const TextPainter laid = TextPainter::layout(text, _painter.theme().dateTextColor, {.fontSize = metrics::axisLabelSize});
  const double y = _painter.xAxisTextTop() + (_painter.config().xAxisHeight - laid.height()) / 2;
  laid.paint(painter, QPointF(size.width() - 2 - laid.width(), y));
}

void StockMainRenderer::renderGridYPeriodic(QPainter& painter, QSizeF size, const QPen& pen, double top, double bottom,
                                            bool renderAxisText) {
  const auto visible = _painter.visibleData();
  const KlineType type = _painter.klineType();
  const int n = int(visible.size());
  const int divisor = type == KlineType::month ? 12 : type == KlineType::quarter ? 4 : 5;
  const int span = n / divisor + 1;
  const bool byMonth = type == KlineType::day || type == KlineType::week;
  const int monthStep = byMonth ? ((type == KlineType::day ? span < 31 : span < 9) ? 1 : 3) : 0;
  const int majorYears = span < 7 ? 1 : 3;
  const int minorYears = type == KlineType::quarter ? (span < 3 ? 1 : 3) : majorYears;
  const QString majorText = yearMonthFormat;
  const QString minorText = byMonth ? monthFormat : yearMonthFormat;
  const double majorOffset = 16;
  const double minorOffset = byMonth ? 5 : 16;

  int reference = 0;
  bool noLabelYet = true;
  for (int i = 0; i < n; ++i) {
    const KlineVOPtr& p = visible[std::size_t(i)];
    if (!p || p->isPlaceholder || !visible[std::size_t(reference)]) continue;
    const QDate date = p->time.date();
    const Step step = stepBetween(visible[std::size_t(reference)]->time.date(), date);
    bool major;
    bool minor;
    if (byMonth) {
      major = noLabelYet ? (step.years > 0 || (step.years == 0 && step.months > 0)) : step.years > 0;
      minor = step.years > 0 || (step.years == 0 && step.months >= monthStep);
    } else {
      major = step.years >= majorYears;
      minor = step.years >= minorYears;
    }
    if (!major && !minor) continue;
    // No break on a December bar, nor within three bars of the last one.
    if (date.month() != 12 && i - reference > 3) {
      const double x = _painter.elementCenter(i);
      painter.setPen(pen);
      painter.drawLine(QLineF(x, top, x, bottom));
      if (renderAxisText) {
        const bool asMajor = noLabelYet || major;
        const QString text = p->time.toString(asMajor ? majorText : minorText);
        const double offset = asMajor ? majorOffset : minorOffset;
        if (x + offset > size.width() || i == n - 1) {
          drawDateLabelRightAligned(painter, size, text);
        } else {
          drawDateLabel(painter, text, noLabelYet ? std::max(0.0, x - majorOffset) : x - offset);
        }
      }
      noLabelYet = false;
    }
    reference = i;
  }
}

void StockMainRenderer::renderGridYThreeLabels(QPainter& painter, QSizeF /*size*/, const QPen& pen, double top,
                                               double bottom, bool renderAxisText) {
  const auto visible = _painter.visibleData();
  const int n = int(visible.size());
  const KlineType type = _painter.klineType();
  const int latest = _painter.latestIndex();
  const int lastBar = latest == -1 ? n - 1 : latest;
  // Half of the latest index, halves away from zero.
  const int middle = latest >= 0 ? (latest + 1) / 2 : -1;
  const bool hasMiddle = middle < latest - 5;
  const bool minute = _painter.isMinute();
  const QString format = minute ? monthDayTimeFormat : type == KlineType::year ? yearMonthFormat : dateFormat;
  const double lastShift = type == KlineType::year ? 26 : 45;
  const double middleShift = minute ? 24 : type == KlineType::year ? 16 : 45;
  const auto textAt = [&](int i) {
    const KlineVOPtr& p = visible[std::size_t(i)];
    return p ? p->time.toString(format) : QString();
  };
  if (renderAxisText) drawDateLabel(painter, textAt(0), 0);
  painter.setPen(pen);
  if (hasMiddle) {
    const double x = _painter.elementCenter(middle);
    painter.drawLine(QLineF(x, top, x, bottom));
    if (renderAxisText) {
      drawDateLabel(painter, textAt(middle), x - middleShift);
      painter.setPen(pen);
    }
  }
  if (latest != -1 && latest != n - 1) {
    const double x = _painter.elementCenter(latest);
    painter.drawLine(QLineF(x, top, x, bottom));
  }
  if (renderAxisText && latest > 6) {
    const double x = _painter.elementCenter(lastBar);
    drawDateLabel(painter, textAt(lastBar), latest < n - 3 ? x - lastShift / 2 : x - lastShift);
  }
}

void StockMainRenderer::renderYAxis(QPainter& painter, QSizeF size) {
  const auto& in = _painter.inputs();
  if (in.loading || _topValue == _bottomValue) return;
  const KLineTheme& theme = _painter.theme();
  const double mainHeight = _painter.mainHeight();
  const std::optional<std::pair<double, double>> badge = latestBadgeRows();
  const YAxisRenderDepends depends{klineTypeName(in.klineType), _bottomValue, _topValue, mainHeight, size.width(),
                                   theme.riseColor, _painter.multiLang(), badge, in.market, in.securityType,
                                   in.preClose};
  RenderCacheManager* manager = _painter.renderCacheManager();
  if (replayCache<YAxisCache>(manager, RenderCacheType::yAxis, {}, depends, painter)) return;

  const double count = std::floor(mainHeight / metrics::tickSpacing);
  if (!(count >= 1) || !std::isfinite(count)) return;
  const double w = _painter.yAxisWidth();
  const double padding = _painter.config().yAxisTextPadding;
  const double top = gridTopY();
  const double height = gridHeight();
  const bool trend = _painter.isTrend();
  const auto visible = _painter.visibleData();
  const double preClose = in.preClose.value_or(kNaN);
  const bool percent = trend && !visible.empty() && visible.front() && visible.front()->isTrendPoint &&
                       std::isfinite(preClose) && preClose != 0;
  YAxisRenderData data;
  const auto record = [&](ElementPaints& list, TextPainter text, QPointF at) {
    auto paint = std::make_shared<TextPaint>(std::move(text), at);
    paint->paint(painter);
    list.push_back(std::move(paint));
  };
  const TextLayoutOptions options{.fontSize = metrics::axisLabelSize, .maxWidth = size.width()};
  for (int i = 0; i <= int(count); ++i) {
    const double value = _topValue - (_topValue - _bottomValue) / count * i;
    const double y = height / count * i + top;
    QColor color = theme.yAxisTextColor;
    TextPainter percentText;
    if (percent) {
      const double p = (value - preClose) / preClose * 100;
      color = p > 0 ? theme.riseColor : p < 0 ? theme.fallColor : theme.yAxisTextColor;
      const QString text = (p < 0 ? QStringLiteral("-") : QString()) +
                           formatNum(_painter.multiLang(), std::abs(p), {.maxUnit = 0, .noSuffix = true, .point = 2}) +
                           QStringLiteral("%");
      percentText = TextPainter::layout(text, color, options);
    }
    const TextPainter price = TextPainter::layout(_painter.formatPrice(value), color, options);
    const auto topOf = [&](double textHeight) {
      return i == 0 ? y : i == int(count) ? y - textHeight - 1 : y - textHeight / 2;
    };
    // A label under the latest-price badges is left out, not half covered.
    const double labelTop = topOf(price.height());
    if (badge && labelTop < badge->second && labelTop + price.height() > badge->first) continue;
    const double priceX = w != 0 ? w - price.width() - padding : padding;
    record(data.left, price, QPointF(priceX, labelTop));
    if (percent) {
      const double x = w != 0 ? size.width() - w + padding : size.width() - padding - percentText.width();
      record(data.right, percentText, QPointF(x, topOf(percentText.height())));
    } else if (!trend) {
      record(data.right, price, QPointF(size.width() - w + 8, topOf(price.height())));
    }
  }
  if (manager) {
    manager->saveCache(RenderCacheType::yAxis, std::make_unique<YAxisCache>(depends, std::move(data)));
  }
}

void StockMainRenderer::_renderXAxisText(QPainter& painter, QSizeF size, const QString& text, QPointF position,
                                         int alignment, ElementPaints& out) {
  const TextPainter laid =
      TextPainter::layout(text, _painter.theme().xAxisTextColor, {.fontSize = metrics::axisLabelSize, .maxWidth = size.width()});
  const double c = laid.width();
  const QPointF at(position.x() - c / 2 + c / 2 * alignment,
                   position.y() + _painter.config().xAxisHeight / 2 - laid.height() / 2);
  auto paint = std::make_shared<TextPaint>(laid, at);
  paint->paint(painter);
  out.push_back(std::move(paint));
}

}  // namespace qorvi::kline
