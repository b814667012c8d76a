#include "app/module/utils/charts/mini_chart/mini_series.h"

#include <cmath>

namespace qorvi::charts {

namespace {

// A push's wall-clock time read from "yyyy-MM-dd HH:mm:ss", as every bar
// push writes its date, without the general ISO reader and without making a
// QDateTime: a local-time QDateTime consults the time-zone database when it
// is made and when it is compared, which would cost more than the rest of a
// push together.
struct WallTime {
  QDate date;
  QTime time;
};

std::optional<WallTime> wallTimeOf(const QString& t) {
  if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':') {
    return std::nullopt;
  }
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
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return WallTime{date, time};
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
  _tailOnly = false;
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
  const std::optional<WallTime> wall = push.date ? wallTimeOf(*push.date) : std::nullopt;
  // Made only when a point must be compared as a moment or a point is added.
  std::optional<QDateTime> time;
  if (!wall) {
    time = push.getDate();
    if (!time) return false;
  }
  const auto moment = [&]() -> const QDateTime& {
    if (!time) time = QDateTime(wall->date, wall->time);
    return *time;
  };
  const auto matches = [&](const DataModel& p) {
    if (!p.time) return false;
    if (wall && p.time->timeSpec() == Qt::LocalTime) return p.time->time() == wall->time && p.time->date() == wall->date;
    return *p.time == moment();
  };
  const double value = pushValue(*push.close);
  const std::vector<DataModel>& points = *_points;
  // Every point of the push's time takes its value; one already holding it
  // means the same push again, nothing to redraw.
  std::size_t matched = 0;
  std::size_t last = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!matches(points[i])) continue;
    if (points[i].value == value) return false;
    ++matched;
    last = i;
  }
  auto next = std::make_shared<std::vector<DataModel>>(points);
  if (matched > 0) {
    for (std::size_t i = 0; i <= last; ++i) {
      if (matches((*next)[i])) (*next)[i].value = value;
    }
  } else {
    next->push_back({moment(), value});
    // Appending in order is the common case; only an older time needs a sort.
    if (next->size() > 1 && (*next)[next->size() - 2].compare(next->back()) > 0) sortPoints(*next);
  }
  // The newest point alone took a new value: the paths may move just their
  // tail, unless something else already asks for them to be worked out again.
  _tailOnly = !_dirty && matched == 1 && last + 1 == points.size();
  _points = std::move(next);
  _dirty = true;
  _imageValid = false;
  return true;
}

void MiniSeries::setPointCount(int count) {
  if (count == _pointCount) return;
  _pointCount = count;
  _tailOnly = false;
  _dirty = true;
  _imageValid = false;
}

const MiniChartState& MiniSeries::stateFor(QSizeF size) {
  if (_dirty && _tailOnly && size == _builtFor && !_points->empty() && _state.moveLast(_points->back().value)) {
    _dirty = false;
    _tailOnly = false;
    ++_rebuilds;
  } else if (_dirty || size != _builtFor) {
    _tailOnly = false;
    _state.rebuild(*_points, _pointCount, _preClose, size);
    _builtFor = size;
    _dirty = false;
    ++_rebuilds;
  }
  return _state;
}

}  // namespace qorvi::charts
