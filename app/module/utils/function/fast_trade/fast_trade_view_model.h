// The view model of a fast-trade window's page: the security shown, the fixed
// page mode, the order being modified, and the app actions through which the
// window's groups, the order panel and the order table reach it. Offered to
// the page under its own type and as the FastTradeHost the tables and the
// order panel look for.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/utils/function/fast_trade/fast_trade_host.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::controller {
class Action;
}

namespace qorvi::module::function {

// The order panel's handle as the view model drives it. The trade kit's
// controller sits above this area; the page's container adapts it.
class FastTradeActionHandle {
public:
  virtual ~FastTradeActionHandle();
  virtual void onCurrentAmountChange(double amount) = 0;
  virtual void startOnSell() = 0;
};

class FastTradeViewModel final : public view_model::ViewModelNotifier, public FastTradeHost {
  Q_OBJECT

public:
  inline static const QString kSwitchTabAction = QStringLiteral("module/main/pages/function/fast_trade");
  inline static const QString kModifyOrderAction = QStringLiteral("fast_trade/modify_order");
  inline static const QString kUpdateAssetIdAction = QStringLiteral("fast_trade/update_assetId");

  // Registers the three actions; in greyMarket mode the panel starts on sell.
  FastTradeViewModel(QString assetId, core::TradePageMode mode, std::optional<providers::TradeOrder> order,
                     std::shared_ptr<FastTradeActionHandle> actionHandle);
  ~FastTradeViewModel() override;

  // FastTradeHost
  [[nodiscard]] core::TradePageMode tradePageMode() const override { return _mode; }
  [[nodiscard]] bool tradeSearch() const override { return _tradeSearch; }
  [[nodiscard]] bool autofocusSymbol() const override { return _searchAutofocus; }
  // Ignored in the modify modes and for the security already shown.
  void updateAssetId(const QString& symbol, bool tradeSearch) override;
  void updateModifyOrder(const providers::TradeOrder& order) override;

  // Today's grey-market list, for the grey modes.
  void fetchGreyMarketList();

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const std::optional<providers::TradeOrder>& order() const { return _order; }
  [[nodiscard]] const std::shared_ptr<FastTradeActionHandle>& actionHandle() const { return _actionHandle; }
  [[nodiscard]] bool isGreyMode() const;
  [[nodiscard]] bool isModifyMode() const;

  [[nodiscard]] core::AssetTargetType targetType() const;
  [[nodiscard]] bool isIndexOrPlate() const;
  [[nodiscard]] bool isInGreyList() const;
  [[nodiscard]] bool isCanTrade() const;

  // The lower area's tab controller, once the area made it.
  void setTabController(ui::TabController* controller) { _tabController = controller; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }

  // Removes the actions: none of them may reach a view model that is gone.
  void dispose();

private:
  void registerAction(const QString& name, std::function<void(const QVariantMap&)> run);
  void switchTab(int index);

  QString _assetId;
  core::TradePageMode _mode;
  std::optional<providers::TradeOrder> _order;
  std::shared_ptr<FastTradeActionHandle> _actionHandle;
  QPointer<ui::TabController> _tabController;
  bool _tradeSearch = false;
  bool _searchAutofocus = true;
  bool _disposed = false;
  std::vector<std::shared_ptr<controller::Action>> _actions;
};

}  // namespace qorvi::module::function
