// Paints one K-line or time-sharing chart: the main price area on top with
// its legend band, the x-axis row, one pane per secondary indicator, a y-axis
// column of width W on each side, and the cross line over all of them.
//
// The chart builds a new painter for every build from its models; the painter
// holds the visible window, the layout of the frame and one renderer per area,
// and reads bars only (it writes nothing into them: the frame keeps the marker
// centres it works out). Bar x positions are in plot coordinates (x = 0 at the
// plot's left edge); the painter shifts the canvas by W around every step that
// draws bars.
#pragma once

#include "app/module/utils/kline_chart/component/painter/paint_style.h"
#include "app/module/utils/kline_chart/component/painter/stock_base_painter.h"
#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/component/setting/kline_config.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kline_compute_state.h"
#include "app/module/utils/kline_chart/component/utils/kline_multi_lang.h"
#include "app/module/utils/kline_chart/model/kline_bars.h"
#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "app/module/utils/kline_chart/model/value_info.h"

#include <QImage>
#include <QPointF>
#include <QRegion>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qorvi::kline {

class PaintBounds;
class RenderCacheManager;
struct BaseLayerRenderDepends;
struct BaseLayerLayout;
struct KeptPieceKey;
class StockMainRenderer;
class StockIndicatorRenderer;

// Tells the chart's owner the rows under the cross line when the panel does
// not fit (and none when there is no cross line).
using KLineEventHandler = std::function<void(KLineEvent, const std::optional<std::vector<ValueInfo>>&)>;

class StockCandlePainter final : public StockBasePainter {
public:
  struct Inputs {
    // All loaded bars, oldest first.
    KlineBarsPtr klineData;
    // The visible window [startIndex, endIndex); a negative end means the end
    // of the list. The time-sharing types show the whole list.
    int startIndex = 0;
    int endIndex = 0;
    KlineType klineType = KlineType::day;
    ElementStyle elementStyle = ElementStyle::solid;
    CandleMode candleMode = CandleMode::none;
    KlineMarket market = KlineMarket::hk;
    SecurityType securityType = SecurityType::stock;
    TradeSession tradeSession = TradeSession::all;
    TradeDayType tradeDayType = TradeDayType::full;
    KLineTheme theme;
    KLineConfig config = kDefaultKLineConfig;
    KLineMultiLang multiLang = KLineMultiLang::CNLang();
    std::optional<double> preClose;
    // The day's limit-up and limit-down prices.
    std::optional<double> maxLimit;
    std::optional<double> minLimit;
    bool showLatestPriceLine = true;
    bool showPreCloseLine = true;
    bool showMaxMinValue = true;
    bool showCrossLine = false;
    std::function<void(bool)> setShowCrossLine;
    bool crossLineFollowPrice = false;
    // Accepted with the cross-line settings; drawing does not use it.
    bool crossLineAutoClose = false;
    // The pointer: x across the whole canvas, y in canvas coordinates.
    double crossLineX = 0;
    double crossLineY = 0;
    MainIndicator mainIndicator = MainIndicator::MA;
    std::vector<SecondaryIndicator> secondaryIndicators;
    std::vector<int> maPeriods{5, 10, 20, 30, 60, 120};
    // Empty: the default colours.
    std::vector<QColor> maColors;
    std::vector<int> emaPeriods{5, 10, 20, 60, 120};
    std::vector<QColor> emaColors;
    // Fixed height of the main area, with config.fixedMainHeight.
    std::optional<double> mainHeight;
    // A data request is in progress: no bars, legends or y axis.
    bool loading = false;
    KlineVOPtr latestKline;
    std::shared_ptr<RenderCacheManager> renderCacheManager;
    // The target is filled with the theme's background under every frame:
    // the kept layer takes it too and is copied rather than blended.
    bool backgroundFilled = false;
    KLineEventHandler onKLineEvent;
    // Told the plot size at the start of each paint.
    std::function<void(QPainter&, QSizeF)> onPaintSize;
  };

  explicit StockCandlePainter(Inputs inputs);
  ~StockCandlePainter() override;
  StockCandlePainter(const StockCandlePainter&) = delete;
  StockCandlePainter& operator=(const StockCandlePainter&) = delete;

