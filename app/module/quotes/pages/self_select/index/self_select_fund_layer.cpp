#include "app/module/quotes/pages/self_select/index/self_select_fund_layer.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app_theme/app_theme.h"
#include "webview/cef_web_view_controller.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::quotes {

SelfSelectFundLayer::SelfSelectFundLayer(Kind kind, SelfSelectViewModel& model, QWidget* parent)
    : QWidget(parent), _kind(kind), _model(model) {
  setObjectName(kind == Kind::centre ? QStringLiteral("selfSelectCentreFund") : QStringLiteral("selfSelectRightFund"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kind == Kind::right ? 1 : 0, 0, 0, 0);
  column->setSpacing(0);
  CurrentStockManager& current = CurrentStockManager::instance();
  follow(current.symbol());
  _currentWatch = state::watchNotifier(this, &current, [this](state::ChangeNotifier& n) {
    follow(static_cast<CurrentStockManager&>(n).symbol());
  });
  theme::AppTheme::repaintOnChange(this);
}

QString SelfSelectFundLayer::addressFor(Kind kind, const QString& symbol) {
  if (symbol.isEmpty() || core::SymbolUtils::isStock(symbol)) return {};
  return kind == Kind::centre ? FundUtils::getDeskDetailUrl(symbol) : FundUtils::getNoEarningDetailUrl(symbol);
}

void SelfSelectFundLayer::follow(const QString& symbol) {
  if (symbol.isEmpty() || core::SymbolUtils::isStock(symbol) || symbol == _symbol) return;
  _symbol = symbol;
  const QString address = addressFor(_kind, symbol);
  // An id that makes no address keeps the last fund's page.
  if (address.isEmpty() || address == _kept) return;
  _kept = address;
  if (_view) {
    _view->setUrl(_kept);
  } else {
    build();
  }
}

void SelfSelectFundLayer::build() {
  if (_kind == Kind::right) {
    _view = new webview::DesktopWebView(_kept, {}, {}, this);
    layout()->addWidget(_view);
    return;
  }
  layout()->addWidget(new CenterTopBar(_model, this));
  QPointer<SelfSelectViewModel> model(&_model);
  auto onCreated = [model](const std::shared_ptr<webview::CefWebViewController>& controller) {
    webview::registerJavaScriptHandler(
        controller,
        [model](QWidget*, std::shared_ptr<webview::CefWebViewController>, Json params) -> QCoro::Task<Json> {
          co_return model ? model->onBottomVisibleChange(params) : Json();
        },
        SelfSelectViewModel::kBottomVisibleChange);
  };
  _view = new webview::DesktopWebView(_kept, std::move(onCreated), _model.messageSender(), this);
  layout()->addWidget(_view);
  qobject_cast<QVBoxLayout*>(layout())->setStretchFactor(_view, 1);
}

void SelfSelectFundLayer::paintEvent(QPaintEvent*) {
  if (!_view) return;
  const auto& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), palette.contentBackground);
  if (_kind == Kind::right) p.fillRect(QRect(0, 0, 1, height()), palette.primaryDivider);
}

}  // namespace qorvi::module::quotes
