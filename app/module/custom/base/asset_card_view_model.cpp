#include "app/module/custom/base/asset_card_view_model.h"

#include "app/module/custom/base/security_change.h"
#include "app/module/custom/card/card_info_support.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::custom {

AssetCardViewModel::AssetCardViewModel(ccview::CCCardConfig config) : CardViewModel(std::move(config)) {}

void AssetCardViewModel::start() {
  if (assetIdField().isEmpty()) assetIdField() = defaultCardSymbol();
  async::spawn(_setAsset(assetIdField()));
}

QString AssetCardViewModel::assetId() const { return const_cast<AssetCardViewModel*>(this)->assetIdField(); }

void AssetCardViewModel::setAssetId(const QString& symbol) { assetIdField() = symbol; }

void AssetCardViewModel::changeAsset(const QString& symbol) {
  if (symbol.isEmpty() || symbol == assetId()) return;
  async::spawn(_setAsset(symbol));
  // Into the record at once as well: a record the canvas hands back before
  // the answer (another card of the group changed it) would otherwise take
  // the card back to the security it left.
  storeSymbol(symbol);
}

QCoro::Task<void> AssetCardViewModel::_setAsset(QString symbol) {
  const async::Generation::Ticket ticket = _fetches.next();
  QPointer<AssetCardViewModel> self(this);
  setAssetId(symbol);
  _quote = quote::CacheManager::shared().getQuoteModel(symbol);
  notifyListeners();
  // A security left before its frame is still asked (its answer is dropped).
  co_await afterChangeFrame();
  if (!self) co_return;
  QCoro::Task<quote::QuoteModels> fetching = quote::QuoteFetchHandler::getStockQuoteList({symbol});
  const quote::QuoteModels answer = co_await std::move(fetching);
  // The ticket outlives the card: test it before touching anything.
  if (!ticket.isCurrent() || !self) co_return;
  if (!answer.empty() && answer.front()) _quote = answer.front();
  ++_answered;
  notifyListeners();
  storeSymbol(symbol);
}

void AssetCardViewModel::storeSymbol(const QString& /*symbol*/) { pushConfig(false); }

std::shared_ptr<const ccview::CCLinkSymbolEvent> AssetCardViewModel::symbolEvent() const {
  return std::make_shared<ccview::CCLinkSymbolEvent>(assetId());
}

void AssetCardViewModel::dispose() {
  _fetches.invalidate();
  CardViewModel::dispose();
}

}  // namespace qorvi::module::custom
