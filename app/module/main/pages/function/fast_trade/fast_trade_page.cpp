#include "app/module/main/pages/function/fast_trade/fast_trade_page.h"

#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/focus/focus_area.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_page_style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const theme::FastTradePageStyle& fastTradePageStyle() {
  static const theme::FastTradePageStyle s;
  return s;
}

}  // namespace

FastTradePage::FastTradePage(function::FastTradeViewModel& model, trade::TradeActionController& controller,
                             QWidget* parent)
    : QWidget(parent), _model(model), _controller(controller) {
  setObjectName(QStringLiteral("fastTradePage"));
  theme::AppTheme::repaintOnChange(this);
  const theme::FastTradePageStyle& s = fastTradePageStyle();

  _orderBody = new QWidget();
  auto* orderLayout = new QVBoxLayout(_orderBody);
  orderLayout->setContentsMargins(0, 0, 1, 0);  // the divider on the right edge
  orderLayout->setSpacing(0);
  _orderHeader = new TradeColumnHeader(
      [](const QWidget* w) { return l10n::L10n::of(w).trade_tab_order_transaction(); }, nullptr, _orderBody);
  _orderHeader->setInset(s.headerInset);
  _orderHeader->setFramed(true);
  orderLayout->addWidget(_orderHeader);
  auto* assetsBox = new QWidget(_orderBody);
  auto* assetsLayout = new QVBoxLayout(assetsBox);
  assetsLayout->setContentsMargins(s.assetsMarginLeft, s.assetsMarginTop, s.assetsMarginRight, s.assetsMarginBottom);
  _assets = new trade::TradeAssetsContainer(std::nullopt, assetsBox);
  assetsLayout->addWidget(_assets);
  orderLayout->addWidget(assetsBox);
  _orderColumn = new ui::FocusScopeArea(_orderBody, {}, nullptr, this);
  _orderColumn->setObjectName(QStringLiteral("fastTradeOrderColumn"));

  _handicap = new TradeHandicapColumn({.greyMarket = _model.isGreyMode(),
                                       .greyBook = _model.isGreyMode(),
                                       .headerInset = s.headerInset,
                                       .priceInset = s.priceHeaderInset},
                                      this);

  const core::PositionOrderIndex first =
      _model.isModifyMode() ? core::PositionOrderIndex::todayOrder : core::PositionOrderIndex::position;
  _below = new CommonCardContainer(
      {.showTitleBar = false,
       .childBuilder =
           [this, first](QWidget* context) -> QWidget* {
             QPointer<function::FastTradeViewModel> vm(&_model);
             _positions = new tables::TradeOrderPosition(
                 first, std::nullopt, tables::TradeOrderPositionTabType::stock,
                 [vm](ui::TabController* controller) {
                   if (vm) vm->setTabController(controller);
                 },
                 context);
             return _positions;
           }},
      this);

  _model.listen(this, [this] { follow(); });
  // Today's grey-market list decides whether the security can be traded here.
  quote::GreyMarketQuoteProvider::shared().listen(this, [this] { follow(); });
  rebuildSecurity();
}

FastTradePage::~FastTradePage() = default;

trade::TradePageHandicapContainer* FastTradePage::handicap() const { return _handicap->panel(); }
trade::TradeActionContainer* FastTradePage::orderPanel() const { return _order.data(); }
tables::TradeOrderPosition* FastTradePage::ordersAndPositions() const { return _positions.data(); }

void FastTradePage::follow() {
  if (_model.assetId() == _shownSymbol && _model.isCanTrade() == _shownCanTrade && _built) {
    // The same security again: the loaded order still reaches the panel.
    if (_order && _model.isModifyMode()) {
      trade::TradeActionContainer::Params params = _order->params();
      if (params.orderData != _model.order()) {
        params.orderData = _model.order();
        _order->setParams(std::move(params));
      }
    }
    return;
  }
  rebuildSecurity();
}

void FastTradePage::rebuildSecurity() {
  _shownSymbol = _model.assetId();
  _shownCanTrade = _model.isCanTrade();
  _built = true;
  // A new panel per security: its fields and focus start over.
  delete _order.data();
  _order = new trade::TradeActionContainer({.assetId = _shownSymbol,
                                            .fromAssetInfo = false,
                                            .tradePageMode = _model.tradePageMode(),
                                            .orderData = _model.order(),
                                            .controller = &_controller,
                                            .isVisible = true,
                                            .isFastTrade = true},
                                           _orderBody);
  static_cast<QVBoxLayout*>(_orderBody->layout())->addWidget(_order, 1);
  _handicap->renew(_shownSymbol);
}

void FastTradePage::resizeEvent(QResizeEvent*) { layoutColumns(); }

void FastTradePage::layoutColumns() {
  const theme::FastTradePageStyle& s = fastTradePageStyle();
  const int orderWidth = std::min(s.orderColumnWidth, width());
  _orderColumn->setGeometry(0, 0, orderWidth, height());
  const int handicapWidth = std::min(s.handicapColumnWidth, std::max(0, width() - orderWidth));
  _handicap->setGeometry(orderWidth, 0, handicapWidth, height());
  const int rest = orderWidth + handicapWidth;
  _below->setGeometry(rest, 0, std::max(0, width() - rest), height());
}

void FastTradePage::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).themeData().pageBackground);
  const int orderWidth = std::min(fastTradePageStyle().orderColumnWidth, width());
  p.fillRect(QRect(orderWidth - 1, 0, 1, height()), c.primaryDivider);
}

}  // namespace qorvi::module::main
