#include "app/module/custom/card/trade_position/trade_position_card.h"

#include "app/module/custom/base/card_title_text.h"
#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card_container.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::module::custom {

TradePositionCard::TradePositionCard(const ccview::CCCardConfig& config,
                                     std::shared_ptr<TradePositionCardViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)) {}

QWidget* TradePositionCard::buildTitleBar(QWidget* parent) {
  TradePositionCardViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.refresh = [vm]() { return vm->refresh(); };
  options.titleBuilder = [](QWidget* bar) {
    return new CardTitleText(
        [](const QWidget* w) { return l10n::L10n::of(w).tradeTab_tabBarStockPosition(); }, QFont::Medium, bar);
  };
  return new CCCardTitleBar(viewModel(), std::move(options), parent);
}

QWidget* TradePositionCard::buildContent(QWidget* parent) {
  _body = new CommonCardContainer({.title = QString(),
                                   .showTitleBar = false,
                                   .actionsBuilder = {},
                                   .childBuilder = [](QWidget* context) -> QWidget* {
                                     return new tables::TradePositionCardContainer(std::nullopt, context);
                                   }},
                                  parent);
  return _body;
}

std::shared_ptr<const ccview::CCLinkEvent> TradePositionCard::currentEvent(ccview::CCLinkEventType type) const {
  if (type != ccview::CCLinkEventType::symbol) return nullptr;
  return viewModel().symbolEvent();
}

ccview::CCCardInfo::CardBuilder tradePositionCardBuilder() {
  return [](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
    auto vm = std::make_shared<TradePositionCardViewModel>(config);
    return std::make_shared<TradePositionCard>(vm->config(), vm);
  };
}

}  // namespace qorvi::module::custom
