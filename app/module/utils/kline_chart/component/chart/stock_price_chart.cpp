#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/module/utils/kline_chart/component/chart/breathing_light_widget.h"
#include "app/module/utils/kline_chart/component/chart/kline_fling.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/utils/paint_bounds.h"
#include "app/module/utils/kline_chart/component/utils/kline_multi_lang.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/mouse/mouse_detector.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qorvi::kline {

namespace {

// Halves away from zero; 0 for none.
int roundedDelta(const std::optional<double>& delta) {
  if (!delta || !std::isfinite(*delta)) return 0;
  return int(std::lround(*delta));
}

int dragDistance() {
  const auto* hints = QGuiApplication::styleHints();
  return hints ? hints->startDragDistance() : 10;
}

}  // namespace

// The painted area under the overlays; the recogniser reads its pointer.
class StockPriceChart::PaintArea final : public QWidget {
public:
  explicit PaintArea(StockPriceChart& owner) : _owner(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Hover moves pass through to the mouse detector above.
    setMouseTracking(true);
  }

protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    _owner.paintFrame(p, QSizeF(size()), e->region());
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !_owner.handlesInput()) return e->ignore();
    _owner.pointerDown(kMousePointer, e->position(), qint64(e->timestamp()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || !_owner.handlesInput()) return e->ignore();
    _owner.pointerMove(kMousePointer, e->position(), qint64(e->timestamp()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !_owner.handlesInput()) return e->ignore();
    _owner.pointerUp(kMousePointer, e->position(), qint64(e->timestamp()));
  }
  // The second press of a double click: the double tap, and a press like any
  // other, so a quick second drag is not lost.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !_owner.handlesInput()) return e->ignore();
    _owner.handleDoubleTap();
    _owner.pointerDown(kMousePointer, e->position(), qint64(e->timestamp()));
  }
  void wheelEvent(QWheelEvent* e) override {
    if (!_owner.handlesInput()) return e->ignore();
    // Trackpad gestures keep the axis they started on (the mouse detector's
    // lock). A wheel notch has no gesture around it: each one takes its own
    // axis, and shift turns a vertical notch horizontal.
    if (e->phase() != Qt::NoScrollPhase || !e->pixelDelta().isNull()) return e->ignore();
    QPointF delta = QPointF(e->angleDelta()) / 120.0 * ui::MouseDetector::kWheelStep;
    if ((e->modifiers() & Qt::ShiftModifier) && delta.x() == 0) delta = QPointF(delta.y(), 0);
    // Ours grow towards the end of the content, Qt's towards its start.
    delta = -delta;
    _owner.handleWheel(delta, std::abs(delta.y()) <= std::abs(delta.x()));
    e->accept();
  }
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
        if (!_owner.handlesInput()) return QWidget::event(e);
        touch(static_cast<QTouchEvent*>(e));
        return true;
      default:
        return QWidget::event(e);
    }
  }

private:
  void touch(QTouchEvent* e) {
    for (const QEventPoint& point : e->points()) {
      const int id = point.id() + 1;
      switch (point.state()) {
        case QEventPoint::Pressed:
          _owner.pointerDown(id, point.position(), qint64(point.timestamp()));
          break;
        case QEventPoint::Updated:
          _owner.pointerMove(id, point.position(), qint64(point.timestamp()));
          break;
        case QEventPoint::Released:
          _owner.pointerUp(id, point.position(), qint64(point.timestamp()));
          break;
        default:
          break;
      }
    }
    if (e->type() == QEvent::TouchCancel) _owner.handleHorizontalDragCancel();
    e->accept();
  }

  StockPriceChart& _owner;
};

namespace {

// What places the cross line and the legends' values over a base.
struct OverlayKey {
  double x = 0;
  double y = 0;
  bool shown = false;
  bool followsPrice = false;
  friend bool operator==(const OverlayKey&, const OverlayKey&) = default;
};

OverlayKey overlayKeyOf(const StockCandlePainter& painter) {
  const auto& in = painter.inputs();
  return {in.crossLineX, in.crossLineY, in.showCrossLine, in.crossLineFollowPrice};
}

}  // namespace

