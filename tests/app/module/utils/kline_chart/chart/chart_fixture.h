// The two view models of one chart over a made-up bar list, with a counter of
// the repaints they ask for, for the view-model, controller and surface tests.
#pragma once

#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"

#include <QDate>
#include <memory>

namespace qorvi::kline::testing {

// `real` daily candles from 2024-01-02, then `placeholders` empty slots.
inline std::shared_ptr<const KlineList> barList(int real, int placeholders = 0, QDate from = QDate(2024, 1, 2)) {
  auto list = std::make_shared<KlineList>();
  QDateTime t(from, QTime(0, 0));
  for (int i = 0; i < real; ++i) {
    const double close = 100 + (i % 9) - 4;
    list->push_back(
        std::make_shared<const KlineVO>(KlineVO(t, close + 2, close - 2, close - 1, close, close - 1, 1e6, 1e8)));
    t = t.addDays(1);
  }
  for (int i = 0; i < placeholders; ++i) {
    list->push_back(std::make_shared<const KlineVO>(KlineVO::fillXAxis(t)));
    t = t.addDays(1);
  }
  return list;
}

inline KlineReq dayReq(const QString& symbol = QStringLiteral("00700.hk"), KlineType type = KlineType::day) {
  KlineReq req;
  req.symbol = symbol;
  req.type = type;
  return req;
}

struct ChartModels {
  explicit ChartModels(KlineReq req = dayReq())
      : chart([this] { ++repaints; }, std::nullopt, {}, {5, 10, 20, 30, 60, 120}, std::nullopt, std::nullopt,
              std::nullopt, req, kDefaultKLineConfig),
        price([this] { ++repaints; }, QStringLiteral("v3")) {}

  // Shows `bars` with the window [start, end) and maxLength `max`.
  void show(std::shared_ptr<const KlineList> bars, int start, int end, int max, int windowSize = 90) {
    price.state.klineData = std::make_shared<const KlineBars>(std::move(bars));
    chart.state.startIndex = start;
    chart.state.endIndex = end;
    chart.state.maxLength = max;
    chart.state.windowSize = windowSize;
  }
  [[nodiscard]] const KlineBars& bars() const { return *price.state.klineData; }
  [[nodiscard]] std::pair<int, int> window() const { return {chart.state.startIndex, chart.state.endIndex}; }

  int repaints = 0;
  StockChartModel chart;
  StockPriceModel price;
};

}  // namespace qorvi::kline::testing
