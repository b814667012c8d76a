// A host's handle on the order-entry panel it placed: forwards prices,
// quantities and submit presses into the live panel, and publishes the
// panel's side and whether its order can be submitted now. Calls made while
// no panel is attached are dropped. The host creates, owns and disposes it;
// the panel attaches itself when it starts and detaches when it ends.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "streams/replay_latest_subject.h"

#include <QPointer>
#include <memory>

namespace qorvi::module::trade {

class TradeAction;

class TradeActionController final {
public:
  TradeActionController();
  ~TradeActionController();
  TradeActionController(const TradeActionController&) = delete;
  TradeActionController& operator=(const TradeActionController&) = delete;

  // Starts the attached panel's submission for the side; not awaited.
  void trade(bool isSell);
  void onCurrentPriceChange(double price);
  void onCurrentAmountChange(double amount);

  // True while the order cannot be submitted (empty symbol, no price or
  // quantity, too large a quantity) or a submission is under way. Null after
  // dispose().
  [[nodiscard]] streams::ReplayLatestSubject<bool>* tradeDisabled() const { return _tradeDisabled.get(); }
  [[nodiscard]] streams::ReplayLatestSubject<core::TradeBuySellDirection>& direction() { return *_direction; }
  [[nodiscard]] std::optional<core::TradeBuySellDirection> directionValue() const;

  // The panel's side; ignored once disposed.
  void pushDirection(core::TradeBuySellDirection side);
  void pushTradeDisabled(bool disabled);

  [[nodiscard]] TradeAction* attached() const { return _state; }
  // A later panel replaces an earlier one.
  void _attach(TradeAction* state);
  // Only when `state` is the attached panel.
  void _detach(const TradeAction* state);

  void dispose();
  [[nodiscard]] bool isDisposed() const { return _disposed; }

private:
  QPointer<TradeAction> _state;
  std::unique_ptr<streams::ReplayLatestSubject<bool>> _tradeDisabled;
  std::unique_ptr<streams::ReplayLatestSubject<core::TradeBuySellDirection>> _direction;
  bool _disposed = false;
};

}  // namespace qorvi::module::trade
