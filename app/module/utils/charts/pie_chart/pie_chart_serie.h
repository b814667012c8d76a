// One ring of a pie chart over data items of any type: each item's share of a
// full turn, its sector colour and leader-line colour, and the label of each
// value. The style is `PieChartSerieStyle::normal` merged with the given one.
#pragma once

#include "app/module/utils/charts/pie_chart/pie_chart_serie_style.h"

#include <QColor>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::charts {

// A sector's start and end angle, screen radians (clockwise from three o'clock).
struct SectorRange {
  double start = 0;
  double end = 0;
  friend bool operator==(const SectorRange&, const SectorRange&) = default;
};

// What the painters need of a series, whatever its item type.
class PieChartSerieBase {
public:
  PieChartSerieBase(const PieChartSerieStyle& style, bool isSkipDrawWhenEmpty)
      : _style(PieChartSerieStyle::normal().merge(style)), _skipEmpty(isSkipDrawWhenEmpty) {}
  virtual ~PieChartSerieBase() = default;
  PieChartSerieBase(const PieChartSerieBase&) = delete;
  PieChartSerieBase& operator=(const PieChartSerieBase&) = delete;

  [[nodiscard]] const PieChartSerieStyle& style() const { return _style; }
  [[nodiscard]] bool isSkipDrawWhenEmpty() const { return _skipEmpty; }
  // The value callback over every item, in order.
  [[nodiscard]] const std::vector<double>& values() const;
  // One range per value, gaps of asin(span / R) on each side taken out; none
  // when the values leave no room (sum 0, span beyond the radius, NaN).
  [[nodiscard]] std::vector<SectorRange> sectorRanges() const;

  // The sector's fill and leader-line colours, falling back to the style's.
  [[nodiscard]] QColor sectorColor(size_t index) const;
  [[nodiscard]] QColor leaderLineColor(size_t index) const;
  [[nodiscard]] virtual QString label(double value) const = 0;

protected:
  [[nodiscard]] virtual size_t itemCount() const = 0;
  [[nodiscard]] virtual double valueAt(size_t index) const = 0;
  [[nodiscard]] virtual std::optional<QColor> colorAt(size_t index) const = 0;
  [[nodiscard]] virtual std::optional<QColor> lineColorAt(size_t index) const = 0;

private:
  PieChartSerieStyle _style;
  bool _skipEmpty;
  mutable std::optional<std::vector<double>> _values;
};

using PieChartSeries = std::vector<std::shared_ptr<const PieChartSerieBase>>;

template <class T>
class PieChartSerie final : public PieChartSerieBase {
public:
  using ValueFn = std::function<double(const T& item, int index)>;
  using ColorFn = std::function<std::optional<QColor>(const T& item, int index)>;
  using LabelFn = std::function<QString(double value)>;

  struct Params {
    std::vector<T> data;
    ValueFn value;
    PieChartSerieStyle style;
    ColorFn color;
    // The leader line's colour.
    ColorFn lineColor;
    LabelFn label;
    bool isSkipDrawWhenEmpty = true;
  };

  explicit PieChartSerie(Params params)
      : PieChartSerieBase(params.style, params.isSkipDrawWhenEmpty),
        _data(std::move(params.data)),
        _value(std::move(params.value)),
        _color(std::move(params.color)),
        _lineColor(std::move(params.lineColor)),
        _label(std::move(params.label)) {}

  [[nodiscard]] static std::shared_ptr<const PieChartSerie<T>> make(Params params) {
    return std::make_shared<const PieChartSerie<T>>(std::move(params));
  }

  [[nodiscard]] const std::vector<T>& data() const { return _data; }
  // A value without a label callback shows as its shortest number text.
  [[nodiscard]] QString label(double value) const override;

protected:
  [[nodiscard]] size_t itemCount() const override { return _data.size(); }
  [[nodiscard]] double valueAt(size_t i) const override { return _value ? _value(_data[i], int(i)) : 0.0; }
  [[nodiscard]] std::optional<QColor> colorAt(size_t i) const override {
    return _color ? _color(_data[i], int(i)) : std::nullopt;
  }
  [[nodiscard]] std::optional<QColor> lineColorAt(size_t i) const override {
    return _lineColor ? _lineColor(_data[i], int(i)) : std::nullopt;
  }

private:
  std::vector<T> _data;
  ValueFn _value;
  ColorFn _color;
  ColorFn _lineColor;
  LabelFn _label;
};

[[nodiscard]] QString pieValueText(double value);

template <class T>
QString PieChartSerie<T>::label(double value) const {
  return _label ? _label(value) : pieValueText(value);
}

}  // namespace qorvi::charts