  // prepareToDraw, drawBaseLayer, drawLegends, drawCrossLine.
  void paint(QPainter& painter, QSizeF size) override;

  // Layout of the frame and the scales of every area.
  void prepareToDraw(QPainter& painter, QSizeF size);
  // Everything under the legends and the cross line: on a raster target with
  // a cache manager it is kept as an image and blitted while its inputs are
  // unchanged, otherwise drawn directly.
  void drawBaseLayer(QPainter& painter, QSizeF size);
  // The main area's and the panes' parts of the base.
  void drawMainRenderer(QPainter& painter, QSizeF size);
  void drawSecondaryIndicatorRenderers(QPainter& painter, QSizeF size);
  // The legend bands, which follow the cross line.
  void drawLegends(QPainter& painter, QSizeF size);
  // The panes' parts of the cross line, then the main area's with its panel.
  void drawCrossLine(QPainter& painter, QSizeF size);

  // What the frame under the legends and the cross line is drawn from; two
  // prepared painters with equal depends draw the same base.
  [[nodiscard]] BaseLayerRenderDepends baseLayerDepends(QSizeF size, double devicePixelRatio) const;
  // Lays the frame out for `bounds` without telling the owner's callbacks.
  void prepareToMeasure(PaintBounds& bounds, QSizeF size);
  // Where the legends' texts and the cross line of this prepared frame lie,
  // in device coordinates: what a pointer move over an unchanged base
  // repaints. Drawn on `bounds`; the owner's callbacks are not told.
  [[nodiscard]] QRegion overlayRegion(PaintBounds& bounds, QSizeF size);
  // Where the latest-price line and its labels of this prepared frame lie.
  [[nodiscard]] QRegion latestPriceRegion(PaintBounds& bounds, QSizeF size);
  // What places the bars and labels of a prepared frame: the slots, the
  // main area's scale, its extreme labels' slots and the latest bar's slot
  // (area -1), or pane `area`'s scale. A bar that did not change lands on
  // the same pixels of an area in two frames with equal placements.
  [[nodiscard]] std::vector<double> placement(int area) const;
  // Pane `index` with its legend band across the whole width, `pad` taller
  // on each side, in canvas coordinates.
  [[nodiscard]] QRectF paneBand(int index, double pad) const;
  // Slots [first, last] across the whole height, `pad` wider on each side,
  // in canvas coordinates.
  [[nodiscard]] QRectF slotColumns(int first, int last, double pad) const;
  // How far past the columns of bars a push replaced their marks may reach
  // (trade markers, joins of the lines, pens).
  static constexpr double kReplacedColumnPad = 12;
  // What this prepared frame's base is laid out by besides its depends;
  // where its latest-price line lies only `withLatest` (a measuring pass).
  [[nodiscard]] BaseLayerLayout baseLayout(PaintBounds& bounds, QSizeF size, bool withLatest = true);
  // Where this prepared frame's base, laid out as `now`, differs from one
  // laid out as `was` when only the bars of slots `replaced` changed in
  // place: their columns with the neighbours their lines and tones reach, a
  // pane whose scale moved, and both frames' latest-price lines with their
  // labels. None when the main scale moved (every bar moves with it) or a
  // layout lacks its latest-price line.
  [[nodiscard]] std::optional<QRegion> replacedBarsRegion(std::pair<int, int> replaced, const BaseLayerLayout& was,
                                                          const BaseLayerLayout& now) const;
  // Saves `image` as the kept base of this frame and blits it.
  void keepBaseLayer(QPainter& painter, BaseLayerRenderDepends depends, QImage image, BaseLayerLayout layout);
  // The kept base layer will be blitted rather than drawn.
  [[nodiscard]] bool blitsBaseLayer(const QPainter& painter, QSizeF size) const;
  // The base of this prepared frame will come from an opaque kept image over
  // the whole canvas (blitted, patched or kept afresh), so the caller need not
  // fill the target's ground under it. Told so, a base that is drawn after
  // all fills the ground itself.
  [[nodiscard]] bool coversGround(const QPainter& painter, QSizeF size);
  // The target already holds the theme's opaque background: the panes need
  // not fill theirs.
  [[nodiscard]] bool backgroundIsFilled() const;

