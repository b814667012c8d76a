// The mainland tab's state: its eight sub-tabs and the bar's tab controller.
// The industry and concept block's "查看全部" moves the tab through
// setTabSelectTab.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QPointer>
#include <array>

namespace qorvi::module::main {

class QuoteHSIndexViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  [[nodiscard]] const std::array<core::QuoteHSCategory, 8>& categories() const;
  [[nodiscard]] ui::TabController* controller() const { return _controller; }

  // Once, by the bar when its controller exists.
  void setController(ui::TabController* controller) { _controller = controller; }
  // Shows the industry and concept page; nothing while the bar has no controller.
  void setTabSelectTab();
  // The mainland tab's view model above `context` shows its industry and
  // concept page; false when there is none.
  static bool openProportionTab(QWidget* context);

private:
  QPointer<ui::TabController> _controller;
};

}  // namespace qorvi::module::main
