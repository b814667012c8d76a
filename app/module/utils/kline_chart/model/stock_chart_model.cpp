#include "app/module/utils/kline_chart/model/stock_chart_model.h"

#include "animation/animation_controller.h"
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"

#include <algorithm>
#include <cmath>

namespace qorvi::kline {

namespace {

bool chartSymbolEndsWith(const QString& symbol, QLatin1String suffix) {
  return symbol.endsWith(suffix, Qt::CaseInsensitive);
}

QString tapDownKey(int pointer) { return QString::number(pointer); }

template <class Bars>
int lastRealIndexOf(const Bars& bars) {
  for (int i = int(bars.size()) - 1; i >= 0; --i) {
    if (bars[std::size_t(i)] && !bars[std::size_t(i)]->isPlaceholder) return i;
  }
  return -1;
}

}  // namespace

int lastRealIndex(const KlineList& bars) { return lastRealIndexOf(bars); }
int lastRealIndex(const KlineBars& bars) { return lastRealIndexOf(bars); }

StockChartModel::_State::_State() = default;
StockChartModel::_State::~_State() = default;
StockChartModel::_State::_State(_State&&) noexcept = default;
StockChartModel::_State& StockChartModel::_State::operator=(_State&&) noexcept = default;

bool StockChartModel::_State::isHkMarket() const { return chartSymbolEndsWith(klineReq.symbol, QLatin1String(".hk")); }
bool StockChartModel::_State::isShMarket() const { return chartSymbolEndsWith(klineReq.symbol, QLatin1String(".sh")); }
bool StockChartModel::_State::isSzMarket() const { return chartSymbolEndsWith(klineReq.symbol, QLatin1String(".sz")); }
bool StockChartModel::_State::isUsMarket() const { return chartSymbolEndsWith(klineReq.symbol, QLatin1String(".us")); }

KlineMarket StockChartModel::_State::market() const {
  if (isHkMarket()) return KlineMarket::hk;
  if (isShMarket()) return KlineMarket::sh;
  if (isSzMarket()) return KlineMarket::sz;
  if (isUsMarket()) return KlineMarket::us;
  return KlineMarket::hk;
}

StockChartModel::StockChartModel(SetState setStateCallback, std::optional<bool> showLatestPriceLine,
                                 LoadMoreHandler loadMoreHandler, std::vector<int> maPeriods,
                                 std::optional<double> mainHeight, std::optional<double> maxLimit,
                                 std::optional<double> minLimit, KlineReq klineReq, KLineConfig config)
    : setState(std::move(setStateCallback)) {
  state.config = config;
  state.klineReq = std::move(klineReq);
  state.maxLimit = maxLimit;
  state.minLimit = minLimit;
  if (mainHeight) state.mainHeight = mainHeight;
  if (showLatestPriceLine) state.showLatestPriceLine = *showLatestPriceLine;
  state.maPeriods = std::move(maPeriods);
  state.loadMoreHandler = std::move(loadMoreHandler);
  if (!state.loadMoreHandler) {
    state.loadMoreHandler = [](KlineReq) -> QCoro::Task<KlineList> { co_return KlineList{}; };
  }
}

StockChartModel::StockChartModel(SetState setStateCallback, KlineReq klineReq, KLineConfig config)
    : StockChartModel(std::move(setStateCallback), std::nullopt, {}, {5, 10, 20, 30, 60, 120}, std::nullopt,
                      std::nullopt, std::nullopt, std::move(klineReq), config) {}

// Dropping the state stops a running fling with it.
StockChartModel::~StockChartModel() = default;

void StockChartModel::_Action::notify() const {
  if (_model.setState) _model.setState();
}

void StockChartModel::_Action::init(const InitValues& a) {
  _State& s = state();
  if (a.crossLineAutoClose) s.crossLineAutoClose = *a.crossLineAutoClose;
  if (a.crossLineFollowPrice) s.crossLineFollowPrice = *a.crossLineFollowPrice;
  if (a.elementStyle) s.elementStyle = *a.elementStyle;
  if (a.endIndex) s.endIndex = *a.endIndex;
  if (a.fullScreenHandler && *a.fullScreenHandler) s.fullScreenHandler = *a.fullScreenHandler;
  if (a.fullscreen) s.fullscreen = *a.fullscreen;
  if (a.klineReq) s.klineReq = *a.klineReq;
  if (a.mainIndicator) s.mainIndicator = *a.mainIndicator;
  if (a.maxLength) s.maxLength = *a.maxLength;
  if (a.minLengthLimit) s.minLengthLimit = *a.minLengthLimit;
  if (a.preClose) s.preClose = a.preClose;
  if (a.secondaryIndicators) s.secondaryIndicators = *a.secondaryIndicators;
  if (a.showLatestPriceLine) s.showLatestPriceLine = *a.showLatestPriceLine;
  if (a.showMaxMinValue) s.showMaxMinValue = *a.showMaxMinValue;
  if (a.showPreCloseLine) s.showPreCloseLine = *a.showPreCloseLine;
  if (a.startIndex) s.startIndex = *a.startIndex;
}

void StockChartModel::_Action::setMaxLimit(std::optional<double> price) { state().maxLimit = price; }

void StockChartModel::_Action::setMinLimit(std::optional<double> price) { state().minLimit = price; }

void StockChartModel::_Action::setPreClose(std::optional<double> price) {
  state().preClose = price;
  notify();
}

void StockChartModel::_Action::setKlineReq(const KlineReq& req) { state().klineReq = req; }

void StockChartModel::_Action::clearTapDown() {
  state().tapDowns.clear();
  notify();
}

int StockChartModel::_Action::setStartIndex(int index) {
  if (index < 0) return -1;
  state().startIndex = index;
  notify();
  return index;
}

int StockChartModel::_Action::setEndIndex(int index) {
  if (index < 0) return -1;
  state().endIndex = index;
  notify();
  return index;
}

bool StockChartModel::_Action::doScroll(int n, const KlineBars& bars) {
  const _State& s = state();
  const int last = lastRealIndex(bars);
  const int start = s.startIndex - n;
  const int end = s.endIndex - n;
  if (start > last || start < 0 || end > s.maxLength || end - start < kMinWindowSlots) return false;
  setStartIndex(start);
  setEndIndex(end);
  return true;
}

void StockChartModel::_Action::doScale(int n, const KlineBars& bars) {
  const _State& s = state();
  const int start = s.startIndex;
  const int end = s.endIndex;
  const int last = lastRealIndex(bars);
  const int maxLength = s.maxLength;
  // The anchors as this step uses them; the stored flags stay.
  bool keepStart = s.keepStartOnScale;
  bool keepEnd = s.keepEndOnScale;
  if (keepStart && keepEnd && end - start < s.windowSize) {
    keepEnd = false;
  } else if (end - last > 1 && keepStart) {
    keepStart = n <= 0;
    keepEnd = false;
  }
  int newStart = start - n;
  int newEnd = end + n;
  if (keepEnd) {
    newEnd = end;
  } else if (keepStart) {
    newStart = start;
  }
  std::optional<std::pair<int, int>> window;
  if (newStart >= 0 && newStart <= last && newEnd <= maxLength && newEnd - newStart >= kMinWindowSlots) {
    window = {newStart, newEnd};
  } else if (newStart <= 0 && newEnd >= kMinWindowSlots && newEnd <= maxLength) {
    window = {0, newEnd};
  } else if (newEnd >= maxLength && newStart >= 0 && newStart <= last && maxLength - newStart >= kMinWindowSlots) {
    window = {newStart, maxLength};
  }
  if (!window) return;
  setStartIndex(window->first);
  setEndIndex(window->second);
}

void StockChartModel::_Action::updateScale(const KlineBars& bars, double delta) {
  _State& s = state();
  if (!std::isfinite(delta)) return;
  s.scale = std::clamp(s.scale + 2 * delta, kMinScale, kMaxScale);
  const double k = std::floor(double(s.endIndex - s.startIndex) * (s.scale - 1.0));
  doScale(k < 0 ? 1 : -1, bars);
}

void StockChartModel::_Action::recoveryScale(const KlineBars& bars) {
  _State& s = state();
  s.scale = 1.0;
  const int start = std::max(s.maxLength - s.windowSize, 0);
  int end = lastRealIndex(bars) + 6;
  if (end - start < s.windowSize) end = start + s.windowSize;
  setStartIndex(start);
  setEndIndex(end);
}

void StockChartModel::_Action::horDragUpdate(const StockCandlePainter& painter, double dx) {
  // Before the first frame there is no slot width to count in.
  const double step = painter.elementWidth() + painter.elementGap();
  if (!std::isfinite(step) || !(step > 0) || !std::isfinite(dx)) return;
  const double slots = std::floor(dx / step);
  if (!std::isfinite(slots) || std::abs(slots) > 1e6) return;
  const int n = int(slots);
  if (n != 0) doScroll(n, painter.klineData());
}

void StockChartModel::_Action::setDragStart(bool starting, const KlineBars& bars) {
  _State& s = state();
  if (starting) {
    s.keepStartOnScale = s.startIndex <= 0;
    if (s.keepStartOnScale) s.startIndex = 0;
    s.keepEndOnScale = s.endIndex > lastRealIndex(bars);
  } else {
    s.dragAnchor = DragUpdateDetails{};
    s.keepStartOnScale = false;
    s.keepEndOnScale = false;
  }
  notify();
}

int StockChartModel::_Action::setDragUpdateDetails(const DragUpdateDetails& details, const StockCandlePainter& painter) {
  _State& s = state();
  const double anchorX = s.dragAnchor.localPosition.x();
  if (anchorX == 0 || !std::isfinite(anchorX)) {
    s.dragAnchor = details;
    return 0;
  }
  const int to = painter.xToElementIndex(details.localPosition.x());
  const int from = painter.xToElementIndex(anchorX);
  // No slot under either point (no frame yet, or no finite width): stay.
  if (to < 0 || from < 0) return 0;
  const int n = to - from;
  if (n != 0) {
    s.dragAnchor = details;
    doScroll(n, painter.klineData());
  }
  return n;
}

bool StockChartModel::_Action::setShowCrossLine(bool show) {
  state().showCrossLine = show;
  notify();
  return show;
}

void StockChartModel::_Action::setFullscreen(bool fullscreen) {
  if (state().fullscreen == fullscreen) return;
  state().fullscreen = fullscreen;
  notify();
}

void StockChartModel::_Action::setCanvasSize(QSizeF size) { state().canvasSize = size; }

LongPressMoveUpdateDetails StockChartModel::_Action::setLongPressMoveUpdateDetails(
    const LongPressMoveUpdateDetails& details) {
  state().crossLineX = details.localPosition.x();
  state().crossLineY = details.localPosition.y();
  notify();
  return details;
}

void StockChartModel::_Action::updateFixCrossLine() {
  state().internalState.isCrossLineFixed = !state().internalState.isCrossLineFixed;
  notify();
}

const std::vector<std::pair<QString, TapDownDetails>>& StockChartModel::_Action::setTapDown(
    int pointer, const TapDownDetails& details) {
  auto& taps = state().tapDowns;
  const QString key = tapDownKey(pointer);
  const auto it = std::find_if(taps.begin(), taps.end(), [&](const auto& e) { return e.first == key; });
  if (it != taps.end()) {
    it->second = details;
  } else {
    taps.emplace_back(key, details);
  }
  notify();
  return taps;
}

const std::vector<std::pair<QString, TapDownDetails>>& StockChartModel::_Action::removeTapDown(int pointer) {
  auto& taps = state().tapDowns;
  const QString key = tapDownKey(pointer);
  std::erase_if(taps, [&](const auto& e) { return e.first == key; });
  notify();
  return taps;
}

void StockChartModel::_Action::setTapUp(const std::optional<TapUpDetails>&) { notify(); }

void StockChartModel::_Action::setLongPressStart() { notify(); }

}  // namespace qorvi::kline
