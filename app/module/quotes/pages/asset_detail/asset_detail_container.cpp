#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"

#include "app/module/quotes/pages/asset_detail/asset_detail_loader.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_view_model.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/utils/string_extend.h"

#include <QResizeEvent>

namespace qorvi::module::quotes {

using Choice = AssetDetailContainerChoice;

AssetDetailContainer::AssetDetailContainer(QString symbol, bool showKLine, QWidget* parent)
    : QWidget(parent), _showKLine(showKLine), _viewModel(std::make_unique<AssetDetailViewModel>(std::move(symbol))) {
  setObjectName(QStringLiteral("asset_detail_container"));
  connect(_viewModel.get(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  connect(&quote::GreyMarketQuoteProvider::shared(), &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

AssetDetailContainer::~AssetDetailContainer() = default;

Choice AssetDetailContainer::choose(bool inGreyList, const quote::QuoteModel* model, bool greyBound, bool ipoBound) {
  if (inGreyList && greyBound) return Choice::greyMarket;
  if (model && ipoBound && quote::QuoteModelCValue::market(*model) == core::MarketType::hk &&
      quote::QuoteModelCValue::securityStatus(*model) == quote::SecurityStatusType::listing) {
    return Choice::ipo;
  }
  return Choice::detail;
}

void AssetDetailContainer::rebuild() {
  const QString symbol = _viewModel->assetId();
  const bool inGrey = quote::GreyMarketQuoteProvider::shared().states().isInGreyList(symbol);
  const quote::QuoteModelPtr& model = _viewModel->quoteModel();
  const Choice next = choose(inGrey, model.get(), DetailPageFactories::isGreyMarketDetailBound(),
                             DetailPageFactories::isIpoDetailBound());
  // The IPO page shows the quote's own symbol.
  const QString shown = next == Choice::ipo && model && !model->symbol.isEmpty() ? model->symbol : symbol;
  if (_page && _choice == next && shown == _shownSymbol) return;

  QWidget* page = nullptr;
  switch (next) {
    case Choice::greyMarket: page = DetailPageFactories::greyMarketDetail(shown, this); break;
    case Choice::ipo: page = DetailPageFactories::ipoDetail(shown, this); break;
    case Choice::detail: break;
  }
  Choice made = next;
  if (!page) {
    made = Choice::detail;
    if (_page && _choice == made && shown == _shownSymbol) return;
    AssetDetailLoader::Arguments arguments;
    arguments.assetId = symbol;
    arguments.marketType = quote::StringExtend::market(symbol);
    arguments.targetType = _viewModel->targetType();
    arguments.showKLine = _showKLine;
    page = new AssetDetailLoader(std::move(arguments), this);
  }
  if (_page) {
    _page->hide();
    _page->deleteLater();
  }
  _page = page;
  _choice = made;
  _shownSymbol = shown;
  ++_builds;
  _page->setGeometry(rect());
  _page->show();
}

void AssetDetailContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_page) _page->setGeometry(rect());
}

}  // namespace qorvi::module::quotes
