// One line of a line chart over data items of any type. The points are read
// from the items once, on first use, and kept for the life of the series: a
// chart whose data changes is given new series objects.
#pragma once

#include "app/module/utils/charts/line_chart/line_chart_style.h"
#include "app/module/utils/charts/line_chart/range.h"

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::charts {

// What the chart's painters and layout manager need of a series, whatever its
// item type.
class LineChartSerieBase {
public:
  explicit LineChartSerieBase(LineChartSerieStyle style) : _style(std::move(style)) {}
  virtual ~LineChartSerieBase() = default;
  LineChartSerieBase(const LineChartSerieBase&) = delete;
  LineChartSerieBase& operator=(const LineChartSerieBase&) = delete;

  [[nodiscard]] const LineChartSerieStyle& style() const { return _style; }
  // (x, y) in data units, one per item in data order; NaN where a callback gave NaN.
  [[nodiscard]] const std::vector<QPointF>& points() const;
  // Smallest to largest x (or y), NaN left out; (-inf, +inf) without items.
  [[nodiscard]] Range xRange() const;
  [[nodiscard]] Range yRange() const;
  // The item whose x lies nearest to `point`'s x (y does not count); of equally
  // near items the later one. None for a series without items.
  [[nodiscard]] std::optional<size_t> nearestIndex(QPointF point) const;

  // Whether the series takes part in the cross-hair's snapping.
  [[nodiscard]] virtual bool hasOnSelected() const = 0;
  // Tells the selection callback the item at `index`.
  virtual void select(size_t index) const = 0;

protected:
  [[nodiscard]] virtual size_t itemCount() const = 0;
  [[nodiscard]] virtual QPointF pointAt(size_t index) const = 0;
  // The points read already (one per item, as pointAt gives them).
  void givePoints(std::vector<QPointF> points) { _points = std::move(points); }

private:
  void ensurePoints() const;

  LineChartSerieStyle _style;
  mutable std::optional<std::vector<QPointF>> _points;
  mutable bool _rangesKnown = false;
  mutable Range _xRange;
  mutable Range _yRange;
};

using LineChartSeries = std::vector<std::shared_ptr<const LineChartSerieBase>>;

template <class T>
class LineChartSerie final : public LineChartSerieBase {
public:
  using ValueFn = std::function<double(const T& item, int index)>;
  using SelectFn = std::function<void(const T& item)>;

  struct Params {
    LineChartSerieStyle style;
    std::vector<T> data;
    ValueFn xValue;
    ValueFn yValue;
    SelectFn onSelected;
    // The items' points when the owner has them already (one per item, what
    // xValue and yValue give): a chart rebuilt many times a second then
    // reads no item through the callbacks.
    std::optional<std::vector<QPointF>> points;
  };

  explicit LineChartSerie(Params params)
      : LineChartSerieBase(std::move(params.style)),
        _data(std::move(params.data)),
        _xValue(std::move(params.xValue)),
        _yValue(std::move(params.yValue)),
        _onSelected(std::move(params.onSelected)) {
    if (params.points && params.points->size() == _data.size()) givePoints(std::move(*params.points));
  }

  [[nodiscard]] static std::shared_ptr<const LineChartSerie<T>> make(Params params) {
    return std::make_shared<const LineChartSerie<T>>(std::move(params));
  }

  [[nodiscard]] const std::vector<T>& data() const { return _data; }

  // The nearest item and its point, as nearestIndex.
  [[nodiscard]] std::optional<std::pair<T, QPointF>> nearest(QPointF point) const {
    const std::optional<size_t> i = nearestIndex(point);
    if (!i) return std::nullopt;
    return std::make_pair(_data[*i], points()[*i]);
  }

  [[nodiscard]] bool hasOnSelected() const override { return static_cast<bool>(_onSelected); }
  void select(size_t index) const override {
    if (_onSelected && index < _data.size()) _onSelected(_data[index]);
  }

protected:
  [[nodiscard]] size_t itemCount() const override { return _data.size(); }
  [[nodiscard]] QPointF pointAt(size_t index) const override {
    const int i = static_cast<int>(index);
    return {_xValue(_data[index], i), _yValue(_data[index], i)};
  }

private:
  std::vector<T> _data;
  ValueFn _xValue;
  ValueFn _yValue;
  SelectFn _onSelected;
};

}  // namespace qorvi::charts
