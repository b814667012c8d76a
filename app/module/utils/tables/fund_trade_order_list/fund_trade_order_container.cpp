#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_container.h"

#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_card.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_trade_order_view_model.h"
#include "state/provider_scope.h"

namespace qorvi::module::tables {

FundTradeOrderContainer::FundTradeOrderContainer(std::optional<QString> isin, bool hotKeyEnabled, QWidget* parent)
    : KeepAliveContainer(parent), _isin(std::move(isin)), _hotKeyEnabled(hotKeyEnabled) {}

FundTradeOrderContainer::~FundTradeOrderContainer() = default;

FundTradeOrderCard* FundTradeOrderContainer::card() const { return qobject_cast<FundTradeOrderCard*>(content()); }

void FundTradeOrderContainer::setHotKeyEnabled(bool enabled) {
  _hotKeyEnabled = enabled;
  if (FundTradeOrderCard* page = card()) page->setHotKeyEnabled(enabled);
}

QWidget* FundTradeOrderContainer::build() {
  _viewModel = new FundTradeOrderViewModel(_isin, this);
  _viewModel->init();
  auto* page = new FundTradeOrderCard(_viewModel, _hotKeyEnabled, this);
  if (auto* frame = state::maybeRead<CommonCardViewModel>(this)) {
    connect(frame, &CommonCardViewModel::changed, page, [page] { page->update(); });
  }
  return page;
}

}  // namespace qorvi::module::tables
