#include "app/module/utils/tables/common_card/right_detail.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/tables_style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module {

namespace {

RightDetail::StockDetailBuilder& stockDetailBuilder() {
  static RightDetail::StockDetailBuilder builder;
  return builder;
}

}  // namespace

void RightDetail::setStockDetailBuilder(StockDetailBuilder builder) { stockDetailBuilder() = std::move(builder); }

bool RightDetail::hasStockDetailBuilder() { return static_cast<bool>(stockDetailBuilder()); }

RightDetail::RightDetail(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  CurrentStockManager& current = CurrentStockManager::instance();
  follow(current.symbol());
  _currentWatch = state::watchNotifier(this, &current, [this](state::ChangeNotifier& n) {
    follow(static_cast<CurrentStockManager&>(n).symbol());
  });
  theme::AppTheme::repaintOnChange(this);
}

QString RightDetail::fundUrl() const { return _fund ? FundUtils::getNoEarningDetailUrl(_symbol) : QString(); }

void RightDetail::follow(const QString& symbol) {
  const bool fund = !symbol.isEmpty() && !core::SymbolUtils::isStock(symbol);
  // The stock column follows the security itself: only a change of kind
  // rebuilds, and a new fund only reloads the page.
  if (_built && fund == _fund) {
    _symbol = symbol;
    if (fund) {
      if (auto* page = qobject_cast<webview::DesktopWebView*>(_content.data())) page->setUrl(fundUrl());
    }
    return;
  }
  _built = true;
  _fund = fund;
  _symbol = symbol;
  delete _content.data();
  if (fund) {
    _content = new webview::DesktopWebView(fundUrl(), {}, {}, this);
  } else if (const StockDetailBuilder& build = stockDetailBuilder()) {
    _content = build(this);
  } else {
    _content = new EmptyWidget(this);
  }
  const int border = fund ? static_cast<int>(theme::tablesStyles(this).commonCard.dividerWidth) : 0;
  layout()->setContentsMargins(border, 0, 0, 0);
  if (_content) layout()->addWidget(_content);
}

void RightDetail::paintEvent(QPaintEvent*) {
  if (!_fund) return;
  // The fund page's left border line.
  const theme::CommonCardStyle& st = theme::tablesStyles(this).commonCard;
  QPainter p(this);
  p.fillRect(QRectF(0, 0, st.dividerWidth, height()), st.divider);
}

}  // namespace qorvi::module
