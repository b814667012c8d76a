#include "app/module/custom/card/trade_order/today_order_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/trade_order/history_order_card_info.h"
#include "app/module/custom/card/trade_order/trade_order_card_data.h"
#include "app/module/custom/card/trade_order/trade_order_custom_card.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

TodayOrderCardInfo::TodayOrderCardInfo() {
  describeCardType(*this, {.type = kTodayOrderCardType,
                           .order = 5,
                           .icon = QStringLiteral("assets/images/toolbox_jrdd.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_todayOrder(); },
                           .geometry = {852, 240, 372, std::nullopt, 160, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return TradeOrderCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<TradeOrderCardData>()); },
                           .importKeys = importKeys()});
  importCard = historyOrderCardInfo().importCard;
  cardBuilder = tradeOrderCardBuilder();
}

const QStringList& TodayOrderCardInfo::importKeys() {
  return HistoryOrderCardInfo::importKeys();
}

const TodayOrderCardInfo& todayOrderCardInfo() {
  static const TodayOrderCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