struct StockPriceChart::Shown {
  BaseLayerRenderDepends base;
  // Worked out when a rebuild first needs it.
  std::optional<QRegion> overlay;
};

struct StockPriceChart::Expected {
  OverlayKey key;
  BaseLayerRenderDepends base;
  QRegion overlay;
};

StockPriceChart::StockPriceChart(StockPriceModel& priceModel, KLineActionControllerImpl& actionController,
                                 StockChartModel& chartModel, Params params, QWidget* parent, clock::Clock& clock)
    : QWidget(parent),
      _price(priceModel),
      _actions(actionController),
      _chart(chartModel),
      _params(std::move(params)),
      _clock(clock) {
  _area = new PaintArea(*this);
  if (handlesInput()) {
    ui::MouseDetector::Callbacks callbacks;
    callbacks.onEnter = [this](QPointF p) { handleEnter(p); };
    callbacks.onHover = [this](QPointF p) { handleHover(p); };
    callbacks.onExit = [this](QPointF) { handleExit(); };
    callbacks.onDoubleTap = [this] { handleDoubleTap(); };
    callbacks.onScroll = [this](QPointF delta, core::MouseScrollDirection direction) {
      handleWheel(delta, direction == core::MouseScrollDirection::hor);
    };
    _detector = new ui::MouseDetector(_area, std::move(callbacks), this);
    _detector->setMouseTracking(true);
  } else {
    _area->setParent(this);
  }
  _header = new MainHeader(_params.theme.headerIconColor, _params.theme.headerTextColor,
                           [this](MainHeaderEvent e) { handleHeaderEvent(e); }, this);
  layoutOverlays();
  // Every frame reads the language afresh; a switch only needs one.
  l10n::L10nProvider::shared().listen(this, [this] { rebuild(); });
}

StockPriceChart::~StockPriceChart() = default;

QWidget* StockPriceChart::paintArea() const { return _area; }

bool StockPriceChart::handlesInput() const { return _params.isGestureEnabled.value_or(true); }

bool StockPriceChart::isTimeSharing() const { return _chart.state.isTrendOrTrendFive(); }

const KlineBars& StockPriceChart::bars() const { return *_price.state.klineData; }

void StockPriceChart::setTheme(const KLineTheme& theme) {
  _params.theme = theme;
  _header->setColors(theme.headerIconColor, theme.headerTextColor);
  rebuild();
}

void StockPriceChart::rebuild() {
  layoutOverlays();
  if (const std::optional<QRegion> change = overlayChange()) {
    _area->update(*change);
  } else {
    _area->update();
  }
}

std::optional<QRegion> StockPriceChart::overlayChange() {
  _expected.reset();
  const QSizeF size(_area->size());
  if (!_shown || !_painter || !_area->isVisible() || _shown->base.size != size) return std::nullopt;
  std::unique_ptr<StockCandlePainter> next = buildPainter();
  PaintBounds bounds(*_area, _area->font());
  next->prepareToMeasure(bounds, size);
  BaseLayerRenderDepends base = next->baseLayerDepends(size, _area->devicePixelRatioF());
  QRegion change;
  bool overlayHolds = false;
  if (!(base == _shown->base)) {
    // A push that replaced the newest bars while the main scale holds: where
    // the base changed (their columns, a pane whose scale moved, the
    // latest-price lines), the legends and the cross line.
    const std::optional<std::pair<int, int>> replaced = barsReplacedInPlace(_shown->base, base);
    if (!replaced) return std::nullopt;
    const BaseLayerLayout was = _painter->baseLayout(bounds, size);
    const std::optional<QRegion> patch = next->replacedBarsRegion(*replaced, was, next->baseLayout(bounds, size));
    if (!patch) return std::nullopt;
    change = *patch;
    // A cross line that stays on a bar the push left shows what it showed,
    // and so do the legends, which follow it.
    const int cross = next->currentCrossLineIndex();
    overlayHolds = next->showCrossLine() && overlayKeyOf(*next) == overlayKeyOf(*_painter) && cross >= 0 &&
                   (cross < replaced->first || cross > replaced->second);
  }
  if (overlayHolds) return change;
  if (!_shown->overlay) _shown->overlay = _painter->overlayRegion(bounds, size);
  QRegion overlay = next->overlayRegion(bounds, size);
  change |= *_shown->overlay | overlay;
  _expected = std::make_unique<Expected>(Expected{overlayKeyOf(*next), std::move(base), std::move(overlay)});
  return change;
}

