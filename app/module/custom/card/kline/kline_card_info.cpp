#include "app/module/custom/card/kline/kline_card_info.h"

#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/kline/kline_card_data.h"
#include "app/module/custom/card/kline/kline_cc_view.h"
#include "app/module/custom/template/custom_import_result.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

KlineCardInfo::KlineCardInfo() {
  describeCardType(*this, {.type = kKlineCardType,
                           .order = 0,
                           .icon = QStringLiteral("assets/images/toolbox_zst.svg"),
                           .title = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_kline(); },
                           .geometry = {345, 378, 345, std::nullopt, 378, std::nullopt},
                           .dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> {
                             return KlineCardData::fromJson(json);
                           },
                           .defaultData = [] { return ccview::CCCardDataPtr(std::make_unique<KlineCardData>()); },
                           .importKeys = importKeys()});
  cardBuilder = buildKlineCard;
  // Settings another build wrote and this one cannot read open as the
  // defaults; the import marks the key so the user is asked first.
  importCard = [generic = importCard](int buildNumber, const Json& card) -> std::shared_ptr<const ccview::CCCardImportResult> {
    auto result = generic(buildNumber, card);
    const auto* enabled = dynamic_cast<const CardDataEnableResult*>(result.get());
    const auto data = card.is_object() ? card.find("data") : card.end();
    if (!enabled || !card.is_object() || data == card.end() || !KlineCardData::settingsError(*data)) return result;
    auto marked = std::make_shared<CardDataEnableResult>(*enabled);
    marked->compareRecords.push_back({QStringLiteral("settings")});
    return marked;
  };
}

const QStringList& KlineCardInfo::importKeys() {
  static const QStringList keys{QStringLiteral("settings"), QStringLiteral("name"), QStringLiteral("symbol")};
  return keys;
}

const KlineCardInfo& klineCardInfo() {
  static const KlineCardInfo info;
  return info;
}

}  // namespace qorvi::module::custom
