#include "app/module/utils/base/us_trading_session_title.h"

#include "app/providers/l10n/l10n.h"

namespace qorvi::module::UsTradingSessionExtensions {

QString title(core::UsTradingSession session, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (session) {
    case core::UsTradingSession::regularTradingHour:
      return texts.tradePage_trading_session_regular();
    case core::UsTradingSession::preMarketAndRegularTradingHour:
      return texts.tradePage_trading_session_regular_premarket();
    case core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour:
      return texts.tradePage_trading_session_regular_pre_aftermarket();
  }
  return {};
}

QString desc(core::UsTradingSession session, bool afterHoursSwitch, const QWidget* context) {
  const l10n::L10n texts = l10n::L10n::of(context);
  switch (session) {
    case core::UsTradingSession::regularTradingHour:
      return texts.tradePage_regular_trading_session();
    case core::UsTradingSession::preMarketAndRegularTradingHour:
      return texts.tradePage_premarket_regular_trading_session();
    case core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour:
      return afterHoursSwitch ? texts.tradePage_premarket_regular_after_trading_session_switch_on()
                              : texts.tradePage_premarket_regular_after_trading_session();
  }
  return {};
}

}  // namespace qorvi::module::UsTradingSessionExtensions
