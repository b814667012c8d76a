#include "app/module/quotes/pages/self_select/index/self_select.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select_fund_layer.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/quote/socket/socket_manager.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

QWidget* stockLayer(QWidget* parent) {
  auto* layer = new QWidget(parent);
  auto* fill = new QVBoxLayout(layer);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->setSpacing(0);
  return layer;
}

}  // namespace

SelfSelect::SelfSelect(SelfSelectViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("selfSelect"));
  _left = new watchlist::SelfStockPageDefault(false);
  _centreFund = new SelfSelectFundLayer(SelfSelectFundLayer::Kind::centre, _model);
  _rightFund = new SelfSelectFundLayer(SelfSelectFundLayer::Kind::right, _model);
  _centreStock = stockLayer(nullptr);
  _rightStock = stockLayer(nullptr);
  _layout = new ui::LeftCenterRightKeepLayout(_left, {_centreFund, _centreStock}, {_rightFund, _rightStock},
                                              {.leftWidth = SelfSelectLayout::kLeftWidth,
                                               .rightWidth = SelfSelectLayout::kRightWidth,
                                               .showLeft = _model.showLeftSide(),
                                               .showRight = _model.showRightSide()},
                                              this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_layout);
  CurrentStockManager& current = CurrentStockManager::instance();
  _currentWatch = state::watchNotifier(this, &current, [this](state::ChangeNotifier&) { followCurrent(); });
  theme::AppTheme::repaintOnChange(this);
  followCurrent();
}

SelfSelect::~SelfSelect() = default;

void SelfSelect::rebuild() {
  _layout->setShowLeft(_model.showLeftSide());
  _layout->setShowRight(_model.showRightSide());
}

void SelfSelect::followCurrent() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  const QString& symbol = current.symbol();
  const bool stock = !symbol.isEmpty() && core::SymbolUtils::isStock(symbol);
  if (!stock) {
    // The fund layers below show through.
    delete _column.data();
    delete _detail.data();
    _columnKey.clear();
    _centreStock->hide();
    _rightStock->hide();
    return;
  }
  const QString key = symbol.toLower();
  if (!_column || key != _columnKey) {
    // Every pane moves to the new security: their subscriptions go out netted,
    // one request per market, command and direction.
    quote::SocketManager::shared().batchAction();
    delete _column.data();
    _columnKey = key;
    _column = new CenterScrollView(current.assetsInfo(), _model, _centreStock);
    _centreStock->layout()->addWidget(_column);
  }
  if (!_detail) {
    _detail = new RightStockDetail(false, _rightStock);
    _rightStock->layout()->addWidget(_detail);
  }
  _centreStock->show();
  _rightStock->show();
}

void SelfSelect::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), theme::AppTheme::of(this).color().contentBackground);
}

}  // namespace qorvi::module::quotes
