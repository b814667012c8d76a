// Draws the main area of a chart: value range and scale, background, grid
// with day, month and year breaks, the y axis on both sides, the legend band,
// the bars (candles, American bars, wicks, lines, mountains), the intraday
// average and previous-close lines, the MA, BOLL, EMA and SAR overlays, the
// user's trade markers, the time-sharing x axis, the extreme labels, the cross
// line with its bubbles and panel, and the latest-price line.
#pragma once

#include "app/module/utils/kline_chart/component/painter/paint_style.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/stock_base_renderer.h"
#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "app/module/utils/kline_chart/model/value_info.h"

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QString>
#include <functional>
#include <span>
#include <vector>

namespace qorvi::kline {

class StockCandlePainter;

class StockMainRenderer final : public StockBaseRenderer {
public:
  // Date formats of the axes, the grid and the cross line.
  static inline const QString timeFormat = QStringLiteral("HH:mm");
  static inline const QString monthFormat = QStringLiteral("MM");
  static inline const QString monthDayFormat = QStringLiteral("MM/dd");
  static inline const QString monthDayTimeFormat = QStringLiteral("MM/dd HH:mm");
  static inline const QString dateFormat = QStringLiteral("yyyy/MM/dd");
  static inline const QString yearMonthFormat = QStringLiteral("yyyy/MM");
  static inline const QString yearFormat = QStringLiteral("yyyy");

  // An empty colour list keeps the default colours.
  StockMainRenderer(StockCandlePainter& painter, bool crossLineFollowPrice, std::vector<int> maPeriods,
                    std::vector<QColor> maColors, std::vector<int> emaPeriods, std::vector<QColor> emaColors,
                    MainIndicator mainIndicator);

  // The value range and scale of the frame; keeps the last one on an empty window.
  void prepare(QPainter& painter, QSizeF size) override;
  void renderBackground(QPainter& painter, QSizeF size) override;
  void renderGrid(QPainter& painter, QSizeF size) override;
  // Previous-close line, bars, main indicator, trade markers.
  void renderChart(QPainter& painter, QSizeF size) override;
  void renderXAxis(QPainter& painter, QSizeF size) override;
  void renderYAxis(QPainter& painter, QSizeF size) override;
  void renderCrossLine(QPainter& painter, QSizeF size) override;
  void renderTopText(QPainter& painter, QSizeF size) override;
  void renderMaxText(QPainter& painter, QSizeF size) override;
  void renderMinText(QPainter& painter, QSizeF size) override;

  // The vertical break lines between `top` and `bottom` (also drawn, without
  // labels, in every pane), with their date labels when asked.
  void renderGridY(QPainter& painter, QSizeF size, const QPen& pen, double top, double bottom,
                   bool renderAxisText = false);

  void drawChart(QPainter& painter, QSizeF size);
  void drawCandleStick(int index, const KlineVO& point, QPainter& painter, QSizeF size);
  void drawWick(int index, const KlineVO& point, QPainter& painter, QSizeF size, double left, double top,
                double bodyWidth, double bodyHeight);
  // The points of `points` sit in the slots from `start` on.
  void drawLine(int start, std::span<const KlineVOPtr> points, bool mountain, const Paint& linePaint,
                QPainter& painter, QSizeF size);
  void drawPreCloseLine(QPainter& painter, QSizeF size);
  void drawMainIndicator(QPainter& painter);
  void renderMainIndicator(int start, std::span<const KlineVOPtr> points,
                           const std::function<double(const KlineVO&)>& valueOf, const QColor& color,
                           QPainter& painter, double width);
  void drawBSTPoints(QPainter& painter);
  void drawBSTPoint(const KlineVO& point, QPainter& painter, QPointF center);
  void saveBSTPointDrawCenter(int index, const KlineVO& point, QPointF above, QSizeF size, QPointF below);

  // Rows of the cross-line read-out for a bar.
  [[nodiscard]] std::vector<ValueInfo> getCrossLinePriceList(const KlineVO& point) const;
  // The date bubble on the x-axis row, centred on x.
  void drawCrossLineText(QPainter& painter, const TextPainter& text, double x, double y);
  // A price bubble one y-axis column wide, left edge at x, centred on y.
  void drawCrossLineYAxisText(QPainter& painter, const TextPainter& text, double x, double y);
  void drawLatestPriceLine(QPainter& painter, QSizeF size);
  // The rows [top, bottom] the latest-price badges take on both y axes; none
  // while they do not show. The axis leaves out a label they would cover.
  [[nodiscard]] std::optional<std::pair<double, double>> latestBadgeRows() const;
  // How far past its badge's rows a left-out label may reach.
  static constexpr double kBadgeLabelReach = 20;
  void drawLatestPrice(QPainter& painter, const QString& text, const QRectF& rect, const QColor& color,
                       bool isRight = false);
  // A horizontal dashed line at y, odd parts with the first and last drawn;
  // nothing outside [top, bottom]; kept fully visible at a price limit.
  void drawDashLine(const QColor& color, QPainter& painter, QSizeF size, double y, double width, double top,
                    double bottom);

