#include "app/module/utils/kline_chart/component/chart/breathing_light_widget.h"

#include "app/module/utils/kline_chart/component/painter/breathing_light_painter.h"
#include "app/module/utils/kline_chart/component/painter/paint_style.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"

#include <QPainter>
#include <cmath>

namespace qorvi::kline {

namespace {

double priceOf(const KlineVOPtr& bar) { return bar ? bar->priceOrClose() : kNaN; }

}  // namespace

BreathingLightState::BreathingLightState(clock::Clock& clock, std::function<void()> rebuild)
    : _clock(clock), _rebuild(std::move(rebuild)) {}

QColor BreathingLightState::colorFor(const KLineTheme& theme, const KlineVOPtr& latest,
                                     const KlineVOPtr& previousLatest, const QColor& fallback) {
  const double p = priceOf(latest);
  const double q = previousLatest ? priceOf(previousLatest) : p;
  if (p > q) return theme.riseColor;
  if (p < q) return theme.fallColor;
  return fallback;
}

void BreathingLightState::start(const StockCandlePainter& painter, KlineVOPtr latest, KlineVOPtr previousLatest) {
  _started = true;
  _seenLatest = latest;
  _lastPrice = painter.latestPrice();
  const auto visible = painter.visibleData();
  const int last = painter.lastIndex();
  const double reference = last >= 0 ? visible[std::size_t(last)]->priceOrClose()
                                     : painter.inputs().preClose.value_or(kNaN);
  Paint paint;
  painter.handlePaintColor(paint, KlineVO::fromTrendPrice(_lastPrice, reference), std::max(last, 0));
  _color = colorFor(painter.theme(), latest, previousLatest, paint.color);
}

void BreathingLightState::didUpdate(const KLineTheme& theme, const KlineVOPtr& latest,
                                    const KlineVOPtr& previousLatest) {
  if (!latest || latest == _seenLatest) return;
  _seenLatest = latest;
  const double price = priceOf(latest);
  const double q = previousLatest ? priceOf(previousLatest) : price;
  if (q == price) return;
  _lastPrice = price;
  _color = colorFor(theme, latest, previousLatest, _color);
  show();
}

void BreathingLightState::show() {
  setShowLight(true);
  _timer.stop();
  _timer = _clock.singleShot(kShowFor, [this] { setShowLight(false); });
}

void BreathingLightState::setShowLight(bool show) {
  _showLight = show;
  if (_rebuild) _rebuild();
}

void BreathingLightState::dispose() { _timer.stop(); }

BreathingLightWidget::BreathingLightWidget(std::function<const StockCandlePainter*()> painter, QWidget* parent,
                                           clock::Clock& clock)
    : QWidget(parent), _painter(std::move(painter)), _state(clock, [this] { update(); }) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

BreathingLightWidget::~BreathingLightWidget() { _state.dispose(); }

void BreathingLightWidget::didUpdate(const KlineVOPtr& latest, const KlineVOPtr& previousLatest) {
  const StockCandlePainter* painter = _painter ? _painter() : nullptr;
  if (!painter) return;
  if (!_state.started()) {
    _state.start(*painter, latest, previousLatest);
    return;
  }
  _previousLatest = previousLatest;
  _state.didUpdate(painter->theme(), latest, previousLatest);
}

void BreathingLightWidget::paintEvent(QPaintEvent*) {
  if (!_state.showLight()) return;
  const StockCandlePainter* painter = _painter ? _painter() : nullptr;
  if (!painter) return;
  const double latest = _state.lastPrice();
  const double previous = _previousLatest ? _previousLatest->priceOrClose() : kNaN;
  BreathingLightPainter light(*painter, [painter, latest, previous] {
    return BreathingLightPainter::shouldPaint(*painter, latest, previous);
  }, _state.color());
  if (!light.shouldRepaint()) return;
  QPainter p(this);
  light.paint(p, QSizeF(size()));
}

}  // namespace qorvi::kline
