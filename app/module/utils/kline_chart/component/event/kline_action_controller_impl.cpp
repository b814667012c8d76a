#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"

#include "app/module/utils/kline_chart/component/utils/kline_compute_state.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "async/spawn.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>

namespace qorvi::kline {

namespace {

bool usableWidth(double w) { return std::isfinite(w) && w > 0; }

}  // namespace

KLineActionControllerImpl::KLineActionControllerImpl(StockChartModel& chartModel, StockPriceModel& priceModel)
    : _chart(chartModel), _price(priceModel) {}

KLineActionControllerImpl::~KLineActionControllerImpl() { *_alive = false; }

bool KLineActionControllerImpl::isTimeSharing() const { return _chart.state.isTrendOrTrendFive(); }

void KLineActionControllerImpl::rebuild() const {
  if (_chart.setState) _chart.setState();
}

void KLineActionControllerImpl::zoomIn() { _chart.action.doScale(-kZoomStep, *_price.state.klineData); }

void KLineActionControllerImpl::zoomOut() { _chart.action.doScale(kZoomStep, *_price.state.klineData); }

void KLineActionControllerImpl::recoverZoom() { _chart.action.recoveryScale(*_price.state.klineData); }

std::pair<int, int> KLineActionControllerImpl::getStartEndIndex() const {
  const int n = int(_price.state.klineData->size());
  if (isTimeSharing()) return {n, 0};
  const auto& s = _chart.state;
  const int end = (s.endIndex < 0 || s.endIndex > n) ? n : s.endIndex;
  int start = s.startIndex;
  if (start >= end) start = end - 1;
  if (start < 0) start = 0;
  return {end, start};
}

double KLineActionControllerImpl::elementWidth() const {
  const auto [end, start] = getStartEndIndex();
  const int slots = isTimeSharing() ? int(_price.state.klineData->size()) : end - start;
  if (slots <= 0) return std::numeric_limits<double>::quiet_NaN();
  return _chart.state.canvasSize.width() / double(slots);
}

double KLineActionControllerImpl::yAxisWidth() const {
  const auto [end, start] = getStartEndIndex();
  const KlineBars& bars = *_price.state.klineData;
  KlineList store;
  const std::span<const KlineVOPtr> window = bars.range(std::size_t(std::max(0, start)), std::size_t(std::max(0, end)), store);
  return YAxisWidthCalculator::calculate(_chart.state.config, window, isTimeSharing(), _chart.state.market(),
                                         _chart.state.securityType());
}

int KLineActionControllerImpl::xIndexInData(double x, double w) const {
  if (!usableWidth(w) || !std::isfinite(x)) return -1;
  const double slot = std::floor(x / w);
  if (std::abs(slot) > 1e9) return -1;
  return int(slot) + (isTimeSharing() ? 0 : _chart.state.startIndex);
}

void KLineActionControllerImpl::crossLineMoveLeft() {
  auto& s = _chart.state;
  if (!s.showCrossLine) return;
  const double a = yAxisWidth();
  const double x = s.crossLineX;
  const double w = elementWidth();
  if (!usableWidth(w)) return;
  if (x - a - w < 0) {
    if (s.startIndex > 0) {
      --s.startIndex;
      --s.endIndex;
      rebuild();
    }
  } else {
    const int last = lastRealIndex(*_price.state.klineData);
    const int c = xIndexInData(x - a, w);
    if (c > last) {
      const int start = isTimeSharing() ? 0 : s.startIndex;
      s.crossLineX = double(last - start) * w + a - w / 2;
    } else {
      s.crossLineX -= w;
    }
  }
  async::spawn(handleLoadMore());
  rebuild();
}

void KLineActionControllerImpl::crossLineMoveRight() {
  auto& s = _chart.state;
  if (!s.showCrossLine || s.crossLineX == -1) return;
  const double a = yAxisWidth();
  const double x = s.crossLineX;
  const double w = elementWidth();
  if (!usableWidth(w)) return;
  const int c = xIndexInData(x - a, w);
  if (c >= lastRealIndex(*_price.state.klineData)) return;
  if (x - a + w >= s.canvasSize.width()) {
    ++s.startIndex;
    ++s.endIndex;
  } else {
    s.crossLineX += w;
  }
  rebuild();
}

int KLineActionControllerImpl::loadMoreThreshold(int n) { return std::clamp(n / 5, 50, 100); }

QCoro::Task<void> KLineActionControllerImpl::handleLoadMore() {
  if (isTimeSharing()) co_return;
  auto& s = _chart.state;
  const KlineBars& bars = *_price.state.klineData;
  if (s.startIndex > loadMoreThreshold(int(bars.size())) || s.isLoadingMore) co_return;
  s.isLoadingMore = true;
  const std::weak_ptr<bool> alive = _alive;
  const KlineReq asked = s.klineReq;
  const KlineVOPtr oldest = bars.empty() ? nullptr : bars.front();
  // The handler is kept in this frame: a reload may replace the model's.
  const LoadMoreHandler handler = s.loadMoreHandler;
  KlineList fetched;
  try {
    fetched = co_await handler(asked);
  } catch (...) {
    if (!alive.expired()) _chart.state.isLoadingMore = false;
    throw;
  }
  if (alive.expired()) co_return;
  s.isLoadingMore = false;
  if (fetched.empty()) co_return;
  const KlineBars& now = *_price.state.klineData;
  const std::size_t k = fetched.size();
  // Applied only when the chart still shows what was asked for and the
  // answer sits in front of the bars it was asked before.
  const bool prepended = now.size() >= k && now.front() == fetched.front() &&
                         (!oldest || (now.size() > k && now[k] == oldest));
  if (!sameSelection(asked, s.klineReq) || !prepended) co_return;
  s.startIndex += int(k);
  s.endIndex += int(k);
  s.maxLength += int(k);
  rebuild();
}

}  // namespace qorvi::kline
