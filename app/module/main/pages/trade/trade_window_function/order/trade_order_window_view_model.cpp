#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_view_model.h"

#include "app/core/window/window_manager.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_info.h"

#include <QPointer>

namespace qorvi::module::main {

using core::PositionOrderIndex;
using tables::TradeOrderPositionTabType;

TradeOrderViewModel::TradeOrderViewModel(std::optional<QString> symbol, PositionOrderIndex index,
                                         TradeOrderSubMethodGroup* group, QObject* parent)
    : view_model::ViewModelNotifier(parent), _symbol(std::move(symbol)), _index(index) {
  _selectedIndex = index;
  _selectedSymbol = _symbol.value_or(QString());
  _tabType = tabTypeFor(index);
  if (!group) {
    if (auto* info = dynamic_cast<TradeOrderWindowInfo*>(window::WindowManager::instance().currentWindowInfo().get())) {
      group = info->subGroup().get();
    }
  }
  if (group) {
    _subscription = group->stream().listen([self = QPointer<TradeOrderViewModel>(this)](const PositionOrderIndex& next) {
      if (self) self->selectIndex(next);
    });
  }
}

TradeOrderViewModel::~TradeOrderViewModel() { _subscription.cancel(); }

TradeOrderPositionTabType TradeOrderViewModel::tabTypeFor(PositionOrderIndex index) {
  switch (index) {
    case PositionOrderIndex::fundPosition:
    case PositionOrderIndex::fundOrder: return TradeOrderPositionTabType::fund;
    case PositionOrderIndex::position:
    case PositionOrderIndex::todayOrder:
    case PositionOrderIndex::historyOrder: break;
  }
  return TradeOrderPositionTabType::stock;
}

void TradeOrderViewModel::selectIndex(PositionOrderIndex index) {
  _selectedIndex = index;
  _tabType = tabTypeFor(index);
  notifyListeners();
}

void TradeOrderViewModel::dispose() {
  _subscription.cancel();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::main
