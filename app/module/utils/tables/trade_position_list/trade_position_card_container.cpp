#include "app/module/utils/tables/trade_position_list/trade_position_card_container.h"

#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "state/provider_scope.h"

namespace qorvi::module::tables {

TradePositionCardContainer::TradePositionCardContainer(std::optional<QString> stockCode, QWidget* parent)
    : KeepAliveContainer(parent), _stockCode(std::move(stockCode)) {}

TradePositionCardContainer::~TradePositionCardContainer() = default;

TradePositionCard* TradePositionCardContainer::card() const { return qobject_cast<TradePositionCard*>(content()); }

QWidget* TradePositionCardContainer::build() {
  auto* card = state::maybeRead<PositionTableCardHost>(this);
  _viewModel = new TradePositionViewModel(card, _stockCode, this);
  _viewModel->init();
  auto* page = new TradePositionCard(_viewModel, true, this);
  // Figure cells follow the card frame's hidden amounts.
  if (auto* frame = state::maybeRead<CommonCardViewModel>(this)) {
    _viewModel->setPrivateMode(frame->amountsHidden.value());
    connect(frame, &CommonCardViewModel::changed, _viewModel,
            [vm = _viewModel, frame] { vm->setPrivateMode(frame->amountsHidden.value()); });
  }
  return page;
}

}  // namespace qorvi::module::tables
