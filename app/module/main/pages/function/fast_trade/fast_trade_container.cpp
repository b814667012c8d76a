#include "app/module/main/pages/function/fast_trade/fast_trade_container.h"

#include "app/module/main/pages/function/fast_trade/fast_trade_page.h"
#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "state/provider_scope.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

// The view model's hold on the order panel, through the trade kit's controller.
class ControllerHandle final : public function::FastTradeActionHandle {
public:
  explicit ControllerHandle(std::shared_ptr<trade::TradeActionController> controller)
      : _controller(std::move(controller)) {}
  void onCurrentAmountChange(double amount) override { _controller->onCurrentAmountChange(amount); }
  void startOnSell() override { _controller->pushDirection(core::TradeBuySellDirection::sell); }

private:
  std::shared_ptr<trade::TradeActionController> _controller;
};

}  // namespace

FastTradeContainer::FastTradeContainer(QString assetId, core::TradePageMode mode,
                                       std::optional<providers::TradeOrder> order, QWidget* parent)
    : QWidget(parent),
      _controller(std::make_shared<trade::TradeActionController>()),
      _model(std::make_shared<function::FastTradeViewModel>(std::move(assetId), mode, std::move(order),
                                                            std::make_shared<ControllerHandle>(_controller))) {
  setObjectName(QStringLiteral("fastTradeContainer"));
  state::ProviderScope& scope = state::ProviderScope::of(this);
  scope.provide<function::FastTradeViewModel>(_model.get());
  scope.provide<FastTradeHost>(static_cast<FastTradeHost*>(_model.get()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new FastTradePage(*_model, *_controller, this);
  column->addWidget(_page);
  if (_model->isGreyMode()) _model->fetchGreyMarketList();
}

FastTradeContainer::~FastTradeContainer() {
  // The page goes first: its panels still read the view model.
  delete _page;
  _model->dispose();
}

}  // namespace qorvi::module::main
