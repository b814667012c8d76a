// The panel's third column: "资金流向" with the "查看明细" link, then the
// day's fund-flow chart. The whole column is one click target: a click
// anywhere, the chart included, opens the company data window on its
// fund-flow tab.
#pragma once

#include <QWidget>

namespace qorvi::module::handicap {
class FundFlows;
}

namespace qorvi::module::quotes {

class FundFlowsViewModel;

class FundFlowsWidget final : public QWidget {
  Q_OBJECT

public:
  explicit FundFlowsWidget(QWidget* parent);

  [[nodiscard]] handicap::FundFlows* flows() const { return _flows; }
  [[nodiscard]] qreal headerHeight() const;
  // The click's action: the company data window, tab 0, and the click event.
  void openDetails();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void watchClicks(QObject* object);

  FundFlowsViewModel& _model;
  handicap::FundFlows* _flows = nullptr;
};

}  // namespace qorvi::module::quotes
