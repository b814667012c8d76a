// The side of the order being entered. The panel, the quick quantities and
// the panel's linked controller follow `direction`; `enabled` fixes the side
// (modification pages for good, auction orders that may only sell for as long
// as they stay chosen) and the panel shows the side row only while it holds.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "state/change_notifier.h"
#include "streams/replay_latest_subject.h"
#include "streams/subscription.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::module::trade {

class TradeDirectionViewModel final : public state::ChangeNotifier {
  Q_OBJECT

public:
  using Callback = std::function<void(core::TradeBuySellDirection)>;

  // `onDirection` hears every side taken, the starting buy included.
  TradeDirectionViewModel(core::TradeBuySellDirection initial, Callback onDirection, core::TradePageMode mode,
                          QObject* parent = nullptr);
  ~TradeDirectionViewModel() override;

  [[nodiscard]] streams::ReplayLatestSubject<core::TradeBuySellDirection>& direction() { return _direction; }
  [[nodiscard]] streams::ReplayLatestSubject<bool>& enabled() { return _enabled; }
  [[nodiscard]] core::TradeBuySellDirection current() const { return _direction.value(); }
  [[nodiscard]] bool isEnabled() const { return _enabled.value(); }
  [[nodiscard]] bool isBuy() const { return current() == core::TradeBuySellDirection::buy; }
  [[nodiscard]] core::TradePageMode pageMode() const { return _mode; }
  [[nodiscard]] bool isGreyMarket() const;

  // The side a panel opens on: the one asked for; else, when modifying, the
  // order's ("Sell" is sell, anything else buy); else the linked
  // controller's; else sell on a grey-market page and buy elsewhere.
  [[nodiscard]] static core::TradeBuySellDirection initialSide(
      std::optional<core::TradeBuySellDirection> requested, core::TradePageMode mode,
      const std::optional<QString>& modifiedOrderSide, std::optional<core::TradeBuySellDirection> controllerSide);

  // A click or Enter on a side: taken only while enabled and when it differs.
  void onTapDirection(core::TradeBuySellDirection direction);
  // The panel's own writes (the auction-order rule): not gated by `enabled`.
  void setDirection(core::TradeBuySellDirection direction);
  void setEnabled(bool enabled);

  void dispose();

private:
  core::TradePageMode _mode;
  streams::ReplayLatestSubject<core::TradeBuySellDirection> _direction{core::TradeBuySellDirection::buy};
  streams::ReplayLatestSubject<bool> _enabled{true};
  streams::Subscription _callback;
};

}  // namespace qorvi::module::trade
