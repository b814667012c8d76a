#include "app/module/utils/tables/trade_order_list/trade_order_container.h"

#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "state/provider_scope.h"

namespace qorvi::module::tables {

TradeOrderContainer::TradeOrderContainer(OrderDateType dateType, std::optional<QString> stockCode, bool hotKeyEnabled,
                                         QWidget* parent)
    : KeepAliveContainer(parent), _dateType(dateType), _stockCode(std::move(stockCode)), _hotKeyEnabled(hotKeyEnabled) {}

TradeOrderContainer::~TradeOrderContainer() = default;

TradeOrderCard* TradeOrderContainer::card() const { return qobject_cast<TradeOrderCard*>(content()); }

void TradeOrderContainer::setHotKeyEnabled(bool enabled) {
  _hotKeyEnabled = enabled;
  if (TradeOrderCard* page = card()) page->setHotKeyEnabled(enabled);
}

QWidget* TradeOrderContainer::build() {
  auto* host = state::maybeRead<OrderTableCardHost>(this);
  _viewModel = new TradeOrderViewModel(host, _dateType, _stockCode, this);
  _viewModel->init();
  auto* page = new TradeOrderCard(_viewModel, _hotKeyEnabled, this);
  if (auto* frame = state::maybeRead<CommonCardViewModel>(this)) {
    connect(frame, &CommonCardViewModel::changed, page, [page] { page->update(); });
  }
  return page;
}

}  // namespace qorvi::module::tables