void StockPriceChart::layoutOverlays() {
  QWidget* base = _detector ? static_cast<QWidget*>(_detector) : _area;
  base->setGeometry(rect());
  const bool candles = !isTimeSharing();
  const bool showHeader = candles && _chart.state.config.mainHeaderVisible;
  _header->setGeometry(0, 0, width(), KLineScaleButtonsStyle::kHeaderHeight);
  _header->setVisible(showHeader);
  if (showHeader) _header->raise();
  const bool wantsLight =
      !candles && _params.isBreathingLightEnabled.value_or(true) && !_chart.state.klineReq.isLoading;
  if (wantsLight && !_light) {
    _light = new BreathingLightWidget([this] { return painter(); }, _area, _clock);
    _light->show();
  } else if (!wantsLight && _light) {
    delete _light;
    _light = nullptr;
  }
  if (_light) _light->setGeometry(_area->rect());
}

void StockPriceChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOverlays();
}

std::unique_ptr<StockCandlePainter> StockPriceChart::buildPainter() const {
  const auto& c = _chart.state;
  const auto& d = _price.state;
  StockCandlePainter::Inputs in;
  in.klineData = d.klineData;
  in.latestKline = d.latestKline;
  in.tradeDayType = d.tradeDayType;
  in.candleMode = c.klineReq.candleMode;
  in.tradeSession = c.klineReq.tradeSession;
  in.config = c.config;
  in.crossLineFollowPrice = c.crossLineFollowPrice;
  in.crossLineAutoClose = c.crossLineAutoClose;
  in.crossLineX = c.crossLineX;
  in.crossLineY = c.crossLineY;
  in.showPreCloseLine = c.showPreCloseLine;
  in.showLatestPriceLine = c.showLatestPriceLine;
  in.showMaxMinValue = c.showMaxMinValue;
  in.showCrossLine = c.showCrossLine;
  in.preClose = c.preClose;
  in.maxLimit = c.maxLimit;
  in.minLimit = c.minLimit;
  in.mainHeight = c.mainHeight;
  in.startIndex = c.startIndex;
  in.endIndex = c.endIndex;
  in.market = c.market();
  in.securityType = c.securityType();
  in.klineType = c.klineType();
  in.loading = c.klineReq.isLoading;
  in.elementStyle = c.elementStyle;
  in.mainIndicator = c.mainIndicator;
  in.secondaryIndicators = c.secondaryIndicators;
  in.maPeriods = c.maPeriods;
  in.maColors = c.maColors;
  in.emaPeriods = c.emaPeriods;
  in.emaColors = c.emaColors;
  in.theme = _params.theme;
  in.renderCacheManager = _params.renderCacheManager;
  in.backgroundFilled = true;
  // The terminal's language, not the machine's locale.
  const l10n::AppLocale& locale = l10n::L10nProvider::shared().locale();
  in.multiLang = KLineMultiLang::get(locale.languageCode, locale.countryCode);
  in.onKLineEvent = _params.onKLineEvent;
  StockChartModel* chart = &_chart;
  in.setShowCrossLine = [chart](bool show) {
    if (chart->state.showCrossLine != show) chart->action.setShowCrossLine(show);
  };
  in.onPaintSize = [chart](QPainter&, QSizeF size) { chart->action.setCanvasSize(size); };
  return std::make_unique<StockCandlePainter>(std::move(in));
}

