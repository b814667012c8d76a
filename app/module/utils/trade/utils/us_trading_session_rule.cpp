#include "app/module/utils/trade/utils/us_trading_session_rule.h"

namespace qorvi::module::trade {

std::optional<core::UsTradingSession> panelTradingSession(bool isUsSecurity, core::TradePageMode mode,
                                                          core::UsTradingSession chosen,
                                                          const std::optional<QString>& modifiedOrderSessionCode) {
  if (!isUsSecurity) return std::nullopt;
  if (mode == core::TradePageMode::modify || mode == core::TradePageMode::greyMarketModify) {
    return core::usTradingSessionFromCode(modifiedOrderSessionCode);
  }
  return chosen;
}

}  // namespace qorvi::module::trade
