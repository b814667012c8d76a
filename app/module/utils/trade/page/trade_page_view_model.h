// The view model of a page that places an order-entry panel beside its own
// buttons: whether the panel is open (replayed, starts closed) and the side
// it opens on (replayed, starts buy). One per page: the trade page, a
// security's detail page, the grey-market page. Registering the trade page's
// app action is the trade page's own business, never this class's: a detail
// page's instance that did so would take the action away when it closed.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/replay_latest_subject.h"

namespace qorvi::module::trade {

class TradePageViewModelStore final : public view_model::Store {};

class TradePageViewModel : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit TradePageViewModel(QObject* parent = nullptr);
  ~TradePageViewModel() override;

  [[nodiscard]] streams::ReplayLatestSubject<bool>& panelOpen() { return _panelOpen; }
  [[nodiscard]] bool isPanelOpen() const { return _panelOpen.value(); }
  void setPanelOpen(bool open) { _panelOpen.add(open); }

  [[nodiscard]] streams::ReplayLatestSubject<core::TradeBuySellDirection>& direction() { return _direction; }
  [[nodiscard]] core::TradeBuySellDirection directionValue() const { return _direction.value(); }
  void setDirection(core::TradeBuySellDirection side) { _direction.add(side); }

private:
  streams::ReplayLatestSubject<bool> _panelOpen{false};
  streams::ReplayLatestSubject<core::TradeBuySellDirection> _direction{core::TradeBuySellDirection::buy};
};

}  // namespace qorvi::module::trade
