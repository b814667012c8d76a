// The panel's first column: "资金分布" with the unit under it, then the
// distribution ring of the panel's record. Reads the nearest
// FundFlowsViewModel and rebuilds when it notifies.
#pragma once

#include <QWidget>

namespace qorvi::module::handicap {
class FundPieChart;
}

namespace qorvi::module::quotes {

class FundFlowsViewModel;

class FundPieChartWidget final : public QWidget {
  Q_OBJECT

public:
  explicit FundPieChartWidget(QWidget* parent);

  [[nodiscard]] QString titleText() const;
  [[nodiscard]] handicap::FundPieChart* pieChart() const { return _pie; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void layoutChart();

  FundFlowsViewModel& _model;
  QString _title;
  handicap::FundPieChart* _pie = nullptr;
};

}  // namespace qorvi::module::quotes
