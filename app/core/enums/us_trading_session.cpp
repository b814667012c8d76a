#include "app/core/enums/us_trading_session.h"

namespace qorvi::core {

std::optional<UsTradingSession> usTradingSessionFromCode(const std::optional<QString>& code) {
  if (code == u"0") return UsTradingSession::regularTradingHour;
  if (code == u"1") return UsTradingSession::preMarketAndRegularTradingHour;
  if (code == u"2") return UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour;
  return std::nullopt;
}

QString usTradingSessionCode(UsTradingSession session) {
  return QString::number(static_cast<int>(session));
}

}  // namespace qorvi::core
