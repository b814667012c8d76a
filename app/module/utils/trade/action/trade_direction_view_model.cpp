#include "app/module/utils/trade/action/trade_direction_view_model.h"

namespace qorvi::module::trade {

using core::TradeBuySellDirection;
using core::TradePageMode;

TradeDirectionViewModel::TradeDirectionViewModel(TradeBuySellDirection initial, Callback onDirection,
                                                 TradePageMode mode, QObject* parent)
    : state::ChangeNotifier(parent), _mode(mode) {
  _direction.setDistinct(true);
  _enabled.setDistinct(true);
  if (_mode == TradePageMode::modify || _mode == TradePageMode::greyMarketModify) _enabled.add(false);
  if (onDirection) {
    _callback = _direction.listen([cb = std::move(onDirection)](const TradeBuySellDirection& d) { cb(d); });
  }
  _direction.add(initial);
}

TradeDirectionViewModel::~TradeDirectionViewModel() { _callback.cancel(); }

bool TradeDirectionViewModel::isGreyMarket() const {
  return _mode == TradePageMode::greyMarket || _mode == TradePageMode::greyMarketModify;
}

TradeBuySellDirection TradeDirectionViewModel::initialSide(std::optional<TradeBuySellDirection> requested,
                                                           TradePageMode mode,
                                                           const std::optional<QString>& modifiedOrderSide,
                                                           std::optional<TradeBuySellDirection> controllerSide) {
  if (requested) return *requested;
  if (mode == TradePageMode::modify || mode == TradePageMode::greyMarketModify) {
    return modifiedOrderSide == QStringLiteral("Sell") ? TradeBuySellDirection::sell : TradeBuySellDirection::buy;
  }
  if (controllerSide) return *controllerSide;
  return mode == TradePageMode::greyMarket ? TradeBuySellDirection::sell : TradeBuySellDirection::buy;
}

void TradeDirectionViewModel::onTapDirection(TradeBuySellDirection direction) {
  if (!isEnabled() || direction == current()) return;
  setDirection(direction);
}

void TradeDirectionViewModel::setDirection(TradeBuySellDirection direction) {
  if (direction == current()) return;
  _direction.add(direction);
  notifyListeners();
}

void TradeDirectionViewModel::setEnabled(bool enabled) {
  if (enabled == isEnabled()) return;
  _enabled.add(enabled);
  notifyListeners();
}

void TradeDirectionViewModel::dispose() {
  _callback.cancel();
  state::ChangeNotifier::dispose();
}

}  // namespace qorvi::module::trade
