#include "app/module/custom/init_cc_views.h"

#include "app/module/custom/card/clock/clock_card_info.h"
#include "app/module/custom/card/kline/kline_card_info.h"
#include "ccview/cc_card_manager.h"

namespace qorvi::module::custom {

void initCCViews() {
  ccview::CCCardManager& registry = ccview::CCCardManager::shared();
  registry.register_(klineCardInfo());
  registry.register_(clockCardInfo());
}

}  // namespace qorvi::module::custom
