// The capital distribution of one security as two rings over each other:
// the inflow order sizes anticlockwise from twelve o'clock in the rise colour
// (on the empty-ring colour, so a day without inflows still shows a ring),
// the outflow order sizes clockwise in the fall colour, each slice labelled
// with its share of inflow + outflow; the net flow in the middle.
#pragma once

#include "app/module/utils/charts/pie_chart/pie_chart.h"
#include "app/quote/models/capital_models.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

namespace qorvi::module::handicap {

// One slice: its amount and colour.
struct _ValueItem {
  double value = 0;
  QColor color;
};

class FundPieChart final : public QWidget {
  Q_OBJECT

public:
  explicit FundPieChart(quote::CapitalDistributionModel model, QWidget* parent = nullptr);

  [[nodiscard]] const quote::CapitalDistributionModel& model() const { return _model; }
  // Inflow total + outflow total and inflow − outflow, absent totals 0.
  [[nodiscard]] double total() const;
  [[nodiscard]] double net() const;
  // The slices with an amount above 0, extra large to small.
  [[nodiscard]] std::vector<_ValueItem> inFlows() const;
  [[nodiscard]] std::vector<_ValueItem> outFlows() const;
  // "净流入" for a net of 0 or more, else "净流出".
  [[nodiscard]] QString netLabelText() const;
  // |net| in the record's unit, "0.00".
  [[nodiscard]] QString netValueText() const;
  [[nodiscard]] QColor netValueColor() const;
  // The ring chart as built for the current theme.
  [[nodiscard]] charts::PieChart* chart() const { return _chart; }
  [[nodiscard]] charts::PieChartParams chartParams() const;

  [[nodiscard]] QSize sizeHint() const override { return {320, 176}; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();

  quote::CapitalDistributionModel _model;
  charts::PieChart* _chart = nullptr;
  QWidget* _centre = nullptr;
};

}  // namespace qorvi::module::handicap
