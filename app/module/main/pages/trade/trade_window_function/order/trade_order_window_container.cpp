#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_container.h"

#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_view_model.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app_theme/app_theme.h"
#include "state/provider_scope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

TradeOrderPage::TradeOrderPage(TradeOrderViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("tradeOrderPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new CommonCardContainer(
      {.showTitleBar = false,
       .childBuilder =
           [this](QWidget*) -> QWidget* {
             _holder = new QWidget;
             auto* inner = new QVBoxLayout(_holder);
             inner->setContentsMargins(0, 0, 0, 0);
             return _holder;
           }},
      this));
  rebuild();
  _model.listen(this, [this] { rebuild(); });
  theme::AppTheme::repaintOnChange(this);
}

void TradeOrderPage::rebuild() {
  if (_area && _area->type() == _model.tabType()) {
    _area->setPositionOrderIndex(_model.selectedIndex());
    return;
  }
  delete _area.data();
  std::optional<QString> symbol;
  if (!_model.selectedSymbol().isEmpty()) symbol = _model.selectedSymbol();
  _area = new tables::TradeOrderPosition(_model.selectedIndex(), std::move(symbol), _model.tabType(), {}, _holder);
  _holder->layout()->addWidget(_area);
}

void TradeOrderPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).themeData().pageBackground);
}

TradeOrderWindowContainer::TradeOrderWindowContainer(std::optional<QString> symbol, core::PositionOrderIndex index,
                                                     TradeOrderSubMethodGroup* group, QWidget* parent)
    : QWidget(parent), _model(std::make_shared<TradeOrderViewModel>(std::move(symbol), index, group)) {
  setObjectName(QStringLiteral("tradeOrderWindowContainer"));
  state::ProviderScope::of(this).provide<TradeOrderViewModel>(_model);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new TradeOrderPage(*_model, this);
  column->addWidget(_page);
}

TradeOrderWindowContainer::~TradeOrderWindowContainer() { _model->dispose(); }

}  // namespace qorvi::module::main
