#include "app/module/custom/card/trade_position/trade_position_card_view_model.h"

#include "app/providers/trade_manager.h"
#include "ccview/cc_link_manager.h"

namespace qorvi::module::custom {

TradePositionCardViewModel::TradePositionCardViewModel(ccview::CCCardConfig config)
    : BaseCardViewModel(std::move(config)) {}

int TradePositionCardViewModel::selectValue() const {
  const std::optional<int>& stored = data().selectValue;
  return stored && *stored >= 0 && *stored < kTabCount ? *stored : 0;
}

void TradePositionCardViewModel::changeSelectItem(int index) {
  if (index < 0 || index >= kTabCount || index == selectValue()) return;
  data().selectValue = index;
  saveData();
  notifyListeners();
}

void TradePositionCardViewModel::updateAssetId(QWidget* context, const QString& symbol) {
  if (symbol == _tapped) return;
  _tapped = symbol;
  if (!_tapped.isEmpty()) ccview::CCLinkManager::publishEvent(context, symbolEvent());
}

std::shared_ptr<const ccview::CCLinkSymbolEvent> TradePositionCardViewModel::symbolEvent() const {
  if (_tapped.isEmpty()) return nullptr;
  return std::make_shared<ccview::CCLinkSymbolEvent>(_tapped);
}

QCoro::Task<void> TradePositionCardViewModel::refresh() {
  QCoro::Task<bool> loading = providers::TradeManager::shared().requestAccountMainAssets();
  (void)co_await std::move(loading);
}

}  // namespace qorvi::module::custom
