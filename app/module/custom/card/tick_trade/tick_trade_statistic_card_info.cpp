#include "app/module/custom/card/tick_trade/tick_trade_statistic_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/tick_trade/transaction_detail_card.h"
#include "app/module/custom/card/tick_trade/tick_trade_card_data.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

TickTradeStatisticCardInfo::TickTradeStatisticCardInfo() {
  describeCardType(*this, {.type = kTickTradeStatisticCardType,
                           .order = 10,
                           .icon = QStringLiteral("assets/images/toolbox_zbmx.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_transaction_detail(); },
                           .geometry = {372, 280, 372, 372.0, 160, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return TickTradeCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<TickTradeCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = transactionDetailCardBuilder();
}

const QStringList& TickTradeStatisticCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("assetId")};
  return keys;
}

const TickTradeStatisticCardInfo& tickTradeStatisticCardInfo() {
  static const TickTradeStatisticCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