  [[nodiscard]] double gridTopY() const;
  [[nodiscard]] double gridBottomY() const;
  [[nodiscard]] double gridHeight() const;
  [[nodiscard]] double toCanvasY(double value) const;
  [[nodiscard]] double fromCanvasY(double y) const;
  [[nodiscard]] double getElementTop(const KlineVO& point) const;
  [[nodiscard]] double getElementHeight(const KlineVO& point) const;

  // The padded range of the grid, and the raw extremes of the window.
  [[nodiscard]] double topValue() const { return _topValue; }
  [[nodiscard]] double bottomValue() const { return _bottomValue; }
  [[nodiscard]] double maxValue() const { return _maxValue; }
  [[nodiscard]] double minValue() const { return _minValue; }
  [[nodiscard]] double valueScale() const { return _valueScale; }
  // The slot of the highest (lowest) bar's label, the newest of equal ones;
  // -1 for none.
  [[nodiscard]] int extremeIndex(bool highest) const;
  [[nodiscard]] MainIndicator mainIndicator() const { return _mainIndicator; }
  [[nodiscard]] const std::vector<int>& maPeriods() const { return _maPeriods; }
  [[nodiscard]] const std::vector<int>& emaPeriods() const { return _emaPeriods; }
  // Colour of MA period i (line colour i + 1 of the panes).
  [[nodiscard]] QColor maColor(std::size_t i) const;
  [[nodiscard]] QColor emaColor(std::size_t i) const;

  // One x-axis label: a right alignment starts it at the position, a left one
  // ends it there; recorded into `out`.
  void _renderXAxisText(QPainter& painter, QSizeF size, const QString& text, QPointF position, int alignment,
                        ElementPaints& out);

private:
  void renderGridYTimeSharing(QPainter& painter, QSizeF size, const QPen& pen, double top, double bottom);
  void renderGridYPeriodic(QPainter& painter, QSizeF size, const QPen& pen, double top, double bottom,
                           bool renderAxisText);
  void renderGridYThreeLabels(QPainter& painter, QSizeF size, const QPen& pen, double top, double bottom,
                              bool renderAxisText);
  void drawDateLabel(QPainter& painter, const QString& text, double x);
  void drawDateLabelRightAligned(QPainter& painter, QSizeF size, const QString& text);
  void renderKLineLegend(QPainter& painter, double canvasWidth);
  [[nodiscard]] StockCandlePainter::PieceDrawing kLineLegend(double canvasWidth) const;
  // The first bar of all data at hour:minute, -1 for none.
  [[nodiscard]] int firstIndexAt(int hour, int minute) const;
  // Centres the time label at slot `index`'s left edge on the x-axis row.
  void placeTimeLabel(QPainter& painter, QSizeF size, int hour, int minute, const QString& text,
                      ElementPaints& out);
  void drawExtremeLabel(QPainter& painter, QSizeF size, bool highest);
  // `lineX`: the vertical line's x; `dashY`: the horizontal line's y when it is drawn.
  void drawCrossLinePanel(QPainter& painter, QSizeF size, const KlineVO& point, bool rightHalf, double lineX,
                          std::optional<double> dashY);
  // The panel laid out; none when it does not fit, after telling the owner the rows.
  [[nodiscard]] std::optional<StockCandlePainter::PieceDrawing> crossLinePanel(QSizeF size, const KlineVO& point,
                                                                               bool rightHalf) const;
  [[nodiscard]] QString crossLineDateText(const KlineVO& point) const;
  [[nodiscard]] QString weekday(const QDateTime& time) const;

  StockCandlePainter& _painter;
  bool _crossLineFollowPrice;
  std::vector<int> _maPeriods;
  std::vector<QColor> _maColors;
  std::vector<int> _emaPeriods;
  std::vector<QColor> _emaColors;
  MainIndicator _mainIndicator;
  double _topValue = 0;
  double _bottomValue = 0;
  double _maxValue = 0;
  double _minValue = 0;
  double _valueScale = 1;
};

}  // namespace qorvi::kline
