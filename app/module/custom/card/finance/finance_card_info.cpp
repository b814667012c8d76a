#include "app/module/custom/card/finance/finance_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/finance/finance_data_card.h"
#include "app/module/custom/card/finance/finance_card_data.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

FinanceCardInfo::FinanceCardInfo() {
  describeCardType(*this, {.type = kFinanceDataCardType,
                           .order = 11,
                           .icon = QStringLiteral("assets/images/toolbox_cwsj.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_finance_data(); },
                           .geometry = {372, 506, 372, 372.0, 160, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return FinanceCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<FinanceCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = financeDataCardBuilder();
}

const QStringList& FinanceCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("assetId")};
  return keys;
}

const FinanceCardInfo& financeDataCardInfo() {
  static const FinanceCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
