#include "app/module/utils/function/fast_trade/fast_trade_host.h"

namespace qorvi::module {

FastTradeHost::~FastTradeHost() = default;

}  // namespace qorvi::module
