#include "app/module/utils/charts/mini_chart/mini_series.h"

#include <cmath>

namespace qorvi::charts {

namespace {

// "yyyy-MM-dd HH:mm:ss", as every bar push writes its date, read without the
// general ISO reader; anything else goes through the model's own reader.
std::optional<QDateTime> pushTime(const quote::KlineModel& push) {
  if (!push.date) return std::nullopt;
  const QString& t = *push.date;
  if (t.size() == 19 && t[4] == u'-' && t[7] == u'-' && t[10] == u' ' && t[13] == u':' && t[16] == u':') {
    const auto number = [&](int from, int length) {
      int v = 0;
      for (int i = from; i < from + length; ++i) {
        const int d = t[i].unicode() - u'0';
        if (d < 0 || d > 9) return -1;
        v = v * 10 + d;
      }
      return v;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (date.isValid() && time.isValid()) return QDateTime(date, time);
  }
  return push.getDate();
}

}  // namespace

int MiniSeries::getPointCount(core::MarketType market, bool halfDay) {
  switch (market) {
    case core::MarketType::us: return halfDay ? 42 : 78;
    case core::MarketType::sh:
    case core::MarketType::sz: return 48;
    case core::MarketType::hk:
    case core::MarketType::unknown: break;
  }
  return halfDay ? 30 : 66;
}

void MiniSeries::setModel(const quote::MiniTimeSharingModel& model) {
  _symbol = model.symbol.value_or(QString());
  _preClose = model.preClose;
  auto points = std::make_shared<std::vector<DataModel>>();
  if (model.trends) {
    points->reserve(model.trends->size());
    for (const quote::Trend& trend : *model.trends) {
      if (!trend.price || !std::isfinite(*trend.price)) continue;
      points->push_back({trend.dateTime(), *trend.price});
    }
  }
  _points = std::move(points);
  _dirty = true;
  _imageValid = false;
}

double MiniSeries::pushValue(double close) {
  // Half away from zero at the third decimal, as formatting with three
  // fraction digits does; the nudge keeps 1.0005 (stored just below) rounding up.
  const double scaled = close * 1000.0;
  const double rounded = std::round(scaled + std::copysign(1e-9 * std::max(1.0, std::fabs(scaled)), scaled));
  return rounded / 1000.0;
}

bool MiniSeries::update(const quote::KlineModel& push) {
  if (!push.symbol || *push.symbol != _symbol) return false;
  if (!push.close || !std::isfinite(*push.close)) return false;
  const std::optional<QDateTime> time = pushTime(push);
  if (!time) return false;
  const double value = pushValue(*push.close);
  auto next = std::make_shared<std::vector<DataModel>>(*_points);
  bool matched = false;
  for (DataModel& p : *next) {
    if (p.time && *p.time == *time) {
      if (p.value == value) return false;  // the same push again: nothing to redraw
      p.value = value;
      matched = true;
    }
  }
  if (!matched) {
    next->push_back({time, value});
    // Appending in order is the common case; only an older time needs a sort.
    if (next->size() > 1 && (*next)[next->size() - 2].compare(next->back()) > 0) sortPoints(*next);
  }
  _points = std::move(next);
  _dirty = true;
  _imageValid = false;
  return true;
}

void MiniSeries::setPointCount(int count) {
  if (count == _pointCount) return;
  _pointCount = count;
  _dirty = true;
  _imageValid = false;
}

const MiniChartState& MiniSeries::stateFor(QSizeF size) {
  if (_dirty || size != _builtFor) {
    _state.rebuild(*_points, _pointCount, _preClose, size);
    _builtFor = size;
    _dirty = false;
    ++_rebuilds;
  }
  return _state;
}

}  // namespace qorvi::charts
