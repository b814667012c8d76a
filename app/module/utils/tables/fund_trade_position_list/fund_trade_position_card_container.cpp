#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_card_container.h"

#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_card.h"
#include "app/module/utils/tables/fund_trade_position_list/fund_trade_position_view_model.h"
#include "state/provider_scope.h"

namespace qorvi::module::tables {

FundTradePositionCardContainer::FundTradePositionCardContainer(std::optional<QString> stockCode, QWidget* parent)
    : KeepAliveContainer(parent), _stockCode(std::move(stockCode)) {}

FundTradePositionCardContainer::~FundTradePositionCardContainer() = default;

FundTradePositionCard* FundTradePositionCardContainer::card() const {
  return qobject_cast<FundTradePositionCard*>(content());
}

QWidget* FundTradePositionCardContainer::build() {
  _viewModel = new FundTradePositionViewModel(_stockCode, this);
  _viewModel->init();
  auto* page = new FundTradePositionCard(_viewModel, this);
  // Figure cells follow the card frame's hidden amounts.
  if (auto* frame = state::maybeRead<CommonCardViewModel>(this)) {
    _viewModel->setPrivateMode(frame->amountsHidden.value());
    connect(frame, &CommonCardViewModel::changed, _viewModel,
            [vm = _viewModel, frame] { vm->setPrivateMode(frame->amountsHidden.value()); });
  }
  return page;
}

}  // namespace qorvi::module::tables
