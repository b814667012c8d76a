// Seeded bar series and a synchronous runner of the worker side, for the
// indicator tests.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_cache.h"
#include "app/module/utils/kline_chart/indicator/work/all_worker.h"
#include "app/module/utils/kline_chart/indicator/work/dmi_worker.h"
#include "reference_formulas.h"

#include <QDate>
#include <QTime>
#include <random>
#include <vector>

namespace indicator_test {

using namespace qorvi::kline::indicator;
using qorvi::Expected;

inline const std::vector<IndicatorType> kAllTypes{
    IndicatorType::ma,  IndicatorType::boll, IndicatorType::ema, IndicatorType::sar, IndicatorType::macd, IndicatorType::kdj,
    IndicatorType::rsi, IndicatorType::dmi,  IndicatorType::wr,  IndicatorType::obv, IndicatorType::mavol};

inline QDateTime barTime(int index) {
  return qorvi::kline::klineTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(static_cast<qint64>(index) * 86400);
}

// A random walk of daily bars: the close moves a little, high and low lie
// around open and close, the volume is a whole number.
class SeriesMaker {
public:
  explicit SeriesMaker(unsigned seed) : _rng(seed) {}

  RawModel bar(int index) {
    std::uniform_real_distribution<double> move(-1.5, 1.5);
    std::uniform_real_distribution<double> wick(0, 1.0);
    std::uniform_int_distribution<int> volume(1000, 90000);
    const double open = _last;
    const double close = std::max(1.0, open + move(_rng));
    _last = close;
    RawModel r;
    r.time = barTime(index);
    r.close = close;
    r.high = std::max(open, close) + wick(_rng);
    r.low = std::min(open, close) - wick(_rng);
    r.volume = volume(_rng);
    return r;
  }
  std::vector<RawModel> bars(int from, int count) {
    std::vector<RawModel> out;
    for (int i = 0; i < count; ++i) out.push_back(bar(from + i));
    return out;
  }
  double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(_rng); }
  int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(_rng); }

private:
  std::mt19937 _rng;
  double _last = 100;
};

inline reference::Series seriesOf(const std::vector<RawModel>& raws) {
  reference::Series s;
  for (const auto& r : raws) {
    s.close.push_back(r.close);
    s.high.push_back(r.high);
    s.low.push_back(r.low);
    s.volume.push_back(r.volume);
  }
  return s;
}

inline Request requestOf(std::vector<RawModel> raws, QString symbol = QStringLiteral("00700.hk"),
                         QString type = QStringLiteral("day"), bool tail = false, QString adjustment = {}) {
  Request r;
  static int next = 0;
  r.id = QStringLiteral("req-%1").arg(++next);
  r.symbol = std::move(symbol);
  r.type = std::move(type);
  r.data = std::move(raws);
  r.tail = tail;
  r.adjustment = std::move(adjustment);
  return r;
}

// Runs one computation on the given cache, as the worker thread would.
struct Pass {
  Expected<Response, Error> result;
  int computedBars = 0;
};

inline Pass runPass(IndicatorCache& cache, Request request, std::vector<IndicatorType> types = kAllTypes) {
  AllWorker worker(std::move(request), std::move(types));
  Pass pass{worker.run(cache), 0};
  pass.computedBars = worker.computedBars();
  return pass;
}

}  // namespace indicator_test
