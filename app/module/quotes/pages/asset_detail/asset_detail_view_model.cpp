#include "app/module/quotes/pages/asset_detail/asset_detail_view_model.h"

#include "app/module/utils/base/trade_helper.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/lifetime.h"
#include "async/spawn.h"

namespace qorvi::module::quotes {

AssetDetailViewModel::AssetDetailViewModel(QString assetId, QObject* parent) : _assetId(std::move(assetId)) {
  setParent(parent);
  store().quoteModel = quote::CacheManager::shared().getQuoteModel(_assetId);
  async::spawn(resetQuote());
}

AssetDetailViewModel::~AssetDetailViewModel() = default;

void AssetDetailViewModel::setAssetId(QString assetId) {
  _assetId = std::move(assetId);
  store().quoteModel = quote::CacheManager::shared().getQuoteModel(_assetId);
  async::spawn(resetQuote());
}

core::AssetTargetType AssetDetailViewModel::targetType() const {
  if (_targetType) return *_targetType;
  return trade_helper::getAssetTargetType(_assetId, quoteModel().get());
}

bool AssetDetailViewModel::isIndexOrPlate() const {
  const core::AssetTargetType type = targetType();
  return type == core::AssetTargetType::INDEX || type == core::AssetTargetType::plate;
}

void AssetDetailViewModel::updateAssetId(QString symbol, std::optional<core::AssetTargetType> targetType) {
  _targetType = targetType;
  setAssetId(std::move(symbol));
  notifyListeners();
}

QCoro::Task<void> AssetDetailViewModel::resetQuote() {
  const async::Generation::Ticket ticket = _quotes.next();
  const async::Alive alive = async::guard(this);
  const QString symbol = _assetId;
  const QStringList symbols{symbol};
  QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteList(symbols);
  quote::QuoteModels models = co_await std::move(fetching);
  if (!alive || !ticket.isCurrent() || models.empty() || !models.front()) co_return;
  store().quoteModel = models.front();
}

}  // namespace qorvi::module::quotes
