// The US tab's state: its five sub-tabs and the bar's tab controller. The
// top bar and the hot-ranking card's "查看全部" move the tab through
// switchToCategory.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QPointer>
#include <array>

namespace qorvi::module::main {

class QuoteUSIndexViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  [[nodiscard]] const std::array<core::QuoteUSCategory, 5>& categories() const;
  [[nodiscard]] ui::TabController* tabController() const { return _controller; }

  // Once, by the page when its controller exists.
  void setTabController(ui::TabController* controller) { _controller = controller; }
  // Moves the bar to `category`; nothing while the page has no controller.
  void switchToCategory(core::QuoteUSCategory category);
  // The US tab's view model above `context` shows `category`; false when there is none.
  static bool switchFrom(QWidget* context, core::QuoteUSCategory category);

private:
  QPointer<ui::TabController> _controller;
};

}  // namespace qorvi::module::main
