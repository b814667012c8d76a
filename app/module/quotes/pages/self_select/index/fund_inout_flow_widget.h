// The panel's second column: the update time, then the inflow and outflow
// bars of the panel's record in a 210-px box. Reads the nearest
// FundFlowsViewModel and rebuilds when it notifies.
#pragma once

#include <QWidget>

namespace qorvi::module::handicap {
class FundInOutflow;
}

namespace qorvi::module::quotes {

class FundFlowsViewModel;

class FundInoutFlowWidget final : public QWidget {
  Q_OBJECT

public:
  explicit FundInoutFlowWidget(QWidget* parent);

  // "更新时间: <time>", "--" without one.
  [[nodiscard]] QString updateText() const;
  [[nodiscard]] handicap::FundInOutflow* bars() const { return _bars; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void rebuild();
  void layoutBars();

  FundFlowsViewModel& _model;
  handicap::FundInOutflow* _bars = nullptr;
};

}  // namespace qorvi::module::quotes
