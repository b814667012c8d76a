// The rank block's view model: no data of its own, only the "查看全部" link,
// which opens the full list of the block's current tab as a sub-tab of the
// Hong Kong tab.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app_core/view_model/view_model_notifier.h"

#include <optional>

class QWidget;

namespace qorvi::module::main {

class HKRankViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // The sub-tab a block tab's link opens: hot → allStock, main board →
  // mainRank, A/H → ahRank, IPO → ipo; none for another index.
  [[nodiscard]] static std::optional<core::QuoteHKCategory> categoryForTab(int tabIndex);

  // Selects the tab's sub-tab through the Hong Kong tab's view model above
  // `context`; an unknown index selects nothing and is logged.
  void checkAllListForTab(const QWidget* context, int tabIndex);
};

}  // namespace qorvi::module::main
