#include "app/module/main/pages/quote/hk/hk_rank_view_model.h"

#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app_core/log/qorv_log.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

std::optional<core::QuoteHKCategory> HKRankViewModel::categoryForTab(int tabIndex) {
  switch (tabIndex) {
    case 0:
      return core::QuoteHKCategory::allStock;
    case 1:
      return core::QuoteHKCategory::mainRank;
    case 2:
      return core::QuoteHKCategory::ahRank;
    case 3:
      return core::QuoteHKCategory::ipo;
    default:
      return std::nullopt;
  }
}

void HKRankViewModel::checkAllListForTab(const QWidget* context, int tabIndex) {
  const std::optional<core::QuoteHKCategory> category = categoryForTab(tabIndex);
  if (!category) {
    app_core::QORVLog::error(QStringLiteral("check all list error, tabIndex:") + QString::number(tabIndex));
    return;
  }
  if (auto* tab = state::maybeRead<QuoteHKIndexViewModel>(context)) tab->setTabSelectTab(*category);
}

}  // namespace qorvi::module::main
