#include "app/module/main/pages/quote/index/mixed_detail.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/module/utils/webview/value_keep_container.h"
#include "app_theme/app_theme.h"

#include <QPainter>

namespace qorvi::module::main {

MixedDetail::MixedDetail(QuoteIndexViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("quoteMixedDetail"));
  theme::AppTheme::repaintOnChange(this);
  rebuild();
}

QString MixedDetail::fundAddress() const { return _fund ? _fund->keptValue() : QString(); }

void MixedDetail::rebuild() {
  const QString& symbol = _model.store().selectedSymbol.value();
  const bool fund = !core::SymbolUtils::isStock(symbol);
  // The fund page is replaced only by another fund; a stock leaves it built below.
  if (fund && symbol != _fundSymbol) {
    _fundSymbol = symbol;
    const QString address = FundUtils::getDetailUrl(symbol);
    if (address.isEmpty()) {
      // An id that makes no address shows no page, not the last fund's.
      delete _fund;
    } else if (!_fund) {
      _fund = new webview::ValueKeepContainer(
          address, [](QWidget*) -> QWidget* { return nullptr; },
          [](QWidget* parent, const QString& url) -> QWidget* {
            return new webview::DesktopWebView(url, {}, {}, parent);
          },
          this);
      _fund->lower();
      _fund->show();
    } else {
      _fund->setValue(address);
    }
  }
  if (fund) {
    delete _stock;
    _stockSymbol.clear();
  } else if (!_stock || symbol != _stockSymbol || _model.detailKey() != _stockKey) {
    delete _stock;
    _stockSymbol = symbol;
    _stockKey = _model.detailKey();
    _stock = DetailPageFactories::assetDetailContainer(symbol, true, this);
    if (_stock) {
      _stock->raise();
      _stock->show();
    }
  }
  place();
}

void MixedDetail::place() {
  const QRect inner = rect().adjusted(1, 0, 0, 0);
  if (_fund) _fund->setGeometry(inner);
  if (_stock) _stock->setGeometry(inner);
}

void MixedDetail::resizeEvent(QResizeEvent*) { place(); }

void MixedDetail::paintEvent(QPaintEvent*) {
  const auto& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), palette.panelBackground);
  p.fillRect(QRect(0, 0, 1, height()), palette.primaryDivider);
}

}  // namespace qorvi::module::main
