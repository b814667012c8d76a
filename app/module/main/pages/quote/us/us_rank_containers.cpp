#include "app/module/main/pages/quote/us/us_rank_containers.h"

#include "app/module/main/pages/quote/us/etf_filter_view_model.h"
#include "app/module/main/pages/quote/us/us_rank_view_models.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

RankListFrameOptions usRankFrameOptions() {
  return {.refreshGroup = QStringLiteral("quote/us"),
          .market = core::MarketType::us,
          .reportBmpUse = true,
          .alsoRefreshGroup = QStringLiteral("quote/us/rank")};
}

USMarketRankContainer::USMarketRankContainer(bool showIndex, quote::USTradePhaseType tradePhase, QWidget* parent)
    : HKRankListFrame(usRankFrameOptions(), parent) {
  setObjectName(QStringLiteral("usMarketRank_") + QString::fromLatin1(utils::enumName(tradePhase).data()));
  _list = &build<USIngMarketViewModel>(
      [showIndex, tradePhase] { return std::make_shared<USIngMarketViewModel>(showIndex, tradePhase); });
}

ZGGWidgetContainer::ZGGWidgetContainer(bool showIndex, QWidget* parent) : HKRankListFrame(usRankFrameOptions(), parent) {
  setObjectName(QStringLiteral("usZGGRank"));
  _list = &build<ZGGViewModel>([showIndex] { return std::make_shared<ZGGViewModel>(showIndex); });
}

ETFWidgetContainer::ETFWidgetContainer(bool showIndex, QWidget* parent) : HKRankListFrame(usRankFrameOptions(), parent) {
  setObjectName(QStringLiteral("usETFRank"));
  _list = &build<ETFViewModel>([showIndex] { return std::make_shared<ETFViewModel>(showIndex); });
}

void ETFWidgetContainer::onReady() {
  auto* filter = state::maybeRead<ETFFilterViewModel>(this);
  if (!filter || _filter) return;
  // A filter chosen before now is taken at its next change.
  _filter = filter->listen(this, [this, filter] {
    _list->filterChanged(filter->selectedCategory(), filter->selectedDirection());
  });
}

}  // namespace qorvi::module::main
