#include "app/module/utils/trade/action/trade_action_controller.h"

#include "app/module/utils/trade/action/trade_action.h"

namespace qorvi::module::trade {

TradeActionController::TradeActionController()
    : _tradeDisabled(std::make_unique<streams::ReplayLatestSubject<bool>>(false)),
      _direction(std::make_unique<streams::ReplayLatestSubject<core::TradeBuySellDirection>>(
          core::TradeBuySellDirection::buy)) {}

TradeActionController::~TradeActionController() { dispose(); }

void TradeActionController::trade(bool isSell) {
  if (_state) _state->startTrade(isSell);
}

void TradeActionController::onCurrentPriceChange(double price) {
  if (_state) _state->enterPrice(price);
}

void TradeActionController::onCurrentAmountChange(double amount) {
  if (_state) _state->enterAmount(amount);
}

std::optional<core::TradeBuySellDirection> TradeActionController::directionValue() const {
  if (_disposed) return std::nullopt;
  return _direction->valueOrNull();
}

void TradeActionController::pushDirection(core::TradeBuySellDirection side) {
  if (!_disposed) _direction->add(side);
}

void TradeActionController::pushTradeDisabled(bool disabled) {
  if (_tradeDisabled) _tradeDisabled->add(disabled);
}

void TradeActionController::_attach(TradeAction* state) { _state = state; }

void TradeActionController::_detach(const TradeAction* state) {
  if (_state == state) _state = nullptr;
}

void TradeActionController::dispose() {
  if (_tradeDisabled) {
    _tradeDisabled->close();
    _tradeDisabled.reset();
  }
  if (!_disposed) _direction->close();
  _disposed = true;
  _state = nullptr;
}

}  // namespace qorvi::module::trade
