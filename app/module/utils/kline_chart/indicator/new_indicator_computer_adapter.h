// The chart's entry to the indicator computation: its bars in, the same bars
// with their indicator values out. Bars are immutable and shared, so the
// answer is a new list in which every computed bar is a fresh copy; the
// caller decides whether the answer still applies to what it shows.
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/indicator/indicator_computer.h"
#include "app/module/utils/kline_chart/indicator/indicator_tail.h"
#include "app/module/utils/kline_chart/model/kline_bars.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"
#include "expected/expected.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::kline::indicator {

struct IndicatorOptions {
  // What makes two charts of one security and period differ (the price
  // adjustment, the US session); each keeps its own history in the worker.
  QString adjustment;
  QString phase;
  // After a push: compute only the bars from this index on, continuing the
  // history the worker kept. When that history is gone the whole list is
  // computed once instead.
  std::optional<std::size_t> tailFrom;
};

struct NewIndicatorComputerAdapter {
  // Bars from the first placeholder on are left as they are. Fails with the
  // worker's error; the bars are then not touched.
  [[nodiscard]] static QCoro::Task<Expected<KlineList, Error>> calculate(
      KlineList klineData, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
      IndicatorOptions options = {}, IndicatorComputer* computer = nullptr,
      std::shared_ptr<IndicatorTail> tail = {});
  // After a push: only the bars from `from` up to the first placeholder after
  // it are sent, continuing the history the worker kept, and only they are
  // copied; the answer shares everything before them with `bars`. When that
  // history is gone (or `from` is 0) the whole list is computed once instead.
  // With `tail`, each computation's values of the newest bars are kept there
  // and the tail starts no later than the bars computed on this thread.
  [[nodiscard]] static QCoro::Task<Expected<KlineBars, Error>> calculateTail(
      KlineBars bars, std::size_t from, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
      IndicatorOptions options = {}, IndicatorComputer* computer = nullptr,
      std::shared_ptr<IndicatorTail> tail = {});
  // The same on this thread, at once, from what `tail` kept of the bars
  // before `from`; nothing when it cannot (the worker computes it then).
  [[nodiscard]] static std::optional<KlineBars> calculateTailHere(const KlineBars& bars, std::size_t from,
                                                                  const QString& symbol, const QString& name,
                                                                  const std::vector<profile::ChartIndex>& indicators,
                                                                  const IndicatorOptions& options,
                                                                  IndicatorTail& tail);
};

}  // namespace qorvi::kline::indicator
