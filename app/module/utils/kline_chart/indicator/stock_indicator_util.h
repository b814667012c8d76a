// What the K-line chart calls to have its indicator values computed (after a
// load, a reload, loading older bars, a settings change, and with only the
// tail after a push, on this thread when the state kept of the newest bars
// reaches it).
#pragma once

#include "app/module/utils/kline_chart/indicator/new_indicator_computer_adapter.h"

namespace qorvi::kline::indicator {

struct StockIndicatorUtil {
  [[nodiscard]] static QCoro::Task<Expected<KlineList, Error>> calculate(
      KlineList klineData, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
      IndicatorOptions options = {}, IndicatorComputer* computer = nullptr, std::shared_ptr<IndicatorTail> tail = {}) {
    return NewIndicatorComputerAdapter::calculate(std::move(klineData), std::move(symbol), std::move(name),
                                                  std::move(indicators), std::move(options), computer, std::move(tail));
  }
  [[nodiscard]] static QCoro::Task<Expected<KlineBars, Error>> calculateTail(
      KlineBars bars, std::size_t from, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
      IndicatorOptions options = {}, IndicatorComputer* computer = nullptr, std::shared_ptr<IndicatorTail> tail = {}) {
    return NewIndicatorComputerAdapter::calculateTail(std::move(bars), from, std::move(symbol), std::move(name),
                                                      std::move(indicators), std::move(options), computer,
                                                      std::move(tail));
  }
  [[nodiscard]] static std::optional<KlineBars> calculateTailHere(const KlineBars& bars, std::size_t from,
                                                                  const QString& symbol, const QString& name,
                                                                  const std::vector<profile::ChartIndex>& indicators,
                                                                  const IndicatorOptions& options,
                                                                  IndicatorTail& tail) {
    return NewIndicatorComputerAdapter::calculateTailHere(bars, from, symbol, name, indicators, options, tail);
  }
};

}  // namespace qorvi::kline::indicator
