// The left panel of the industry and concept page: a 32-high header with the
// tabs "行业" and "概念" and, while the pointer is over the panel, a refresh
// button for the plate tables; below, the table of the tab shown. Only that
// table exists: switching tabs makes the other one anew (its first page, its
// first plate) and drops the one left. The tab follows the market tab's
// ProportionControllerViewModel (an overview's "查看全部"), whose latest index
// is replayed, and every tab change is published on the page's
// tabIndexEvents.
#pragma once

#include "app/core/enums/market_enums.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class CustomTabBar;
class MouseDetector;
class RefreshLoadingButton;
class TabController;
}  // namespace qorvi::ui

namespace qorvi::module::main {

class ProportionControllerViewModel;
class ProportionLeftListContainer;

struct ProportionLeftPageStyle {
  static constexpr int kHeaderHeight = 32;
  static constexpr int kTrailingInset = 8;
};

class ProportionLeftPage final : public QWidget {
  Q_OBJECT

public:
  // `tabSource`: the market tab's controller when the owner has it; else it
  // is looked up above the panel.
  explicit ProportionLeftPage(core::MarketType market, ProportionControllerViewModel* tabSource = nullptr,
                              QWidget* parent = nullptr);
  ~ProportionLeftPage() override;

  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] ui::CustomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::RefreshLoadingButton* refreshButton() const { return _refresh; }
  // The table of the tab shown.
  [[nodiscard]] ProportionLeftListContainer* list() const { return _list; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // Follows the market tab's controller once it is found above the panel.
  void bindTabSource(ProportionControllerViewModel* source);
  void showTab(int index);

  core::MarketType _market;
  ui::TabController* _controller = nullptr;
  ui::CustomTabBar* _tabs = nullptr;
  ui::RefreshLoadingButton* _refresh = nullptr;
  QWidget* _body = nullptr;
  QPointer<ProportionLeftListContainer> _list;
  int _shown = -1;
  bool _bound = false;
  streams::Subscription _tabSource;
};

}  // namespace qorvi::module::main
