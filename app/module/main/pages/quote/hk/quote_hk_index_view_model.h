// The Hong Kong tab's state: its twelve sub-tabs and the bar's tab
// controller. Other pages move the tab through setTabSelectTab (the blocks'
// "查看全部" links, the warrants statistics); a warrant page jump opens the
// warrants centre, also one published before the bar existed.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/subscription.h"

#include <QPointer>
#include <array>

namespace qorvi::module::main {

class QuoteHKIndexViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  QuoteHKIndexViewModel();
  ~QuoteHKIndexViewModel() override;

  [[nodiscard]] const std::array<core::QuoteHKCategory, 12>& categories() const;
  [[nodiscard]] ui::TabController* tabController() const { return _controller; }
  [[nodiscard]] bool hasPageJumpSubscription() const { return _pageJump.active(); }

  // Once, by the bar when its controller exists: page jumps move it from now on.
  void setTabController(ui::TabController* controller);
  // Moves the bar to `category`; nothing while the bar has no controller.
  void setTabSelectTab(core::QuoteHKCategory category);

  void dispose();

private:
  QPointer<ui::TabController> _controller;
  streams::Subscription _pageJump;
};

}  // namespace qorvi::module::main