void StockPriceChart::paintFrame(QPainter& p, QSizeF size, const QRegion& dirty) {
  _painter = buildPainter();
  StockCandlePainter& painter = *_painter;
  painter.prepareToDraw(p, size);
  // The surface is opaque and the renderers fill only their panes: the gaps,
  // the axis row and a pane without data take the chart's background. A
  // repaint of several pieces fills and copies the base piece by piece: the
  // raster engine does a rectangle at once, a region line by line.
  // A base that is drawn rather than blitted is drawn once, clipped to
  // the part being painted.
  // An opaque kept image covers the ground: filling it first would write
  // every pixel twice.
  const QRectF all(QPointF(0, 0), size);
  const bool pieces = dirty.rectCount() > 1;
  const bool covered = painter.coversGround(p, size);
  if (pieces && !painter.blitsBaseLayer(p, size)) {
    if (!covered) {
      for (const QRect& piece : dirty) p.fillRect(piece, _params.theme.backgroundColor);
    }
    p.save();
    // Told to the painter, which leaves out what cannot reach it.
    p.setClipRegion(dirty, Qt::IntersectClip);
    painter.drawBaseLayer(p, size);
    p.restore();
  } else {
    for (const QRect& piece : pieces ? dirty : QRegion(all.toAlignedRect())) {
      p.save();
      if (pieces) p.setClipRect(piece, Qt::IntersectClip);
      if (!covered) p.fillRect(pieces ? QRectF(piece) : all, _params.theme.backgroundColor);
      painter.drawBaseLayer(p, size);
      p.restore();
    }
  }
  painter.drawLegends(p, size);
  painter.drawCrossLine(p, size);
  BaseLayerRenderDepends base = painter.baseLayerDepends(size, p.device() ? p.device()->devicePixelRatioF() : 1.0);
  std::optional<QRegion> overlay;
  // The frame the last rebuild measured: its overlay is known.
  if (_expected && _expected->key == overlayKeyOf(painter) && base == _expected->base) {
    overlay = std::move(_expected->overlay);
  }
  _expected.reset();
  if (!_shown) _shown = std::make_unique<Shown>();
  _shown->base = std::move(base);
  _shown->overlay = std::move(overlay);
  // With a fixed main height the surface is as tall as the painter needs (its
  // owner follows it). Otherwise the main height only suggests the main
  // area's share: the panes share the height the owner gives, so a pane
  // added under a full-height chart stays in view.
  if (_chart.state.mainHeight && _painter->usesFixedMainHeight()) {
    const int wanted = int(std::ceil(_painter->maxSizeHeight()));
    if (wanted > 0 && std::isfinite(_painter->maxSizeHeight()) && wanted != height()) {
      QMetaObject::invokeMethod(this, [this, wanted] {
        setFixedHeight(wanted);
        _fixedHeight = true;
      }, Qt::QueuedConnection);
    }
  } else if (_fixedHeight) {
    // The fixed main height was taken away: the layout sizes the surface again.
    QMetaObject::invokeMethod(this, [this] {
      if (!_fixedHeight || (_chart.state.mainHeight && _painter && _painter->usesFixedMainHeight())) return;
      _fixedHeight = false;
      setMinimumHeight(0);
      setMaximumHeight(QWIDGETSIZE_MAX);
    }, Qt::QueuedConnection);
  }
  if (_light) _light->didUpdate(_price.state.latestKline, _price.state.previousLatestKline);
}

// Mouse: the cross line.

void StockPriceChart::handleEnter(QPointF local) {
  _chart.action.setShowCrossLine(true);
  if (!_chart.state.internalState.isCrossLineFixed) _chart.action.setLongPressMoveUpdateDetails({local});
}

void StockPriceChart::handleHover(QPointF local) {
  if (_chart.state.internalState.isCrossLineFixed) {
    _chart.state.pendingCrossPosition = LongPressMoveUpdateDetails{local};
    return;
  }
  _chart.action.setLongPressMoveUpdateDetails({local});
}

