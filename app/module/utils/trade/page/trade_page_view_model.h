// The view model of a page that places an order-entry panel beside its own
// buttons: whether the panel is open (replayed, starts closed) and the side
// it opens on (replayed, starts buy). One per page: the trade page, a
// security's detail page, the grey-market page. Registering the trade page's
// app action is the trade page's own business, never this class's: a detail
// page's instance that did so would take the action away when it closed.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app_core/view_model/view_model_notifier.h"
#include "app/widgets/stack/tab_controller.h"
#include "streams/replay_latest_subject.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>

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

  // The tabs of the page's orders-and-positions area, handed over by the page.
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  void setController(ui::TabController* controller) { _controller = controller; }
  // What the trade page's app action does with its arguments: the area moves
  // to the tab `index` (read leniently) unless it shows index 1 or has no
  // tabs yet. Does not notify.
  void switchTab(const QVariantMap& arguments);
  // Fetches the quote rights, then refreshes the order books and their price
  // header ("handicapLevelRefreshGroup"), one after the other.
  QCoro::Task<void> refreshHandiCap();

private:
  streams::ReplayLatestSubject<bool> _panelOpen{false};
  streams::ReplayLatestSubject<core::TradeBuySellDirection> _direction{core::TradeBuySellDirection::buy};
  QPointer<ui::TabController> _controller;
};

}  // namespace qorvi::module::trade
