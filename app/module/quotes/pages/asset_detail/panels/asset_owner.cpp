#include "app/module/quotes/pages/asset_detail/panels/asset_owner.h"

#include "app/quote/message/dispatcher.h"

namespace qorvi::module::quotes {

using core::AssetTargetType;

AssetOwner::AssetOwner(QString symbol, std::optional<base::LoadableKey> key, SwitchAssetInPlace switchInPlace,
                       QWidget* parent)
    : LinkedQuotePanel(std::move(symbol), std::move(key), parent), _switchInPlace(std::move(switchInPlace)) {
  start();
}

void AssetOwner::setSymbol(QString symbol) { setLinkedSymbol(std::move(symbol)); }

std::vector<core::MessageReqCmd> AssetOwner::commandsFor(const quote::QuoteModel& owner) {
  switch (quote::QuoteModelCValue::stockType(owner)) {
    case AssetTargetType::stock:
    case AssetTargetType::trust: return {core::MessageReqCmd::subscribeSnapshot};
    case AssetTargetType::INDEX: return {core::MessageReqCmd::subscribeIndexQuote};
    default: return {};
  }
}

std::vector<core::MessageReqCmd> AssetOwner::commands() const { return commandsFor(*quoteModel()); }

void AssetOwner::onPush(const quote::Dispatcher&) { rebuild(); }

void AssetOwner::onTap() {
  const AssetTargetType type = quote::QuoteModelCValue::stockType(*quoteModel());
  if (type == AssetTargetType::unknown) return;
  AssetDetailPanels::openLinkedAsset(symbol(), type, _switchInPlace);
}

}  // namespace qorvi::module::quotes
