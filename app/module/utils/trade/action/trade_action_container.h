// What a host places to show the order-entry panel: it makes the panel's
// view model once and builds the panel with the host's parameters. New
// parameters reach the same panel and view model; a host that wants a fresh
// view model makes a new container.
#pragma once

#include "app/module/utils/trade/action/trade_action.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::module::trade {

class TradeActionContainer final : public QWidget {
  Q_OBJECT

public:
  struct Params {
    QString assetId;
    bool fromAssetInfo = false;
    core::TradePageMode tradePageMode = core::TradePageMode::normal;
    std::optional<providers::TradeOrder> orderData;
    TradeActionController* controller = nullptr;
    bool inCard = false;
    bool isVisible = true;
    bool isFastTrade = false;
    std::optional<core::TradeBuySellDirection> defaultDirection;
  };

  explicit TradeActionContainer(Params params, QWidget* parent = nullptr);
  ~TradeActionContainer() override;

  // The host rebuilt with other parameters: the panel takes them, the view model stays.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return _params; }

  [[nodiscard]] TradeActionViewModel* viewModel() const { return _vm.get(); }
  [[nodiscard]] TradeAction* panel() const { return _panel; }

private:
  [[nodiscard]] TradeAction::Params panelParams() const;

  Params _params;
  std::unique_ptr<TradeActionViewModel> _vm;
  TradeAction* _panel = nullptr;
};

}  // namespace qorvi::module::trade