void StockPriceChart::handleExit() {
  if (!_chart.state.internalState.isCrossLineFixed) _chart.action.setShowCrossLine(false);
}

void StockPriceChart::handleDoubleTap() {
  auto& s = _chart.state;
  if (s.internalState.isCrossLineFixed && s.pendingCrossPosition) {
    _chart.action.setLongPressMoveUpdateDetails(*s.pendingCrossPosition);
  }
  _chart.action.updateFixCrossLine();
}

void StockPriceChart::handleWheel(QPointF delta, bool horizontal) {
  if (horizontal) {
    if (_painter) _chart.action.horDragUpdate(*_painter, -delta.x());
    loadMore();
    return;
  }
  _chart.action.updateScale(bars(), delta.y() / 30.0);
}

// Taps and drags.

void StockPriceChart::stopFling() { kline::stopFling(_chart); }

void StockPriceChart::loadMore() { async::spawn(_actions.handleLoadMore()); }

void StockPriceChart::handleTapDown(int pointer, QPointF local) {
  stopFling();
  _chart.action.setTapDown(pointer, TapDownDetails{local, mapToGlobal(local)});
}

void StockPriceChart::handleTapUp(int pointer, QPointF local) {
  _chart.action.removeTapDown(pointer);
  if (!_chart.state.internalState.isCrossLineFixed) _chart.action.setTapUp(TapUpDetails{local});
}

void StockPriceChart::handleTapCancel() { _chart.action.setTapUp(std::nullopt); }

void StockPriceChart::handleTap() {
  _chart.action.clearTapDown();
  _chart.action.setLongPressStart();
}

void StockPriceChart::handleHorizontalDragStart() { _chart.action.setDragStart(true, bars()); }

void StockPriceChart::handleHorizontalDragUpdate(const DragUpdateDetails& d) {
  auto& s = _chart.state;
  s.lastDragUpdate = d;
  const auto& pressed = s.tapDowns;
  if (pressed.size() <= 1) {
    if (lastRealIndex(bars()) + 1 <= kMinWindowSlots) return;
    if (_painter) _chart.action.setDragUpdateDetails(d, *_painter);
  } else {
    int a = roundedDelta(d.primaryDelta);
    if (a != 0) {
      const double x1 = pressed.front().second.localPosition.x();
      const double x2 = pressed.back().second.localPosition.x();
      const double lo = std::min(x1, x2);
      const double hi = std::max(x1, x2);
      const double x = d.localPosition.x();
      if (std::abs(hi - x) < std::abs(lo - x)) a = -a;
      _chart.action.doScale(a, bars());
      stopFling();
    }
  }
  loadMore();
}

void StockPriceChart::handleHorizontalDragEnd(QPointF velocity) {
  _chart.action.setDragStart(false, bars());
  _chart.action.clearTapDown();
  stopFling();
  if (!_painter || _painter->visibleData().empty()) return;
  KLineFlingParams params;
  params.startX = _chart.state.lastDragUpdate.localPosition.x();
  params.velocityX = velocity.x();
  params.step = _painter->elementWidth() - _painter->elementGap();
  if (!(std::abs(params.velocityX) > 0)) return;
  startFling(_chart, _price, frame::FrameClock::of(this), _clock, params, [this] { loadMore(); });
}

void StockPriceChart::handleHorizontalDragCancel() {
  _chart.action.setDragStart(false, bars());
  _chart.action.clearTapDown();
}

void StockPriceChart::handleVerticalDragUpdate(double dy) { _chart.action.updateScale(bars(), dy / 30.0); }

void StockPriceChart::handleHeaderEvent(MainHeaderEvent event) {
  switch (event) {
    case MainHeaderEvent::zoomIn:
      _actions.zoomIn();
      (void)config::statistic::SelfSelectTabEvent::clickKlineZoom(QStringLiteral("-")).report();
      return;
    case MainHeaderEvent::zoomOut:
      _actions.zoomOut();
      (void)config::statistic::SelfSelectTabEvent::clickKlineZoom(QStringLiteral("+")).report();
      return;
    case MainHeaderEvent::recovery:
      handleScaleRecovery();
      return;
  }
}

