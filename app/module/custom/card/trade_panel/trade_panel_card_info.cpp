#include "app/module/custom/card/trade_panel/trade_panel_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/trade_panel/trade_panel_card.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

TradePanelCardInfo::TradePanelCardInfo() {
  describeCardType(*this, {.type = kTradePanelCardType,
                           .order = 2,
                           .icon = QStringLiteral("assets/images/toolbox_trade.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_trade(); },
                           .geometry = {356, 632, 356, 400.0, 632, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return TradePanelCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<TradePanelCardData>(defaultCardSymbol(), QStringLiteral("HKD"))); },
                           .importKeys = importKeys()});
  cardBuilder = tradePanelCardBuilder();
}

const QStringList& TradePanelCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("currencyType"), QStringLiteral("assetId")};
  return keys;
}

const TradePanelCardInfo& tradePanelCardInfo() {
  static const TradePanelCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
