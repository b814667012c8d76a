// The body of the IPO centre: makes the centre's view model and a controller
// of the four tabs starting on `tabIndex`, offers the view model to the
// screens below, starts it after the first frame, and shows the tab host on
// the store's tab.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class TabController;
}

namespace qorvi::module::ipo {

class IPOCenterViewModel;
class IpoCenterWidget;

class HkStocks final : public QWidget {
  Q_OBJECT

public:
  explicit HkStocks(int tabIndex, QWidget* parent = nullptr);
  // With its own view model (tests and benches hand one in on a fake clock).
  HkStocks(int tabIndex, std::unique_ptr<IPOCenterViewModel> model, QWidget* parent);
  ~HkStocks() override;

  [[nodiscard]] int tabIndex() const { return _tabIndex; }
  [[nodiscard]] IPOCenterViewModel& viewModel() const { return *_model; }
  [[nodiscard]] ui::TabController* tabController() const { return _controller; }
  [[nodiscard]] IpoCenterWidget* centerWidget() const { return _center; }
  // initState has run (after the first frame).
  [[nodiscard]] bool isStarted() const { return _started; }

private:
  int _tabIndex;
  std::unique_ptr<IPOCenterViewModel> _model;
  ui::TabController* _controller;
  QPointer<IpoCenterWidget> _center;
  bool _started = false;
};

}  // namespace qorvi::module::ipo