void StockPriceChart::handleScaleRecovery() { _chart.action.recoveryScale(bars()); }

// The recogniser: a press is a tap until it travels past the drag distance;
// the dominant axis of that first movement picks the drag.

void StockPriceChart::pointerDown(int id, QPointF local, qint64 timeMs) {
  std::erase_if(_pointers, [id](const Pointer& p) { return p.id == id; });
  Pointer pointer;
  pointer.id = id;
  pointer.down = local;
  pointer.last = local;
  pointer.drag = Drag::pending;
  pointer.samples.emplace_back(timeMs, local);
  // A second finger joins the drag the first one runs.
  for (const Pointer& other : _pointers) {
    if (other.drag == Drag::horizontal) pointer.drag = Drag::horizontal;
  }
  _pointers.push_back(pointer);
  handleTapDown(id, local);
}

void StockPriceChart::pointerMove(int id, QPointF local, qint64 timeMs) {
  const auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
  if (it == _pointers.end()) return;
  Pointer& p = *it;
  const qint64 now = timeMs;
  p.samples.emplace_back(now, local);
  while (p.samples.size() > 2 && now - p.samples.front().first > kVelocityWindowMs) p.samples.pop_front();
  if (p.drag == Drag::pending) {
    const QPointF moved = local - p.down;
    if (moved.manhattanLength() < dragDistance()) return;
    handleTapCancel();
    if (std::abs(moved.x()) > std::abs(moved.y())) {
      // Time-sharing charts do not scroll.
      p.drag = isTimeSharing() ? Drag::ignored : Drag::horizontal;
      if (p.drag == Drag::horizontal) handleHorizontalDragStart();
    } else {
      p.drag = Drag::vertical;
    }
  }
  const QPointF step = local - p.last;
  p.last = local;
  switch (p.drag) {
    case Drag::horizontal:
      handleHorizontalDragUpdate(DragUpdateDetails{local, mapToGlobal(local), step, step.x(), now});
      break;
    case Drag::vertical:
      handleVerticalDragUpdate(step.y());
      break;
    default:
      break;
  }
}

QPointF StockPriceChart::releaseVelocity(const Pointer& p, qint64 releaseMs) const {
  if (p.samples.size() < 2) return {};
  const auto& [t1, x1] = p.samples.back();
  // A pointer that rested before the release has no speed left.
  if (releaseMs - t1 > kStoppedMs) return {};
  auto oldest = p.samples.begin();
  while (t1 - oldest->first > kVelocityWindowMs) ++oldest;
  const auto& [t0, x0] = *oldest;
  if (t1 - t0 <= 0) return {};
  const QPointF v = (x1 - x0) / (double(t1 - t0) / 1000.0);
  // A slow release is no fling.
  if (std::abs(v.x()) < KLineFlingParams::kMinReleaseVelocity) return {0, v.y()};
  return v;
}

void StockPriceChart::pointerUp(int id, QPointF local, qint64 timeMs) {
  const auto it = std::find_if(_pointers.begin(), _pointers.end(), [id](const Pointer& p) { return p.id == id; });
  if (it == _pointers.end()) return;
  Pointer p = *it;
  _pointers.erase(it);
  switch (p.drag) {
    case Drag::pending:
      handleTapUp(id, local);
      handleTap();
      break;
    case Drag::horizontal: {
      const bool lastOfDrag = std::none_of(_pointers.begin(), _pointers.end(),
                                           [](const Pointer& o) { return o.drag == Drag::horizontal; });
      if (lastOfDrag) {
        handleHorizontalDragEnd(releaseVelocity(p, timeMs));
      } else {
        _chart.action.removeTapDown(id);
      }
      break;
    }
    default:
      // A vertical or ignored drag leaves no pressed pointer behind.
      _chart.action.removeTapDown(id);
      break;
  }
}

}  // namespace qorvi::kline
