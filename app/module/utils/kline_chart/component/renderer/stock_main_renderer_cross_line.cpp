// The cross line over the main area with its bubbles and value panel, and the
// latest-price line with its two labels.
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"
#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"
#include "app/module/utils/kline_chart/component/utils/kept_lines.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"
#include "decimal/decimal.h"

#include <QPainter>
#include <QVarLengthArray>
#include <cmath>

namespace qorvi::kline {

namespace {

constexpr double kBubbleText = 12;
constexpr double kBubbleLineHeight = 1.1;
constexpr double kPanelInset = 8;
constexpr double kPanelValueInset = 5;
constexpr double kPanelRowGap = 8;
constexpr double kPanelMargin = 2;

QString percentText(const KLineMultiLang& lang, double value) {
  return formatNum(lang, value, {.maxUnit = 0, .noSuffix = true, .point = 2}) + QStringLiteral("%");
}

// The exact difference of two printed prices; NaN when either is not a number.
double printedDifference(const QString& a, const QString& b) {
  const auto x = Decimal::parse(QStringView(a));
  const auto y = Decimal::parse(QStringView(b));
  if (!x || !y) return kNaN;
  return (*x - *y).toDouble();
}

struct PanelSize {
  double font;
  double width;
};

PanelSize panelSizeFor(double chartWidth) {
  if (chartWidth < 600) return {12, 128};
  if (chartWidth < 1500) return {12 + (chartWidth - 600) / 225, 128 + (chartWidth - 600) / 18};
  return {16, 178};
}

}  // namespace

QString StockMainRenderer::weekday(const QDateTime& time) const {
  static const QString days = QStringLiteral("一二三四五六日");
  const int day = time.date().dayOfWeek();
  if (day < 1 || day > 7) return {};
  const QString prefix =
      _painter.multiLang().kind() == KLineMultiLang::Kind::CN ? QStringLiteral("周") : QStringLiteral("週");
  return prefix + days.at(day - 1);
}

QString StockMainRenderer::crossLineDateText(const KlineVO& point) const {
  const KlineType type = _painter.klineType();
  if (type == KlineType::trend) return point.time.toString(timeFormat);
  const QString format = type == KlineType::trend5 || _painter.isMinute() ? monthDayTimeFormat
                         : type == KlineType::year                        ? yearMonthFormat
                                                                          : dateFormat;
  return point.time.toString(format) + QLatin1Char(' ') + weekday(point.time);
}

void StockMainRenderer::renderCrossLine(QPainter& painter, QSizeF size) {
  const auto& in = _painter.inputs();
  const auto visible = _painter.visibleData();
  const int index = _painter.currentCrossLineIndex();
  if (!_painter.showCrossLine() || index < 0 || std::size_t(index) >= visible.size() || !visible[std::size_t(index)]) {
    if (in.onKLineEvent) in.onKLineEvent(KLineEvent::crossLineInfo, std::nullopt);
    return;
  }
  const KlineVO& point = *visible[std::size_t(index)];
  const KLineTheme& theme = _painter.theme();
  const double width = size.width();
  const double w = _painter.yAxisWidth();
  QPen pen(theme.crossLineColor);
  pen.setWidthF(1);
  pen.setCapStyle(Qt::FlatCap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const double x = _painter.elementCenter(index);
  const double lineBottom =
      _painter.totalHeight() - (_painter.config().xAxisAtBottom ? _painter.config().xAxisHeight : 0);
  CanvasExtension::drawDashLine(painter, QPointF(x, gridTopY()), QPointF(x, lineBottom), pen, _painter.renderCacheManager());

  const double y0 = getElementTop(point) + (point.isLoss() ? getElementHeight(point) : 0);
  if (std::isfinite(y0)) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        QColor::fromRgba(_painter.isTrend() ? KLineChartStyle::trendCrossDot : KLineChartStyle::candleCrossDot));
    painter.drawEllipse(QPointF(x, y0), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
  }
  const double y = _crossLineFollowPrice && std::isfinite(y0) ? y0 : in.crossLineY;
  if (y >= gridTopY() && y <= _painter.mainHeight()) {
    CanvasExtension::drawDashLine(painter, QPointF(0, y), QPointF(width, y), pen, _painter.renderCacheManager());
  }
  const bool rightHalf = x / width > 0.5;

  if (y >= gridTopY() && y <= gridBottomY()) {
    const TextLayoutOptions bubble{.fontSize = kBubbleText, .align = Qt::AlignHCenter, .lineHeight = kBubbleLineHeight};
    const double price = fromCanvasY(y);
    const TextPainter priceText =
        keptLayout(_painter.renderCacheManager(), _painter.formatPrice(price), theme.crossLineTextColor, bubble);
    const double preClose = in.preClose.value_or(kNaN);
    if (_painter.isTrend() && preClose > 0) {
      const TextPainter rate = keptLayout(
          _painter.renderCacheManager(), percentText(_painter.multiLang(), (price - preClose) / preClose * 100), theme.crossLineTextColor, bubble);
      drawCrossLineYAxisText(painter, rate, width, y);
      drawCrossLineYAxisText(painter, priceText, -w, y);
    } else {
      drawCrossLineYAxisText(painter, priceText, rightHalf ? width : -w, y);
    }
  }
  const TextPainter date = keptLayout(_painter.renderCacheManager(), QLatin1Char(' ') + crossLineDateText(point) + QLatin1Char(' '),
                                               theme.crossLineTextColor, {.fontSize = kBubbleText});
  drawCrossLineText(painter, date, x, _painter.xAxisTextTop() + 0.5);

  if (std::isnan(point.priceOrClose())) return;
  const bool dashed = y >= gridTopY() && y <= _painter.mainHeight();
  drawCrossLinePanel(painter, size, point, rightHalf, x, dashed ? std::optional<double>(y) : std::nullopt);
}

void StockMainRenderer::drawCrossLinePanel(QPainter& painter, QSizeF size, const KlineVO& point, bool rightHalf,
                                           double lineX, std::optional<double> dashY) {
  const PanelSize panel = panelSizeFor(size.width());
  const double left = rightHalf ? kPanelMargin : size.width() - panel.width - kPanelMargin;
  // The vertical line and its dot pass by the panel's other side; one that
  // reaches it is drawn under the panel, which the kept pixels lack.
  constexpr double kReach = 4;
  const bool clear = lineX + kReach < left - kReach || lineX - kReach > left + panel.width + kReach;
  std::optional<StockCandlePainter::PieceDrawing> laid;
  const KeptPieceKey key{KeptPieceKind::valuePanel, 0, &point, rightHalf};
  RenderCacheManager* manager = _painter.renderCacheManager();
  if (!clear || !manager || !manager->hasPiece(key)) {
    laid = crossLinePanel(size, point, rightHalf);
    if (!laid) return;
    // Only the base lies under the panel within the main grid.
    if (!clear || laid->marks.bottom() > _painter.mainHeight()) {
      painter.save();
      laid->paint(painter);
      painter.restore();
      return;
    }
  }
  std::optional<QRectF> under;
  if (dashY) under = QRectF(0, *dashY - 1, size.width(), 2);
  _painter.drawKeptPiece(
      painter, key, [&] { return laid ? *laid : crossLinePanel(size, point, rightHalf).value_or(StockCandlePainter::PieceDrawing{}); },
      under);
}

std::optional<StockCandlePainter::PieceDrawing> StockMainRenderer::crossLinePanel(QSizeF size, const KlineVO& point,
                                                                                   bool rightHalf) const {
  const auto& in = _painter.inputs();
  const KLineTheme& theme = _painter.theme();
  const double width = size.width();
  const PanelSize panel = panelSizeFor(width);
  const double left = rightHalf ? kPanelMargin : width - panel.width - kPanelMargin;
  const double top = gridTopY() + kPanelMargin;
  const KlineType type = _painter.klineType();
  const QString dateText = type == KlineType::trend ? point.time.toString(monthDayTimeFormat)
                           : type == KlineType::trend5 || _painter.isMinute()
                               ? point.time.toString(monthDayTimeFormat) + QLatin1Char(' ') + weekday(point.time)
                               : point.time.toString(dateFormat) + QLatin1Char(' ') + weekday(point.time);
  std::vector<ValueInfo> rows = getCrossLinePriceList(point);

  std::vector<DrawableText> texts;
  const TextPainter date = KLineTextUtils::createTextPainter(dateText, theme.crossLinePanelTextColor, panel.font,
                                                             panel.width, Qt::AlignHCenter);
  double rowTop = top + kPanelInset;
  texts.push_back({QPointF(left, rowTop), date});
  rowTop += date.height() + kPanelRowGap;
  for (const ValueInfo& row : rows) {
    const TextPainter label = KLineTextUtils::createTextPainter(row.label, theme.crossLinePanelTextColor, panel.font,
                                                                panel.width - kPanelInset);
    const TextPainter value = KLineTextUtils::createTextPainter(row.text, row.color, panel.font,
                                                                panel.width - kPanelValueInset, Qt::AlignRight);
    texts.push_back({QPointF(left + kPanelInset, rowTop), label});
    texts.push_back({QPointF(left, rowTop), value});
    rowTop += std::max(label.height(), value.height()) + kPanelRowGap;
  }
  const double height = rowTop - top;
  if (_painter.config().crossLinePanelInside || height < _painter.mainHeight()) {
    const QRectF box(left, top, panel.width, height);
    StockCandlePainter::PieceDrawing drawing;
    drawing.paint = [box, texts = std::move(texts),
                     fill = withOpacity(theme.crossLinePanelColor, 0.9 * theme.crossLinePanelColor.alphaF()),
                     line = theme.crossLinePanelBorderColor](QPainter& painter) {
      painter.fillRect(box, fill);
      QPen border(line);
      border.setWidthF(0.5);
      painter.setPen(border);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(box);
      // Drawn again under a clip of a few rows (a dash line through the
      // panel), the rows outside it are left out: they would draw nothing.
      const std::optional<QRectF> clip =
          painter.hasClipping() ? std::optional(painter.clipBoundingRect()) : std::nullopt;
      for (const DrawableText& t : texts) {
        if (clip && !clip->intersects(keptTextMarks(t.painter, t.offset).united(
                        QRectF(t.offset, QSizeF(t.painter.width(), t.painter.height())).adjusted(-3, -3, 3, 3)))) {
          continue;
        }
        t.painter.paint(painter, t.offset);
      }
    };
    // The rows lie within the box; their glyphs and the border reach a little past it.
    drawing.marks = box.adjusted(-3, -3, 3, 3);
    return drawing;
  }
  // No room for the panel: the owner shows the rows, with the date as one more row.
  rows.push_back(ValueInfo{point.time.toString(dateFormat), weekday(point.time)});
  if (in.onKLineEvent) in.onKLineEvent(KLineEvent::crossLineInfo, rows);
  return std::nullopt;
}

std::vector<ValueInfo> StockMainRenderer::getCrossLinePriceList(const KlineVO& point) const {
  const auto& in = _painter.inputs();
  const KLineTheme& theme = _painter.theme();
  const KLineMultiLang& lang = _painter.multiLang();
  const bool trend = _painter.isTrend();
  const double p = point.priceOrClose();
  const double r = trend && in.preClose && !std::isnan(*in.preClose) ? *in.preClose : point.preClose;
  double change = point.getChange();
  double rate = point.getChangePercent();
  if (trend) {
    // From the prices as printed, so the change never shows a binary rounding step.
    change = printedDifference(_painter.formatPrice(p), _painter.formatPrice(r));
    if (r != 0) rate = change / r * 100;
  }
  const QColor& rise = theme.riseColor;
  const QColor& fall = theme.fallColor;
  const QColor& flat = theme.crossLinePanelTextColor;
  const auto compared = [&](QString label, double value, double reference) {
    return ValueInfo::compared(std::move(label), _painter.formatPrice(value), rise, fall, flat, value, reference);
  };
  const bool mainlandIndex = _painter.isIndex() && (in.market == KlineMarket::sh || in.market == KlineMarket::sz);
  const QString volumeUnit = mainlandIndex ? QStringLiteral("手") : QStringLiteral("股");
  const QString volume = formatNum(lang, point.volume, {.point = 2, .suffix = volumeUnit});
  const QString amount = formatNum(lang, point.amount, {.point = 2, .suffix = QString()});
  const ValueInfo changeRow = ValueInfo::compared(lang.text(QStringLiteral("涨跌额"), QStringLiteral("漲跌額")),
                                                  _painter.formatPrice(change), rise, fall, flat, change, 0);
  const ValueInfo rateRow = ValueInfo::compared(lang.text(QStringLiteral("涨跌幅"), QStringLiteral("漲跌幅")),
                                                (change > 0 ? QStringLiteral("+") : QString()) + percentText(lang, rate),
                                                rise, fall, flat, change, 0);
  const QString volumeLabel = QStringLiteral("成交量");
  const QString amountLabel = lang.text(QStringLiteral("成交额"), QStringLiteral("成交額"));

  std::vector<ValueInfo> rows;
  if (trend) {
    rows.push_back(compared(lang.text(QStringLiteral("价格"), QStringLiteral("價格"), QStringLiteral("price")), p, r));
    rows.push_back(compared(lang.text(QStringLiteral("均价"), QStringLiteral("均價")), point.avgPrice, r));
    rows.push_back(changeRow);
    rows.push_back(rateRow);
    rows.push_back(ValueInfo::fixed(volumeLabel, volume, theme.valueTextColor));
    rows.push_back(ValueInfo::fixed(amountLabel, amount, theme.valueTextColor));
  } else {
    rows.push_back(compared(lang.text(QStringLiteral("开盘"), QStringLiteral("開盤")), point.open, point.preClose));
    rows.push_back(compared(QStringLiteral("最高"), point.high, point.preClose));
    rows.push_back(compared(QStringLiteral("最低"), point.low, point.preClose));
    rows.push_back(compared(lang.text(QStringLiteral("收盘"), QStringLiteral("收盤")), point.close, point.preClose));
    rows.push_back(changeRow);
    rows.push_back(rateRow);
    rows.push_back(ValueInfo::fixed(volumeLabel, volume, flat));
    rows.push_back(ValueInfo::fixed(amountLabel, amount, flat));
    if (!_painter.isIndex() && !_painter.isPlate() && !_painter.isMinute()) {
      QString turnover = formatNum(lang, point.turnoverRate, {.maxUnit = 0, .noSuffix = true, .point = 2});
      if (std::isfinite(point.turnoverRate)) turnover += QLatin1Char('%');
      rows.push_back(ValueInfo::fixed(lang.text(QStringLiteral("换手率"), QStringLiteral("換手率")), turnover, flat));
    }
  }
  if (_painter.isIndex() && rows.size() >= 2) {
    if (in.market == KlineMarket::hk) rows.erase(rows.end() - 2);
    else if (in.market == KlineMarket::us) rows.pop_back();
  }
  return rows;
}

void StockMainRenderer::drawCrossLineText(QPainter& painter, const TextPainter& text, double x, double y) {
  const QRectF box(x - (text.width() + 4) / 2, std::max(y, 0.0), text.width() + 4, text.height() + 4);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(_painter.theme().crossLineLabelColor);
  painter.drawRoundedRect(box, 2, 2);
  text.paint(painter, box.topLeft() + QPointF(2, 2));
}

void StockMainRenderer::drawCrossLineYAxisText(QPainter& painter, const TextPainter& text, double x, double y) {
  const double w = _painter.yAxisWidth();
  const double height = text.height() + 4;
  const QRectF box(x, std::max(y - height / 2, 0.0), w, height);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(_painter.theme().crossLineLabelColor);
  painter.drawRoundedRect(box, 2, 2);
  text.paint(painter, QPointF(x + (w - text.width()) / 2, box.top() + 2));
}

std::optional<std::pair<double, double>> StockMainRenderer::latestBadgeRows() const {
  const double p = _painter.latestPrice();
  // Without axis columns the badges fall outside the canvas.
  if (!(p > 0) || !_painter.inputs().showLatestPriceLine || !(_painter.yAxisWidth() > 0)) return std::nullopt;
  const double y = toCanvasY(p);
  if (!(y >= gridTopY() && y <= _painter.mainHeight())) return std::nullopt;
  return std::pair{y - 10, y + 10};
}

void StockMainRenderer::drawLatestPriceLine(QPainter& painter, QSizeF size) {
  const auto& in = _painter.inputs();
  const double p = _painter.latestPrice();
  if (!(p > 0) || !in.showLatestPriceLine) return;
  const double y = toCanvasY(p);
  const double top = gridTopY();
  const double mainHeight = _painter.mainHeight();
  const double w = _painter.yAxisWidth();
  const double width = size.width();
  drawDashLine(QColor::fromRgba(KLineChartStyle::latestPriceLine), painter, QSizeF(width - 2 * w, size.height()), y,
               _painter.lineWidth(), top, mainHeight);
  // A latest price off the visible range gets no labels either: they would
  // land on the panes below.
  if (!(y >= top && y <= mainHeight)) return;
  const KLineTheme& theme = _painter.theme();
  const double preClose = in.preClose.value_or(kNaN);
  const QColor color = p - preClose > 0 ? theme.riseColor : p - preClose < 0 ? theme.fallColor : theme.flatColor;
  const QString price = _painter.formatPrice(p);
  drawLatestPrice(painter, price, QRectF(QPointF(-w, y - 10), QPointF(0, y + 10)), color);
  QString right = price;
  if (_painter.isTrend()) {
    const double rate = _painter.latestPriceRate();
    right = (rate < 0 ? QStringLiteral("-") : QString()) + percentText(_painter.multiLang(), std::abs(rate));
  }
  drawLatestPrice(painter, right, QRectF(QPointF(width - 2 * w, y - 10), QPointF(width - w, y + 10)), color, true);
}

void StockMainRenderer::drawLatestPrice(QPainter& painter, const QString& text, const QRectF& rect,
                                        const QColor& color, bool isRight) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  CanvasExtension::drawBorderRRect(painter, rect, 2, _painter.theme().latestPriceBackgroundColor);
  CanvasExtension::drawText(painter, text, color, rect, isRight ? Qt::AlignLeft : Qt::AlignRight,
                            _painter.config().yAxisTextPadding);
}

void StockMainRenderer::drawDashLine(const QColor& color, QPainter& painter, QSizeF size, double y, double width,
                                     double top, double bottom) {
  if (std::isnan(y) || y < top || y > bottom) return;
  const auto& in = _painter.inputs();
  if (in.maxLimit && y <= width) {
    y = width;
  } else if (in.minLimit && y >= bottom - width) {
    y = bottom - width;
  }
  const double length = size.width();
  if (!(length > 0) || !std::isfinite(length)) return;
  auto parts = static_cast<long long>(std::floor(length / 3));
  if (parts % 2 == 0) parts += 1;
  const double segment = length / double(parts);
  QVarLengthArray<QLineF, 512> dashes;
  for (long long k = 0; k < parts; k += 2) dashes.append(QLineF(k * segment, y, (k + 1) * segment, y));
  QPen pen(color);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(pen);
  drawKeptHorizontalLines(painter, _painter.renderCacheManager(), dashes.data(), int(dashes.size()));
}

}  // namespace qorvi::kline
