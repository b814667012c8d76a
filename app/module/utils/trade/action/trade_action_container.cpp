#include "app/module/utils/trade/action/trade_action_container.h"

#include <QVBoxLayout>

namespace qorvi::module::trade {

TradeActionContainer::TradeActionContainer(Params params, QWidget* parent)
    : QWidget(parent), _params(std::move(params)) {
  setObjectName(QStringLiteral("tradeActionContainer"));
  _vm = std::make_unique<TradeActionViewModel>(
      _params.assetId, _params.tradePageMode,
      TradeActionViewModel::Options{.controller = _params.controller,
                                    .defaultDirection = _params.defaultDirection,
                                    .orderData = _params.orderData});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _panel = new TradeAction(_vm.get(), panelParams(), this);
  layout->addWidget(_panel);
}

TradeActionContainer::~TradeActionContainer() {
  // The panel goes before its view model.
  delete _panel;
  _panel = nullptr;
  _vm->dispose();
}

TradeAction::Params TradeActionContainer::panelParams() const {
  return {.assetId = _params.assetId,
          .tradePageMode = _params.tradePageMode,
          .orderData = _params.orderData,
          .fromAssetInfo = _params.fromAssetInfo,
          .controller = _params.controller,
          .inCard = _params.inCard,
          .isVisible = _params.isVisible,
          .isFastTrade = _params.isFastTrade};
}

void TradeActionContainer::setParams(Params params) {
  _params = std::move(params);
  _panel->didUpdateWidget(panelParams());
}

}  // namespace qorvi::module::trade
