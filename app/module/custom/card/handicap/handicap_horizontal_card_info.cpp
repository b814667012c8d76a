#include "app/module/custom/card/handicap/handicap_horizontal_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/handicap/handicap_card.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

HandicapHorizontalCardInfo::HandicapHorizontalCardInfo() {
  describeCardType(*this, {.type = kHandicapHorizontalCardType,
                           .order = 7,
                           .icon = QStringLiteral("assets/images/toolbox_pkhb.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_horizontal_handicap(); },
                           .geometry = {372, 394, 372, 372.0, 180, 394.0},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return HandicapCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<HandicapCardData>()); },
                           .importKeys = importKeys()});
  importCard = handicapVerticalCardInfo().importCard;
  cardBuilder = handicapHorizontalCardBuilder();
}

const QStringList& HandicapHorizontalCardInfo::importKeys() {
  return HandicapVerticalCardInfo::importKeys();
}

const HandicapHorizontalCardInfo& handicapHorizontalCardInfo() {
  static const HandicapHorizontalCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
