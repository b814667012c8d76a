#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"

#include "app/module/quotes/pages/grey_market_detail/grey_dynamic_tab_asset_detail.h"
#include "app/module/utils/ipo/ipo_detail_view_model.h"
#include "app/quote/grey_market/grey_market_codes.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "async/spawn.h"
#include "frame/first_frame.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

GreyMarketDetail::GreyMarketDetail(QString symbol, ipo::IPODetailViewModel& ipo, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)) {
  setObjectName(QStringLiteral("grey_market_detail"));
  _subscription = quote::GreyMarketQuoteProvider::shared().subscribeQuote(_symbol);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _detail = new GreyDynamicTabAssetDetail(_symbol, ipo, this);
  column->addWidget(_detail);
}

GreyMarketDetail::~GreyMarketDetail() {
  // The body goes first: it reads the provider the subscription feeds.
  delete _detail;
  if (_subscription) _subscription->cancel();
}

GreyMarketDetailPage::GreyMarketDetailPage(QString assetId, QWidget* parent)
    : QWidget(parent),
      _assetId(std::move(assetId)),
      _symbol(quote::withHKMarket(_assetId)),
      _viewModel(std::make_unique<ipo::IPODetailViewModel>()) {
  setObjectName(QStringLiteral("grey_market_detail_page"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _content = new GreyMarketDetail(_symbol, *_viewModel, this);
  column->addWidget(_content);
  frame::afterFirstFrame(this, [self = QPointer<GreyMarketDetailPage>(this)] {
    if (!self) return;
    self->_viewModel->initState(self->_symbol, std::nullopt);
    auto& provider = quote::GreyMarketQuoteProvider::shared();
    // The id as it came: the service keys its quotes without the suffix.
    async::spawn([](quote::GreyMarketQuoteProvider& provider, QString id) -> QCoro::Task<void> {
      auto quoting = provider.fetchGreyMarketQuote(std::move(id));
      co_await std::move(quoting);
    }(provider, self->_assetId));
    async::spawn([](quote::GreyMarketQuoteProvider& provider) -> QCoro::Task<void> {
      auto listing = provider.fetchGreyMarketList();
      co_await std::move(listing);
    }(provider));
  });
}

GreyMarketDetailPage::~GreyMarketDetailPage() {
  delete _content;
  _viewModel->dispose();
}

}  // namespace qorvi::module::quotes