  // A piece of the overlay (a legend band, the value panel): its drawing, a
  // rectangle in the painter's coordinates that holds all it draws, and what
  // the caller itself draws on the target under it (a band's fill), which
  // the kept pixels take too.
  struct PieceDrawing {
    std::function<void(QPainter&)> paint;
    QRectF marks;
    std::function<void(QPainter&)> ground;
  };
  // Draws a piece over a base from the kept layer: its pixels are kept by
  // `key` (with the base under them) and copied while the base holds, and
  // made by `prepare` and drawn otherwise. `under`: what the frame drew
  // below the piece that its pixels lack (a dash line), in the painter's
  // coordinates: there the piece is drawn over what is there, under a clip.
  void drawKeptPiece(QPainter& painter, const KeptPieceKey& key, const std::function<PieceDrawing()>& prepare,
                     const std::optional<QRectF>& under = std::nullopt);

  // Layout of the last prepared frame.
  [[nodiscard]] double totalHeight() const { return _chartSize.height(); }
  [[nodiscard]] double mainHeight() const;
  [[nodiscard]] double indicatorHeight() const;
  [[nodiscard]] double getIndicatorTop(int index) const;
  [[nodiscard]] double xAxisTextTop() const;
  [[nodiscard]] double indexToElementLeft(int index) const { return index * _elementWidth + _elementGap / 2; }
  // Centre of slot `index`, where its vertical lines, dots and labels go.
  [[nodiscard]] double elementCenter(int index) const {
    return indexToElementLeft(index) + (_elementWidth - _elementGap) / 2;
  }
  // The slot under plot x; -1 when there is none (empty window, or a position
  // or slot width that is not finite).
  [[nodiscard]] int xToElementIndex(double x) const;
  // The slot under the cross line, never right of the newest real bar; -1 for none.
  [[nodiscard]] int currentCrossLineIndex() const;
  // The newest visible bar that is not a placeholder; -1 for none.
  [[nodiscard]] int lastIndex() const;
  // The visible slot of latestKline; lastIndex when it is not visible.
  [[nodiscard]] int latestIndex() const;
  [[nodiscard]] double latestPrice() const;
  [[nodiscard]] double latestPriceRate() const;
  // n × (pane height + gap).
  [[nodiscard]] double maxIndicatorHeight() const;
  // The height a chart with a fixed main height gives itself.
  [[nodiscard]] double maxSizeHeight() const;

  [[nodiscard]] bool isIndex() const { return _in.securityType == SecurityType::INDEX; }
  [[nodiscard]] bool isPlate() const { return _in.securityType == SecurityType::plate; }
  [[nodiscard]] bool isMinute() const { return isMinuteType(_in.klineType); }
  [[nodiscard]] bool isTrend() const { return isTrendType(_in.klineType); }

  [[nodiscard]] QString formatPrice(double value) const;

  // The paint of a bar at a visible slot: rise, fall or flat by its reference
  // (a flat bar takes the colour of the bar before it), hollow outline for
  // rising candles in hollow style.
  void handlePaintColor(Paint& paint, const KlineVO& point, int index) const;
  // Rise colour; outline of width L in hollow style.
  void handleGainColor(Paint& paint) const;
  // The newest visible bar that is not a placeholder, else the last visible one.
  [[nodiscard]] const KlineVO* lastVo() const;
  // The bar the legends show: the one under the cross line while it shows, else lastVo.
  [[nodiscard]] const KlineVO* legendVo() const;

  void setShowCrossLine(bool show);

