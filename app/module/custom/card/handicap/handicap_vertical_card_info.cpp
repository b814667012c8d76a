#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/handicap/handicap_card.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

HandicapVerticalCardInfo::HandicapVerticalCardInfo() {
  describeCardType(*this, {.type = kHandicapVerticalCardType,
                           .order = 8,
                           .icon = QStringLiteral("assets/images/toolbox_pksb.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_vertical_handicap(); },
                           .geometry = {270, 388, 270, 372.0, 180, 618.0},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return HandicapCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<HandicapCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = handicapVerticalCardBuilder();
}

const QStringList& HandicapVerticalCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("assetId"), QStringLiteral("level")};
  return keys;
}

const HandicapVerticalCardInfo& handicapVerticalCardInfo() {
  static const HandicapVerticalCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
