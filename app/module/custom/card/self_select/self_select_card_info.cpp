#include "app/module/custom/card/self_select/self_select_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/self_select/self_select_card.h"
#include "app/module/custom/card/self_select/self_select_card_data.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

SelfSelectCardInfo::SelfSelectCardInfo() {
  describeCardType(*this, {.type = kSelfSelectCardType,
                           .order = 1,
                           .icon = QStringLiteral("assets/images/toolbox_gglb.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_stockList(); },
                           .geometry = {320, 640, 320, 372.0, 160, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return SelfSelectCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<SelfSelectCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = selfSelectCardBuilder();
}

const QStringList& SelfSelectCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("currentTabIndex"), QStringLiteral("isTimeSharingHidden"), QStringLiteral("currentGroupId")};
  return keys;
}

const SelfSelectCardInfo& selfSelectCardInfo() {
  static const SelfSelectCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
