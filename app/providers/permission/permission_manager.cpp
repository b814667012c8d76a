#include "app/providers/permission/permission_manager.h"

#include "app/core/utils/symbol_utils.h"
#include "app/providers/l10n/l10n.h"

namespace qorvi::providers {

using core::MarketType;

PermissionManager& PermissionManager::shared() {
  static PermissionManager* manager = new PermissionManager();  // lives as long as the engine
  return *manager;
}

Permission PermissionManager::permission() const { return _area ? _area->current() : Permission(); }

void PermissionManager::setPermissionV2(std::optional<QuotePermissionArea> area) {
  _area = std::move(area);
  notifyListeners();
}

std::optional<QuotePermission> PermissionManager::levelOf(MarketType market) const {
  const Permission p = permission();
  switch (market) {
    case MarketType::hk: return p.hk;
    case MarketType::us: return p.us;
    case MarketType::sh:
    case MarketType::sz: return p.hs;
    case MarketType::unknown: break;
  }
  return std::nullopt;
}

bool PermissionManager::isBMP(MarketType market) const { return levelOf(market) == QuotePermission::bmp; }
bool PermissionManager::isDelayQuote(MarketType market) const { return levelOf(market) == QuotePermission::level0; }
bool PermissionManager::isLevel1(MarketType market) const { return levelOf(market) == QuotePermission::level1; }
bool PermissionManager::isLevel2(MarketType market) const {
  return market == MarketType::hk && levelOf(market) == QuotePermission::level2;
}

bool PermissionManager::isDynamicQuoteEnable(MarketType market) const {
  const std::optional<QuotePermission> level = levelOf(market);
  switch (market) {
    case MarketType::hk: return level == QuotePermission::level1 || level == QuotePermission::level2;
    case MarketType::us:
    case MarketType::sh:
    case MarketType::sz: return level == QuotePermission::level1;
    case MarketType::unknown: break;
  }
  return true;
}

std::optional<profile::Level> PermissionManager::getHandicapLevel(const QString& symbol) const {
  const MarketType market = core::SymbolUtils::market(symbol);
  if (!isDynamicQuoteEnable(market)) return std::nullopt;
  if (market == MarketType::sh || market == MarketType::sz) return profile::Level::five;
  if (market == MarketType::us) return profile::Level::one;
  if (_area && _area->userType == u"2" && _area->nonMainland.hk == QuotePermission::level1) {
    return profile::Level::one;
  }
  return profile::Level::ten;
}

std::optional<QString> PermissionManager::quoteDescription(MarketType market) const {
  if (market == MarketType::unknown) return std::nullopt;
  const l10n::L10n t{};
  const std::optional<QuotePermission> level = levelOf(market);
  if (level == QuotePermission::level2 && market == MarketType::hk) return t.quotesAssetDetail_marketType_high2();
  if (level == QuotePermission::level1) return t.quotesAssetDetail_marketType_high1();
  if (level == QuotePermission::bmp) return t.quotesAssetDetail_marketType_bmp();
  return t.quotesAssetDetail_marketType_delay();
}

}  // namespace qorvi::providers