  // Inputs and frame state read by the renderers.
  [[nodiscard]] const Inputs& inputs() const { return _in; }
  [[nodiscard]] const KlineBars& klineData() const;
  [[nodiscard]] std::span<const KlineVOPtr> visibleData() const { return _visible; }
  [[nodiscard]] KlineType klineType() const { return _in.klineType; }
  // The style as given, and as drawn after thin candles switched.
  [[nodiscard]] ElementStyle givenElementStyle() const { return _in.elementStyle; }
  [[nodiscard]] ElementStyle elementStyle() const { return _elementStyle; }
  [[nodiscard]] const KLineTheme& theme() const { return _in.theme; }
  [[nodiscard]] const KLineConfig& config() const { return _in.config; }
  [[nodiscard]] const KLineMultiLang& multiLang() const { return _in.multiLang; }
  [[nodiscard]] RenderCacheManager* renderCacheManager() const { return _in.renderCacheManager.get(); }
  [[nodiscard]] double yAxisWidth() const { return _computeState.yAxisWidth(); }
  [[nodiscard]] double elementWidth() const { return _elementWidth; }
  [[nodiscard]] double elementGap() const { return _elementGap; }
  [[nodiscard]] double lineWidth() const { return _lineWidth; }
  [[nodiscard]] double candleLineWidth() const { return _candleLineWidth; }
  // Canvas narrowed by 2W.
  [[nodiscard]] QSizeF chartSize() const { return _chartSize; }
  // The cross-line x in plot coordinates.
  [[nodiscard]] double crossLineX() const { return _crossLineX; }
  [[nodiscard]] bool showCrossLine() const { return _in.showCrossLine; }
  [[nodiscard]] bool usesFixedMainHeight() const;

  // Where this frame draws the trade marker of a visible slot.
  void saveBSTPointDrawCenter(int index, QPointF center);
  [[nodiscard]] std::optional<QPointF> bstPointDrawCenter(int index) const;

  [[nodiscard]] StockMainRenderer& mainRenderer() const { return *_mainRenderer; }
  [[nodiscard]] const std::vector<std::unique_ptr<StockIndicatorRenderer>>& indicatorRenderers() const {
    return _indicatorRenderers;
  }

private:
  [[nodiscard]] bool canKeepBaseLayer(const QPainter& painter, QSizeF size) const;
  // baseLayerDepends, worked out once for a size and ratio.
  [[nodiscard]] const BaseLayerRenderDepends& dependsFor(QSizeF size, double devicePixelRatio) const;
  // Fills the ground a caller left to an opaque kept image that did not come.
  void fillLeftGround(QPainter& painter, QSizeF size);
  // The kept base under a piece's device rectangle, to draw the piece on; its
  // offset's x tells the column it starts at.
  [[nodiscard]] QImage pieceGround(const QPainter& painter, const QRect& device) const;
  void drawBase(QPainter& painter, QSizeF size);

  enum class Tone : unsigned char { gain, fall, flat };

  [[nodiscard]] Tone toneOf(const KlineVO& point, int index) const;
  void computeTones() const;

  Inputs _in;
  // The window's bars when they do not lie in one run of the loaded list.
  KlineList _visibleStore;
  std::span<const KlineVOPtr> _visible;
  KLineComputeState _computeState;
  double _crossLineX = 0;
  QSizeF _chartSize{std::numeric_limits<double>::infinity(), 0};
  double _elementWidth = 1;
  double _elementGap = 1;
  double _lineWidth = 1;
  double _candleLineWidth = 1;
  ElementStyle _elementStyle;
  std::unique_ptr<StockMainRenderer> _mainRenderer;
  std::vector<std::unique_ptr<StockIndicatorRenderer>> _indicatorRenderers;
  // This frame's base as the kept layer holds it; null when it is drawn.
  QImage _keptBase;
  // This frame patched the kept base after pushes: the pieces over it are
  // drawn rather than kept, as a feed that goes on would drop them unused.
  bool _patchedBase = false;
  // The caller left the ground to the kept image (coversGround).
  bool _groundLeft = false;
  mutable std::unique_ptr<BaseLayerRenderDepends> _depends;
  mutable QSizeF _dependsSize;
  mutable double _dependsRatio = 0;
  mutable std::vector<Tone> _tones;
  mutable bool _tonesReady = false;
  std::vector<std::optional<QPointF>> _bstCenters;
};

}  // namespace qorvi::kline
