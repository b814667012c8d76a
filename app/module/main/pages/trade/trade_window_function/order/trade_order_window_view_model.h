// The order window's state: the tab to show and the set of tabs (stock or
// fund) it belongs to, following the window's "trade_order_sub" stream.
// Not the order table's view model of the same name in the tables area.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/subscription.h"

#include <QString>
#include <optional>

namespace qorvi::module::main {

class TradeOrderSubMethodGroup;

class TradeOrderViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // `group` null: the one of this window's description, if it is an order window.
  TradeOrderViewModel(std::optional<QString> symbol, core::PositionOrderIndex index,
                      TradeOrderSubMethodGroup* group = nullptr, QObject* parent = nullptr);
  ~TradeOrderViewModel() override;

  // stock for the stock tabs, fund for the fund tabs.
  [[nodiscard]] static tables::TradeOrderPositionTabType tabTypeFor(core::PositionOrderIndex index);

  [[nodiscard]] const std::optional<QString>& symbol() const { return _symbol; }
  [[nodiscard]] core::PositionOrderIndex index() const { return _index; }
  [[nodiscard]] core::PositionOrderIndex selectedIndex() const { return _selectedIndex; }
  [[nodiscard]] const QString& selectedSymbol() const { return _selectedSymbol; }
  [[nodiscard]] tables::TradeOrderPositionTabType tabType() const { return _tabType; }

  // Sets the tab and its set, then notifies.
  void selectIndex(core::PositionOrderIndex index);
  // Ends the subscription; nothing is notified afterwards.
  void dispose();

private:
  std::optional<QString> _symbol;
  core::PositionOrderIndex _index;
  core::PositionOrderIndex _selectedIndex = core::PositionOrderIndex::position;
  QString _selectedSymbol;
  tables::TradeOrderPositionTabType _tabType = tables::TradeOrderPositionTabType::all;
  streams::Subscription _subscription;
};

}  // namespace qorvi::module::main
