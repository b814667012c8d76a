#include "app/module/main/pages/trade_account/trade_account_container.h"

#include "app/module/main/pages/trade_account/asset_account_page.h"
#include "app/module/main/pages/trade_account/top_bar_account_page.h"

#include <QHBoxLayout>

namespace qorvi::module::main {

TradeAccountContainer::TradeAccountContainer(TradeAccountPositionType type, QWidget* parent)
    : QWidget(parent), _type(type), _viewModel(std::make_unique<TradeAccountViewModel>()) {
  setObjectName(QStringLiteral("TradeAccountContainer"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (type == TradeAccountPositionType::tradeAccountAsset) {
    _page = new AssetAccountPage(_viewModel.get());
  } else {
    _page = new TopBarAccountPage(_viewModel.get());
  }
  layout->addWidget(_page);
}

// The page goes first: it listens to the view model.
TradeAccountContainer::~TradeAccountContainer() {
  delete _page;
  _page = nullptr;
}

TradeAccountContainer* TradeAccountContainer::install(QWidget* slot) {
  auto* bar = new TradeAccountContainer(TradeAccountPositionType::tradeAccountTopBar);
  auto* layout = new QHBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  slot->setMinimumWidth(0);
  slot->setMaximumWidth(QWIDGETSIZE_MAX);
  slot->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  return bar;
}

}  // namespace qorvi::module::main
