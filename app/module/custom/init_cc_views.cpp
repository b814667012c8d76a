#include "app/module/custom/init_cc_views.h"

#include "app/module/custom/card/asset_detail/custom_asset_detail_card_info.h"
#include "app/module/custom/card/clock/clock_card_info.h"
#include "app/module/custom/card/finance/finance_card_info.h"
#include "app/module/custom/card/handicap/handicap_horizontal_card_info.h"
#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"
#include "app/module/custom/card/kline/kline_card_info.h"
#include "app/module/custom/card/self_select/self_select_card_info.h"
#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_info.h"
#include "app/module/custom/card/trade_order/history_order_card_info.h"
#include "app/module/custom/card/trade_order/today_order_card_info.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_info.h"
#include "app/module/custom/card/trade_position/trade_position_card_info.h"
#include "ccview/cc_card_manager.h"

namespace qorvi::module::custom {

void initCCViews() {
  ccview::CCCardManager& registry = ccview::CCCardManager::shared();
  registry.register_(klineCardInfo());
  registry.register_(selfSelectCardInfo());
  registry.register_(clockCardInfo());
  registry.register_(todayOrderCardInfo());
  registry.register_(historyOrderCardInfo());
  registry.register_(tradePositionCardInfo());
  registry.register_(tradePanelCardInfo());
  registry.register_(handicapHorizontalCardInfo());
  registry.register_(handicapVerticalCardInfo());
  registry.register_(tickTradeStatisticCardInfo());
  registry.register_(financeDataCardInfo());
  registry.register_(customAssetDetailCardInfo());
}

}  // namespace qorvi::module::custom
