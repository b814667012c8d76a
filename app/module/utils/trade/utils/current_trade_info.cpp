#include "app/module/utils/trade/utils/current_trade_info.h"

#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"

namespace qorvi::module::trade {

const providers::TradeInfo& currentTradeInfo(core::CurrencyType currency) {
  static const providers::TradeInfo empty = providers::TradeInfo::newEmpty();
  const providers::AccountPtr account = providers::TradeManager::currentAccount();
  if (!account || !account->isLogin()) return empty;
  return providers::TradeManager::shared().getTradeInfoByAccountNo(account->accountNo, currency);
}

}  // namespace qorvi::module::trade
