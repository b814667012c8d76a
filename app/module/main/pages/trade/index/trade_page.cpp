#include "app/module/main/pages/trade/index/trade_page.h"

#include "app/config/deployment_settings.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/main/pages/trade/index/trade_page_style_p.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/common_card/common_card.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/focus/focus_area.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace qorvi::module::main {

TradePage::TradePage(trade::TradePageViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("tradePage"));
  theme::AppTheme::repaintOnChange(this);
  _watchlist = new watchlist::SelfStockPageDefault(true, this);

  _right = new QWidget(this);
  _area = new QWidget(_right);
  _area->setObjectName(QStringLiteral("tradePageTradingArea"));
  _row = new QWidget(_area);
  _row->setObjectName(QStringLiteral("tradePageTradingRow"));

  // The order-entry column: header, asset summary, panel.
  auto* orderBody = new QWidget();
  auto* orderLayout = new QVBoxLayout(orderBody);
  orderLayout->setContentsMargins(0, 0, 0, 0);
  orderLayout->setSpacing(0);
  orderLayout->addWidget(new TradeColumnHeader(
      [](const QWidget* w) { return l10n::L10n::of(w).trade_tab_order_transaction(); }, nullptr, orderBody));
  _assets = new trade::TradeAssetsContainer(std::nullopt, orderBody);
  orderLayout->addWidget(_assets);
  _order = new trade::TradeActionContainer({.assetId = tradeSymbol(), .isVisible = false}, orderBody);
  orderLayout->addWidget(_order, 1);
  _orderColumn = new ui::FocusScopeArea(orderBody, {}, nullptr, _row);
  _orderColumn->setObjectName(QStringLiteral("tradePageOrderColumn"));

  _handicap = new TradeHandicapColumn(model, _row);
  _chart = new TradeChartColumn(_row);

  _below = new CommonCardContainer(
      {.showTitleBar = false,
       .childBuilder =
           [this](QWidget* context) -> QWidget* {
             QPointer<trade::TradePageViewModel> vm(&_model);
             _positions = new tables::TradeOrderPosition(
                 core::PositionOrderIndex::position, std::nullopt, tables::TradeOrderPositionTabType::all,
                 [vm](ui::TabController* controller) {
                   if (vm) vm->setController(controller);
                 },
                 context);
             return _positions;
           }},
      _right);

  CurrentStockManager::instance().listen(this, [this] { followCurrentStock(); });
  followCurrentStock();
}

TradePage::~TradePage() = default;

QString TradePage::tradeSymbol() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  if (current.canTrade()) return current.symbol();
  return config::DeploymentSettings::shared().value(config::DeploymentSettings::Value::defaultTradeSymbol);
}

trade::TradePageHandicapContainer* TradePage::handicap() const { return _handicap->panel(); }
webview::DesktopWebView* TradePage::fundPage() const { return _fund; }
tables::TradeOrderPosition* TradePage::ordersAndPositions() const { return _positions; }

void TradePage::rebuild() { followCurrentStock(); }

void TradePage::setPageVisible(bool visible) {
  if (visible == _visible) return;
  _visible = visible;
  trade::TradeActionContainer::Params params = _order->params();
  params.isVisible = visible;
  _order->setParams(std::move(params));
  showChart();
}

void TradePage::showChart() {
  // The kind given with the pick counts: an index picked from a list charts
  // as an index before its quote is cached.
  const CurrentStockManager& current = CurrentStockManager::instance();
  const quote::AssetsInfo info = current.assetsInfo();
  _chart->setSecurity(info.symbol, info.market, current.targetType(), _visible);
}

void TradePage::followCurrentStock() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  const QString symbol = current.symbol();
  const bool stock = core::SymbolUtils::isStock(symbol);
  // A fund shows its trade page instead of the trading row.
  if (!stock) {
    const QString url = FundUtils::getTradeUrl(symbol);
    if (!_fund) {
      _fund = new webview::DesktopWebView(url, {}, {}, _area);
      _fund->setObjectName(QStringLiteral("tradePageFundPage"));
      _fund->lower();
    } else {
      _fund->setUrl(url);
    }
    _fund->show();
    _row->hide();
  } else {
    if (_fund) _fund->hide();
    _row->show();
    const QString trading = tradeSymbol();
    trade::TradeActionContainer::Params params = _order->params();
    if (params.assetId.compare(trading, Qt::CaseInsensitive) != 0) {
      params.assetId = trading;
      _order->setParams(std::move(params));
    }
    // Every new security gets a new order-book panel.
    if (symbol != _shownSymbol || !_handicap->panel()) _handicap->renew(trading);
    showChart();
  }
  _shownSymbol = symbol;
  const bool us = core::SymbolUtils::market(symbol) == core::MarketType::us;
  if (us != _usArea) {
    _usArea = us;
    layoutArea();
  }
}

int TradePage::tradingAreaHeight() const {
  return _usArea ? tradePageStyle().tradeAreaHeightUs : tradePageStyle().tradeAreaHeight;
}

void TradePage::resizeEvent(QResizeEvent*) { layoutArea(); }

void TradePage::layoutArea() {
  const theme::TradePageStyle& s = tradePageStyle();
  const int left = std::min(s.leftWidth, width());
  _watchlist->setGeometry(0, 0, left, height());
  _right->setGeometry(left, 0, std::max(0, width() - left), height());
  // On a short window the trading row gives up height, down to what its
  // order column needs, so that the orders below keep several rows in view.
  const int wanted = tradingAreaHeight();
  const int floor = std::min(wanted, _orderColumn->minimumSizeHint().height());
  const int room = _right->height() - s.cardGap - s.ordersMinHeight;
  const int areaHeight = std::min(std::clamp(room, floor, wanted), _right->height());
  _area->setGeometry(0, 0, _right->width(), areaHeight);
  _row->setGeometry(_area->rect());
  if (_fund) _fund->setGeometry(_area->rect());
  _orderColumn->setGeometry(0, 0, s.orderColumnWidth, areaHeight);
  _handicap->setGeometry(s.orderColumnWidth, 0, s.handicapColumnWidth, areaHeight);
  const int chartX = s.orderColumnWidth + s.handicapColumnWidth;
  _chart->setGeometry(chartX, 0, std::max(0, _row->width() - chartX), areaHeight);
  const int belowTop = areaHeight + s.cardGap;
  _below->setGeometry(0, belowTop, _right->width(), std::max(0, _right->height() - belowTop));
}

void TradePage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().tintBackground);
}

}  // namespace qorvi::module::main
