#include "app/module/custom/card/asset_detail/custom_asset_detail_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/asset_detail/custom_asset_card_data.h"
#include "app/module/custom/card/asset_detail/custom_asset_detail_card.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

CustomAssetDetailCardInfo::CustomAssetDetailCardInfo() {
  describeCardType(*this, {.type = kCustomAssetDetailCardType,
                           .order = 4,
                           .icon = QStringLiteral("assets/images/toolbox_zcmx.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_asset_details(); },
                           .geometry = {372, 368, 300, 372.0, 160, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return CustomAssetCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<CustomAssetCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = customAssetDetailCardBuilder();
}

const QStringList& CustomAssetDetailCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("currency"), QStringLiteral("isPrivateMode")};
  return keys;
}

const CustomAssetDetailCardInfo& customAssetDetailCardInfo() {
  static const CustomAssetDetailCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
