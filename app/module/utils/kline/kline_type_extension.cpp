#include "app/module/utils/kline/kline_type_extension.h"

#include "app/config/statistic/click_events.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::kline {

using config::statistic::ClickEventMessage;
using config::statistic::ClickEvents;
using l10n::L10n;
using l10n::Msg;
using profile::KLineType;

QString KLineTypeExtension::description(KLineType type, bool hasPhase) {
  switch (type) {
    case KLineType::preTimeSharing: return L10n::text(Msg::marketTab_market_before);
    case KLineType::inTimeSharing: return L10n::text(Msg::marketTab_market_ing);
    case KLineType::postTimeSharing: return L10n::text(Msg::marketTab_market_after);
    case KLineType::timeSharing:
      return hasPhase ? L10n::text(Msg::marketTab_all) : L10n::text(Msg::marketTab_inflow_hour);
    case KLineType::fiveDay: return L10n::text(Msg::marketTab_day5);
    case KLineType::dayKLine: return L10n::text(Msg::marketTab_inflow_day);
    case KLineType::weekKLine: return L10n::text(Msg::marketTab_inflow_week);
    case KLineType::monthKLine: return L10n::text(Msg::marketTab_inflow_month);
    case KLineType::quarterKLine: return L10n::text(Msg::marketTab_quarter_k);
    case KLineType::yearKLine: return L10n::text(Msg::marketTab_year_k);
    case KLineType::minute: return L10n::text(Msg::marketTab_minute_1);
    case KLineType::minute3: return L10n::text(Msg::marketTab_hour_3);
    case KLineType::minute5: return L10n::text(Msg::marketTab_minute_5);
    case KLineType::minute15: return L10n::text(Msg::marketTab_minute_15);
    case KLineType::minute30: return L10n::text(Msg::marketTab_minute_30);
    case KLineType::minute60: return L10n::text(Msg::marketTab_hour_1);
    case KLineType::minute120: return L10n::text(Msg::marketTab_hour_2);
    case KLineType::minute240: return L10n::text(Msg::marketTab_hour_4);
  }
  return {};
}

QString KLineTypeExtension::optionDescription(KLineType type) {
  switch (type) {
    case KLineType::preTimeSharing: return L10n::text(Msg::marketTab_market_before_time);
    case KLineType::inTimeSharing: return L10n::text(Msg::marketTab_market_ing_time);
    case KLineType::postTimeSharing: return L10n::text(Msg::marketTab_market_after_time);
    case KLineType::timeSharing: return L10n::text(Msg::marketTab_market_all_time);
    default: return description(type);
  }
}

KLineType KLineTypeExtension::nextKlineType(KLineType type) {
  constexpr int count = static_cast<int>(utils::enumCount<KLineType>());
  int at = utils::enumIndex(type);
  for (int step = 0; step < count; ++step) {
    at = (at + 1) % count;
    const KLineType next = *utils::enumFromIndex<KLineType>(at);
    if (!profile::isTimeSharing(next)) return next;
  }
  return KLineType::fiveDay;
}

const ClickEventMessage& TrackEventExtension::eventMsg(KLineType type) {
  switch (type) {
    case KLineType::preTimeSharing:
    case KLineType::inTimeSharing:
    case KLineType::postTimeSharing:
    case KLineType::timeSharing: return ClickEvents::timeSharingKline();
    case KLineType::fiveDay: return ClickEvents::fiveDayKline();
    case KLineType::dayKLine: return ClickEvents::dayKline();
    case KLineType::weekKLine: return ClickEvents::weekKline();
    case KLineType::monthKLine: return ClickEvents::monthKline();
    case KLineType::quarterKLine: return ClickEvents::quarterKLine();
    case KLineType::yearKLine: return ClickEvents::yearKline();
    default: return ClickEvents::minuteKline();
  }
}

}  // namespace qorvi::module::kline
