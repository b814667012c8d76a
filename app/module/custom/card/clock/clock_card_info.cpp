#include "app/module/custom/card/clock/clock_card_info.h"

#include "app/module/custom/base/card_type_icon.h"
#include "app/module/custom/card/card_info_support.h"
#include "app/module/custom/card/clock/clock_card.h"
#include "app/module/custom/template/custom_card_import_util.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

namespace {

constexpr int kOrder = 9;
constexpr double kWidth = 184;
constexpr double kHeight = 114;
constexpr double kMaxWidth = 372;
constexpr double kMaxHeight = 160;

}  // namespace

ccview::CCCardInfo clockCardInfo(core::ClockManager& clockManager) {
  ccview::CCCardInfo info;
  info.type = kClockCardType;
  info.order = kOrder;
  info.cardBuilder = [&clockManager](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto viewModel = std::make_shared<ClockCardViewModel>(config, clockManager);
    return std::make_shared<ClockCard>(viewModel->config(), viewModel);
  };
  info.dataBuilder = [](const Json& json) -> std::unique_ptr<ccview::CCCardData> { return ClockCardData::fromJson(json); };
  info.defaultConfigBuilder = [](double x, double y, int zIndex) {
    return newCardConfig(kClockCardType, {kWidth, kHeight, kWidth, kMaxWidth, kHeight, kMaxHeight}, x, y, zIndex,
                         std::make_unique<ClockCardData>());
  };
  info.iconBuilder = [](QWidget* parent) -> QWidget* {
    return new CardTypeIcon(QStringLiteral("assets/images/toolbox_xsz.svg"), parent);
  };
  info.titleBuilder = [](const QWidget* context) { return l10n::L10n::of(context).custom_toolbox_time(); };
  info.importCard = [reader = info.dataBuilder](int buildNumber, const Json& card) {
    return CustomCardImportUtil::importCard(reader, buildNumber, card, {QStringLiteral("timeArea")});
  };
  return info;
}

}  // namespace qorvi::module::custom
