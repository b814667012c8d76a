#include "app/module/custom/card/trade_position/trade_position_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/trade_position/trade_position_card.h"
#include "app/module/custom/card/trade_position/trade_position_card_data.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

TradePositionCardInfo::TradePositionCardInfo() {
  describeCardType(*this, {.type = kTradePositionCardType,
                           .order = 3,
                           .icon = QStringLiteral("assets/images/toolbox_cc.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_position(); },
                           .geometry = {852, 240, 372, std::nullopt, 160, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return TradePositionCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<TradePositionCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = tradePositionCardBuilder();
}

const QStringList& TradePositionCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("selectValue")};
  return keys;
}

const TradePositionCardInfo& tradePositionCardInfo() {
  static const TradePositionCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
