#include "app/module/utils/trade/page/trade_page_view_model.h"

namespace qorvi::module::trade {

TradePageViewModel::TradePageViewModel(QObject* parent)
    : ViewModelNotifier(std::make_unique<TradePageViewModelStore>(), parent) {
  _panelOpen.setDistinct(true);
  _direction.setDistinct(true);
}

TradePageViewModel::~TradePageViewModel() {
  _panelOpen.close();
  _direction.close();
}

}  // namespace qorvi::module::trade
